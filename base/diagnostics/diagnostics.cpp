#include <brenvik/diagnostics.h>

#include <incpriv/owner.h>
#include <platform/debug_report/debug_report.h>

namespace {

// Reports are made only while this is exactly 0.
LONG volatile suppressions;

} // namespace

int WINAPI Dbg_Initialise() { return 0; }
void WINAPI Dbg_Uninitialise() {}

void WINAPI Dbg_SuppressAssertions(BOOL suppress)
{
    if (suppressions < (suppress ? 0 : 1))
        DebugBreak();
    InterlockedExchangeAdd(&suppressions, suppress ? 1 : -1);
}

BOOL WINAPI Dbg_AssertionFailed(LPCSTR file, UINT line, LPCSTR expression)
{
    if (suppressions != 0)
        return FALSE;

    const LastErrorKeeper lastError;
    if (DebugReport_Assertion(file, line, expression) == 1)
        DebugBreak();
    return TRUE;
}

DWORD WINAPI Thread_GetCurrentId() { return GetCurrentThreadId(); }
