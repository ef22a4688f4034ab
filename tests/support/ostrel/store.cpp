// Hoskel loads this under the loader lock, so it must not import Hoskel or start a thread.
#include "ostrel.h"

#include <hoskel/trace.h>
#include <incpriv/assertion.h>

#include <cstdarg>
#include <optional>
#include <span>

namespace {

// Four words of 4 bytes take 16 bytes, and the 48 unused ones bring the flags to offset 64. 1024
// flags of 4 bytes then end at 4160.
struct RemoteTraceBlock {
    DWORD settingWords[4];
    BYTE unused[48];
    TraceClsFlags classFlags[1024];
};
static_assert(offsetof(RemoteTraceBlock, classFlags) == 64 && sizeof(RemoteTraceBlock) == 4160);

constexpr DWORD kWaitMilliseconds = 1000;

// These three are constructed in this order, since the view needs the mapping, and destroyed in
// reverse.
const KernelHandle mutex{CreateMutexA(nullptr, FALSE, StoreMutexName().c_str())};
const KernelHandle mapping{CreateFileMappingA(INVALID_HANDLE_VALUE, nullptr, PAGE_READWRITE, 0,
                                              sizeof(RemoteTraceBlock), StoreBlockName().c_str())};
// A length of 0 maps the whole block.
const MappedView view{MapViewOfFile(mapping, FILE_MAP_WRITE, 0, 0, 0)};

RemoteTraceBlock& Block() { return *static_cast<RemoteTraceBlock*>(view.Get()); }

void RTrace_Printf(LPCSTR format, ...)
{
    char line[2048];
    va_list arguments;
    va_start(arguments, format);
    // wvsprintfA writes at most 1024 characters, so the line cannot outgrow its buffer.
    wvsprintfA(line, format, arguments);
    va_end(arguments);
    OutputDebugStringA(line);
}

// Returns a word as it was, and replaces it when there is a new value.
DWORD Access(LPCSTR function, std::span<DWORD> words, UINT index, std::optional<DWORD> value = {})
{
    const DWORD wait = WaitForSingleObject(mutex, kWaitMilliseconds);
    // An abandoned mutex still passes to this thread, so that case goes on and must release it
    // too.
    if (wait != WAIT_OBJECT_0 && wait != WAIT_ABANDONED) {
        ZO_ASSERT(wait == WAIT_TIMEOUT || wait == WAIT_FAILED, "0");
        RTrace_Printf("%s: mutex wait failed (%lu) due to timeout or other failure!\n", function, wait);
        return 0;
    }

    // Placed after the failed wait has returned, since only the owner may release. It runs once
    // the result has been read, which keeps the exchange under the lock.
    const ScopeExit release{[] { ReleaseMutex(mutex); }};
    if (index >= words.size()) {
        RTrace_Printf("%s(): dwCls (%lu) out of range!\n", function, index);
        ZO_FAIL("0");
        return 0;
    }
    return value ? std::exchange(words[index], *value) : words[index];
}

} // namespace

// The handles above are set up before this runs, and FALSE on attaching makes the load fail.
BOOL WINAPI DllMain(HINSTANCE, DWORD, void*) { return mutex && view; }

TraceClsFlags WINAPI RTrace_GetClsFlags(UINT traceClass) { return Access(__func__, Block().classFlags, traceClass); }

TraceClsFlags WINAPI RTrace_SetClsFlags(UINT traceClass, TraceClsFlags flags)
{
    return Access(__func__, Block().classFlags, traceClass, flags);
}

DWORD WINAPI RTrace_GetDWord(UINT index) { return Access(__func__, Block().settingWords, index); }
DWORD WINAPI RTrace_SetDWord(UINT index, DWORD value) { return Access(__func__, Block().settingWords, index, value); }
