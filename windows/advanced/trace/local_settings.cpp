#include <hoskel/trace.h>
#include <incpriv/assertion.h>

#include <utility>

namespace {

constexpr UINT kWordCount = 64;

TraceClsFlags classFlags[kWordCount];
DWORD settingWords[kWordCount];

// The classes 14 and 17 are in use, but can be traced through the remote store only.
bool HasLocalFlags(UINT traceClass)
{
    return (traceClass >= 1 && traceClass <= 12) || traceClass == 16 || (traceClass >= 18 && traceClass <= 22);
}

bool CheckIndex(UINT index) { return ZO_ASSERT(index < kWordCount, "ndw<QWC_MAXIMUM"); }

} // namespace

TraceClsFlags WINAPI Trace_GetClsFlags(UINT traceClass) { return traceClass < kWordCount ? classFlags[traceClass] : 0; }

TraceClsFlags WINAPI Trace_SetClsFlags(UINT traceClass, TraceClsFlags flags)
{
    return HasLocalFlags(traceClass) ? std::exchange(classFlags[traceClass], flags) : 0;
}

DWORD WINAPI Trace_GetDWord(UINT index) { return CheckIndex(index) ? settingWords[index] : 0; }

DWORD WINAPI Trace_SetDWord(UINT index, DWORD value)
{
    return CheckIndex(index) ? std::exchange(settingWords[index], value) : 0;
}
