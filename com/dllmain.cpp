/*
 * Sets up the module's shared state when the process attaches and takes it down in the reverse
 * order when it detaches. The lock is therefore made before the other parts start and deleted
 * after they have stopped.
 */
#include <brenvik/diagnostics.h>
#include <com/marshal/written_pointers.h>
#include <com/persistence/objects.h>
#include <com/server/local_server.h>
#include <com/server/module.h>
#include <incpriv/library.h>

namespace {

void Attach(HINSTANCE module)
{
    serverModule.handle = module;
    DisableThreadLibraryCalls(module);
    InitializeCriticalSection(&serverModule.lock);
    WrittenPointers_Initialise();
    Dbg_Initialise();
    Dbg_SuppressAssertions(TRUE);
    ObjectLoading_Initialise();
    LocalServer_Start();
    Dbg_SuppressAssertions(FALSE);
}

// DllMain passes its reserved pointer as the flag: non-null when the process is terminating, null
// when FreeLibrary unloads the module.
void Detach(bool processIsEnding)
{
    Dbg_SuppressAssertions(TRUE);
    LocalServer_Stop(processIsEnding);
    ObjectLoading_Uninitialise();
    Dbg_SuppressAssertions(FALSE);
    Dbg_Uninitialise();
    WrittenPointers_Uninitialise();
    DeleteCriticalSection(&serverModule.lock);
}

} // namespace

BOOL WINAPI DllMain(HINSTANCE module, DWORD reason, void* reserved)
{
    if (reason == DLL_PROCESS_ATTACH)
        Attach(module);
    else if (reason == DLL_PROCESS_DETACH)
        Detach(reserved);
    return TRUE;
}
