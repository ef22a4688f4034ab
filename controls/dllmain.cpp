#include <brenvik/diagnostics.h>
#include <incpriv/library.h>

BOOL WINAPI DllMain(HINSTANCE module, DWORD reason, void*)
{
    if (reason == DLL_PROCESS_ATTACH) {
        DisableThreadLibraryCalls(module);
        Dbg_Initialise();
        return Library_Attach({}, module);
    }
    if (reason == DLL_PROCESS_DETACH)
        Library_Detach({});
    return TRUE;
}
