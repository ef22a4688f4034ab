#include <base/threads/thread_notifications.h>
#include <brenvik/container.h>
#include <brenvik/diagnostics.h>
#include <brenvik/file.h>
#include <brenvik/memory.h>
#include <brenvik/qstring.h>
#include <brenvik/registry.h>
#include <brenvik/sync.h>
#include <brenvik/text.h>
#include <brenvik/thread_storage.h>
#include <incpriv/library.h>

namespace {

constexpr LibInitEntry kInitTable[] = {
    {Atomic_Initialise, Atomic_Uninitialise, "Could not initialise the Torvale Software atomic integer library!"},
    {Sync_Initialise, Sync_Uninitialise, "Could not initialise the Torvale Software base synchronisation library!"},
    {AtorTable_Initialise, AtorTable_Uninitialise,
     "Could not initialise the Torvale Software allocator table library!"},
    {Memory_Initialise, Memory_Uninitialise, "Could not initialise the Torvale Software memory library!"},
    {SimpleContainer_Initialise, SimpleContainer_Uninitialise,
     "Could not initialise the Torvale Software simple container library!"},
    {TssStore_Initialise, TssStore_Uninitialise,
     "Could not initialise the Torvale Software thread-specific storage (TSS) library!"},
    {QSTRING_Initialise, QSTRING_Uninitialise, "Could not initialise the Torvale Software string library!"},
    {Text_Initialise, Text_Uninitialise, "Could not initialise the Torvale Software text library!"},
    {File_Initialise, File_Uninitialise, "Could not initialise the Torvale Software file library!"},
    {Registry_Initialise, Registry_Uninitialise, "Could not initialise the Torvale Software registry library!"},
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
    case DLL_THREAD_ATTACH: TssStore_OnThreadAttach(); break;
    case DLL_THREAD_DETACH: TssStore_OnThreadDetach(); break;
    }
    return TRUE;
}
