// The caller's procedure is kept in a window map, which leaves all of the dialog's own storage to the caller.
#include <hoskel/std_dialog.h>

#include <brenvik/sync.h>
#include <hoskel/window_map.h>
#include <incpriv/assertion.h>
#include <incpriv/cast.h>
#include <incpriv/chars.h>
#include <incpriv/library.h>

#include <utility>

namespace {

struct StdDialogEntry {
    HWND hwnd;
    DLGPROC pfnDlgProc;
    LPARAM lParam;

    INT_PTR Call(UINT message, WPARAM wParam, LPARAM parameter) const
    {
        return pfnDlgProc ? pfnDlgProc(hwnd, message, wParam, parameter) : FALSE;
    }
};

constexpr LibInitEntry kDependencies[] = {{WndMap_Initialise, WndMap_Uninitialise}};

LONG references;
WndMap* sg_hWndMap;

INT_PTR OnInitDialog(HWND dialog, WPARAM focus, StdDialogEntry entry)
{
    entry.hwnd = dialog;
    if (!WndMap_AddEntry(sg_hWndMap, &entry)) {
        Trace_PrintfA("Cannot initiate support for StdDialogBoxParam!\n");
        EndDialog(dialog, -1);
        return FALSE;
    }
    return entry.Call(WM_INITDIALOG, focus, entry.lParam);
}

INT_PTR OnUnhandledCommand(const StdDialogEntry& entry, WORD id)
{
    if ((id != IDOK && id != IDCANCEL) || entry.Call(SDM_QUERYKEEPOPEN, id, 0))
        return FALSE;
    EndDialog(entry.hwnd, id);
    return TRUE;
}

// Only the first WM_INITDIALOG carries our entry; one that the application sends later is a message like any other.
INT_PTR CALLBACK StdDialogProc(HWND dialog, UINT message, WPARAM wParam, LPARAM lParam)
{
    StdDialogEntry entry{dialog};
    if (!WndMap_GetEntry(sg_hWndMap, &entry))
        return message == WM_INITDIALOG ? OnInitDialog(dialog, wParam, *As<StdDialogEntry*>(lParam)) : FALSE;
    ZO_ASSERT(entry.pfnDlgProc || message == WM_INITDIALOG, "entry.pfnDlgProc || uMsg == WM_INITDIALOG");

    const INT_PTR result = entry.Call(message, wParam, lParam);
    if (message == WM_COMMAND && !result)
        return OnUnhandledCommand(entry, LOWORD(wParam));
    if (message == WM_NCDESTROY)
        ZO_ASSERT(WndMap_RemoveEntry(sg_hWndMap, &entry), "WndMap_RemoveEntry(sg_hWndMap, &entry)");
    return result;
}

template <class Char>
INT_PTR RunDialog(HINSTANCE module, const Char* templateName, HWND owner, StdDialogEntry entry)
{
    return ZO_AW(Char, DialogBoxParam)(module, templateName, owner, StdDialogProc, As<LPARAM>(&entry));
}

} // namespace

int WINAPI StdDialog_Initialise()
{
    if (LibInitTable_Run(kDependencies) < 0)
        return -1;
    if (Atomic_PreIncrement(&references) != 1)
        return 0;

    sg_hWndMap = WndMap_Create(sizeof(StdDialogEntry), nullptr);
    if (sg_hWndMap)
        return 1;
    StdDialog_Uninitialise();
    return -1;
}

void WINAPI StdDialog_Uninitialise()
{
    if (InterlockedDecrement(&references) == 0)
        WndMap_Destroy(std::exchange(sg_hWndMap, nullptr));
    LibInitTable_Undo(kDependencies);
}

INT_PTR WINAPI StdDialogBoxParamA(HINSTANCE module, LPCSTR templateName, HWND owner, DLGPROC procedure, LPARAM lParam)
{
    return RunDialog(module, templateName, owner, {nullptr, procedure, lParam});
}

INT_PTR WINAPI StdDialogBoxParamW(HINSTANCE module, LPCWSTR templateName, HWND owner, DLGPROC procedure, LPARAM lParam)
{
    return RunDialog(module, templateName, owner, {nullptr, procedure, lParam});
}
