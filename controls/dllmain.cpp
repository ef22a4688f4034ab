/*
 * Brings the library up when the system loads the DLL and takes it down when the DLL leaves.
 * DllMain sorts the reasons: attaching leads to Attach, which hands a table of start and stop
 * functions to Library_Attach, and detaching leads to Detach, which hands the same table to
 * Library_Detach. Three controls stand outside the table and are undone by name before it. The
 * functions after DllMain touch none of this state and return constants.
 */
#include <controls/custom/button_box/button_box.h>
#include <controls/custom/edit_bar/edit_bar.h>
#include <controls/custom/edit_cell/subclass.h>
#include <controls/custom/layout_manager/layout_manager.h>
#include <controls/custom/list_box/initialisation.h>
#include <controls/custom/list_view/initialisation.h>
#include <controls/custom/status_bar/status_bar.h>
#include <galdry/file_type.h>
#include <galdry/window_class.h>
#include <hoskel/bitmap.h>
#include <hoskel/file_image.h>
#include <hoskel/file_size.h>
#include <hoskel/trace.h>
#include <hoskel/window_map.h>
#include <incpriv/library.h>
#include <lumret/cell.h>
#include <lumret/colour_holder.h>
#include <lumret/column.h>
#include <lumret/controls.h>
#include <lumret/image_holder.h>
#include <lumret/resources.h>

namespace {

// Gives the call a WINAPI signature without a result, to stand beside the other stop functions in
// the table.
void WINAPI UnloadRemoteTrace() { Trace_UnloadRemote(); }

// A row holds a start function, its stop function and the message for a failed start. Attach and
// Detach share the table, so a new library needs one row here and no further call.
constexpr LibInitEntry kInitTable[] = {
    {Resources_Initialise, Resources_Uninitialise, "Could not initialise the Torvale Software resource library!"},
    {Trace_LoadRemote, UnloadRemoteTrace, "Could not initialise the Torvale Software remote trace library!"},
    {FileSize_Initialise, FileSize_Uninitialise, "Could not initialise the Torvale Software file size library!"},
    {FileImage_Initialise, FileImage_Uninitialise, "Could not initialise the Torvale Software file image library!"},
    {RegFile_Initialise, RegFile_Uninitialise, "Could not initialise the Torvale Software reg file library!"},
    {Bitmap_Initialise, Bitmap_Uninitialise, "Could not initialise the Torvale Software bitmap library!"},
    {WndMap_Initialise, WndMap_Uninitialise, "Could not initialise the Torvale Software window map library!"},
    {WindowClass_Initialise, WindowClass_Uninitialise,
     "Could not initialise the Torvale Software window class library!"},
    {ColourHolder_Initialise, ColourHolder_Uninitialise,
     "Could not initialise the Torvale Software colour holder library!"},
    {ImageHolder_Initialise, ImageHolder_Uninitialise,
     "Could not initialise the Torvale Software image holder library!"},
    {Cells_Initialise, Cells_Uninitialise, "Could not initialise the Torvale Software cell library!"},
    {Columns_Initialise, Columns_Uninitialise, "Could not initialise the Torvale Software column library!"},
    {ZoStatusBar_Initialise, ZoStatusBar_Uninitialise, "Could not initialise the Torvale Software status bar control!"},
    {ZoEditCell_Initialise, ZoEditCell_Uninitialise, "Could not initialise the Torvale Software edit cell control!"},
    {ZoListBox_Initialise, ZoListBox_Uninitialise, "Could not initialise the Torvale Software list box control!"},
    {ZoListView_Initialise, ZoListView_Uninitialise, "Could not initialise the Torvale Software list view control!"},
};

// The result becomes DllMain's own: FALSE from Library_Attach makes the load fail.
BOOL Attach(HINSTANCE module)
{
    // Without this, thread reasons would reach the default case of DllMain, which calls ZO_FAIL.
    DisableThreadLibraryCalls(module);
    InitCommonControls();
    Dbg_Initialise();
    return Library_Attach(kInitTable, module);
}

// What the class initialisers make has no row, and few applications hand it back.
void Detach()
{
    // These three go while the libraries in the table are still up; Library_Detach comes last.
    ZoButtonBox_Uninitialise();
    ZoLayoutManager_Uninitialise();
    ZoEditBar_Uninitialise();
    Library_Detach(kInitTable);
}

} // namespace

BOOL WINAPI DllMain(HINSTANCE module, DWORD reason, void*)
{
    switch (reason) {
    case DLL_PROCESS_ATTACH: return Attach(module);
    // When LoadLibrary brought the DLL in and the attach returned FALSE, the system sends this
    // reason too, so Detach can run after a start that did not finish.
    case DLL_PROCESS_DETACH: Detach(); break;
    default: ZO_FAIL("0"); // thread notifications are off
    }
    return TRUE;
}

// The argument is ignored and the answer is fixed; the start-up work is done in DllMain.
int WINAPI Lumret_Initialise(DWORD) { return 1; }

// Two ordinals are reserved, and do nothing.
extern "C" int WINAPI Lumret_Reserved369(DWORD, DWORD) { return 0; }
extern "C" int WINAPI Lumret_Reserved370(LPCWSTR, DWORD) { return 0; }
