#include <brenvik/sync.h>
#include <galdry/file_type.h>
#include <galdry/window_class.h>
#include <hoskel/bitmap.h>
#include <hoskel/file_image.h>
#include <hoskel/file_size.h>
#include <hoskel/std_dialog.h>
#include <hoskel/trace.h>
#include <hoskel/window_map.h>
#include <incpriv/assertion.h>
#include <incpriv/library.h>

namespace {

void WINAPI UnloadRemoteTrace() { Trace_UnloadRemote(); }

constexpr LibInitEntry kInitTable[] = {
    {Sync_Initialise, Sync_Uninitialise, "Could not initialise the Torvale Software base synchronisation library!"},
    {Trace_LoadRemote, UnloadRemoteTrace, "Could not initialise the Torvale Software remote tracing library!"},
    {FileImage_Initialise, FileImage_Uninitialise, "Could not initialise the Torvale Software file image library!"},
    {Bitmap_Initialise, Bitmap_Uninitialise, "Could not initialise the Torvale Software bitmap library!"},
    {WndMap_Initialise, WndMap_Uninitialise, "Could not initialise the Torvale Software window mapping library!"},
    {WindowClass_Initialise, WindowClass_Uninitialise,
     "Could not initialise the Torvale Software window class library!"},
    {StdDialog_Initialise, StdDialog_Uninitialise,
     "Could not initialise the Torvale Software standard dialog library!"},
    {RegFile_Initialise, RegFile_Uninitialise, "Could not initialise the Torvale Software registry file library!"},
    {FileSize_Initialise, FileSize_Uninitialise, "Could not initialise the Torvale Software file size library!"},
};

BOOL Attach(HINSTANCE module)
{
    DisableThreadLibraryCalls(module);
    InitCommonControls();
    Dbg_Initialise();
    return Library_Attach(kInitTable, module);
}

} // namespace

BOOL WINAPI DllMain(HINSTANCE module, DWORD reason, void*)
{
    switch (reason) {
    case DLL_PROCESS_ATTACH: return Attach(module);
    case DLL_PROCESS_DETACH: Library_Detach(kInitTable); break;
    default: ZO_FAIL("0"); break;
    }
    return TRUE;
}
