#include <brenvik/diagnostics.h>
#include <brenvik/memory.h>
#include <brenvik/sync.h>
#include <incpriv/library.h>

namespace {

constexpr LibInitEntry kInitTable[] = {
    {Atomic_Initialise, Atomic_Uninitialise, "Could not initialise the Torvale Software atomic integer library!"},
    {Sync_Initialise, Sync_Uninitialise, "Could not initialise the Torvale Software base synchronisation library!"},
    {AtorTable_Initialise, AtorTable_Uninitialise,
     "Could not initialise the Torvale Software allocator table library!"},
    {Memory_Initialise, Memory_Uninitialise, "Could not initialise the Torvale Software memory library!"},
};

BOOL Attach(HINSTANCE module)
{
    if (Dbg_Initialise() < 0) {
        Trace_PrintfA("Could not initialise the Torvale Software atomic debug library!\n");
        return FALSE;
    }
    return Library_Attach(kInitTable, module);
}

} // namespace

BOOL WINAPI DllMain(HINSTANCE module, DWORD reason, void*)
{
    switch (reason) {
    case DLL_PROCESS_ATTACH: return Attach(module);
    case DLL_PROCESS_DETACH: Library_Detach(kInitTable); break;
    }
    return TRUE;
}
