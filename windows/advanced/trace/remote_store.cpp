// The remote-trace store, an outside module that keeps the settings where another process can change them.
#include "settings.h"

#include <brenvik/diagnostics.h>
#include <incpriv/cast.h>
#include <incpriv/owner.h>

namespace {

HMODULE store;

template <class Function>
void Bind(Function& slot, HMODULE module, LPCSTR name)
{
    slot = As<Function>(GetProcAddress(module, name));
}

// Without the store there is no mutex to wait for.
DWORD FailWait(LPCSTR function)
{
    Trace_PrintfA("%s: mutex wait failed (%lu) due to timeout or other failure!\n", function, WAIT_FAILED);
    return 0;
}

} // namespace

int WINAPI Trace_LoadRemote()
{
    if (store)
        return 1;
    LoadedModule module{LoadLibraryA("Ostrel.mtx")};
    if (!module)
        return 0;

    TraceStoreTable remote;
    Bind(remote.setClassFlags, module, "RTrace_SetClsFlags");
    Bind(remote.getClassFlags, module, "RTrace_GetClsFlags");
    Bind(remote.setWord, module, "RTrace_SetDWord");
    Bind(remote.getWord, module, "RTrace_GetDWord");
    if (!remote.setClassFlags || !remote.getClassFlags || !remote.setWord || !remote.getWord)
        return 0;

    traceSettings = remote;
    store = module.Release();
    return 1;
}

int WINAPI Trace_UnloadRemote()
{
    if (!store)
        return 0;
    traceSettings = kLocalSettings;
    FreeLibrary(std::exchange(store, nullptr));
    return 1;
}

BOOL WINAPI Trace_IsRemote() { return store != nullptr; }

TraceClsFlags WINAPI RTrace_GetClsFlags(UINT traceClass)
{
    return store ? traceSettings.getClassFlags(traceClass) : FailWait("RTrace_GetClsFlags");
}

TraceClsFlags WINAPI RTrace_SetClsFlags(UINT traceClass, TraceClsFlags flags)
{
    return store ? traceSettings.setClassFlags(traceClass, flags) : FailWait("RTrace_SetClsFlags");
}

DWORD WINAPI RTrace_GetDWord(UINT index) { return store ? traceSettings.getWord(index) : FailWait("RTrace_GetDWord"); }

DWORD WINAPI RTrace_SetDWord(UINT index, DWORD value)
{
    return store ? traceSettings.setWord(index, value) : FailWait("RTrace_SetDWord");
}
