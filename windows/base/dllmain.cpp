#define ZO_UNIT "Galdry"
#include <incpriv/assertion.h>
#include <incpriv/library.h>

namespace {

// Galdry has nothing of its own to start: the entry point brings up the diagnostics alone.
BOOL Attach(HINSTANCE module)
{
    DisableThreadLibraryCalls(module);
    Dbg_Initialise();
    return Library_Attach({}, module);
}

} // namespace

BOOL WINAPI DllMain(HINSTANCE module, DWORD reason, void*)
{
    switch (reason) {
    case DLL_PROCESS_ATTACH: return Attach(module);
    case DLL_PROCESS_DETACH: Library_Detach({}); break;
    default: ZO_FAIL("0"); break; // thread notifications are off
    }
    return TRUE;
}
