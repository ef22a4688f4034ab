#include <brenvik/diagnostics.h>
#include <brenvik/sync.h>
#include <fennor/number_text.h>
#include <incpriv/library.h>

namespace {

// The last two messages read as if they were swapped, and are known that way.
constexpr LibInitEntry FennorInitTable[] = {
    {Sync_Initialise, Sync_Uninitialise, "Could not initialise the Torvale Software base synchronisation library!"},
    {LongFromString_Initialise, LongFromString_Uninitialise,
     "Could not initialise the Torvale Software number to string library!"},
    {LongToString_Initialise, LongToString_Uninitialise,
     "Could not initialise the Torvale Software string to number library!"},
};

} // namespace

BOOL WINAPI DllMain(HINSTANCE module, DWORD reason, void*)
{
    if (reason == DLL_PROCESS_ATTACH) {
        DisableThreadLibraryCalls(module);
        Dbg_Initialise();
        return Library_Attach(FennorInitTable, module);
    }
    if (reason == DLL_PROCESS_DETACH)
        Library_Detach(FennorInitTable);
    return TRUE;
}
