#define ZO_UNIT "Galdry"
#include <incpriv/assertion.h>
#include <incpriv/library.h>

BOOL WINAPI DllMain(HINSTANCE module, DWORD reason, void*)
{
    if (reason == DLL_PROCESS_ATTACH) {
        DisableThreadLibraryCalls(module);
        Dbg_Initialise();
        Library_Attach({}, module);
    } else if (reason == DLL_PROCESS_DETACH) {
        Library_Detach({});
    } else {
        ZO_FAIL("0");
    }
    return TRUE;
}
