#define ZO_UNIT "ListView"

#include "list_view.h"

#include <galdry/list_view.h>
#include <galdry/window_class.h>

#include <algorithm>

namespace {

constexpr ControlClass kClass{.id = QWC_ZoListView,
                              .version = 0x00020002,
                              .origin = ZO_HERE,
                              .selfAssertion = "!pCtrl || (pCtrl->pvThis == pCtrl && pCtrl->_hwndCtrl == hwnd)"};

// The LVM_ messages, and the private and common ones of our controls, each lie in a block of this many numbers.
constexpr UINT kMessageBlock = 0x100;

// clang-format off
// The wide forms, which the control refuses.
constexpr WORD kWideMessages[] = {
    QLVM_SETCOLUMNW, LVM_GETITEMW, LVM_SETITEMW, LVM_INSERTITEMW, LVM_FINDITEMW, LVM_GETSTRINGWIDTHW, LVM_GETCOLUMNW,
    LVM_SETCOLUMNW, LVM_INSERTCOLUMNW, LVM_GETITEMTEXTW, LVM_SETITEMTEXTW, LVM_GETISEARCHSTRINGW, LVM_EDITLABELW};

// An open edit ends before these.
constexpr WORD kEditEndingMessages[] = {
    WM_DESTROY, WM_CONTEXTMENU, WM_STYLECHANGED, WM_NCDESTROY, WM_DROPFILES, QCCM_P_CONTROL_01, QCCM_ERRORFOCUS,
    QCCM_MOVEITEMUP, QCCM_MOVEITEMDOWN, QCCM_SORTITEMS, QLVM_SETACTIVECOLUMN, QLVM_INSERTCOLUMNA, QLVM_INSERTCOLUMNW,
    QLVM_SETCOLUMNA, QLVM_SORTITEMS, QLVM_INSERTITEMA, LVM_SETIMAGELIST, LVM_SETITEMA, LVM_INSERTITEMA, LVM_DELETEITEM, LVM_DELETEALLITEMS,
    LVM_SETCALLBACKMASK, LVM_SETITEMPOSITION, LVM_SCROLL, LVM_REDRAWITEMS, LVM_ARRANGE, LVM_EDITLABELA,
    LVM_SETCOLUMNA, LVM_INSERTCOLUMNA, LVM_DELETECOLUMN, LVM_SETCOLUMNWIDTH, LVM_CREATEDRAGIMAGE, LVM_UPDATE,
    LVM_SETITEMSTATE, LVM_SETITEMTEXTA, LVM_SETITEMCOUNT, LVM_SORTITEMS, LVM_SETITEMPOSITION32, LVM_SETICONSPACING,
    LVM_SETEXTENDEDLISTVIEWSTYLE, LVM_SUBITEMHITTEST, LVM_SETCOLUMNORDERARRAY, LVM_SETHOTITEM, LVM_SETHOTCURSOR,
    LVM_APPROXIMATEVIEWRECT, LVM_SETWORKAREAS};

// After these the sort marks go, and the edit bar is refreshed.
constexpr WORD kItemChangingMessages[] = {
    WM_DROPFILES, QCCM_DELETEALLSELECTEDITEMS, QCCM_MOVEITEMUP, QCCM_MOVEITEMDOWN, QLVM_INSERTITEMA, QLVM_INSERTITEMW,
    LVM_INSERTITEMA, LVM_DELETEITEM, LVM_DELETEALLITEMS};

// After these only the edit bar is refreshed.
constexpr WORD kBarRefreshingMessages[] = {
    WM_SETFOCUS, QCCM_P_CONTROL_03, QCCM_SETFOCUSSTYLE, QCCM_ERRORFOCUS, QCCM_SETTEXTCLR, QCCM_SETTEXTBKCLR,
    QCCM_SETBKCLR, QCCM_SETFOCUSCLR, QCCM_SETIMAGELIST, QCCM_SORTITEMS, QLVM_SETACTIVECOLUMN, QLVM_SETCOLUMNA,
    QLVM_SETITEMA, QLVM_SETITEMW, QLVM_SETITEMIMAGE, QLVM_SETITEMSTATE, QLVM_SETCONTEXTMENU, QLVM_SETIGNORECASE,
    QLVM_SORTITEMS, QLVM_ENSUREVISIBLE, QLVM_EDITCELL, QLVM_SETDIRSTYLE, QLVM_SETDIRATTRIBCLRS,
    QLVM_SETVIEWCTXTSUBMENU, LVM_SETITEMA, LVM_SETCALLBACKMASK, LVM_SETITEMPOSITION, LVM_GETITEMPOSITION,
    LVM_ENSUREVISIBLE, LVM_SCROLL, LVM_REDRAWITEMS, LVM_ARRANGE, LVM_EDITLABELA, LVM_SETCOLUMNA, LVM_INSERTCOLUMNA,
    LVM_DELETECOLUMN, LVM_SETCOLUMNWIDTH, LVM_UPDATE, LVM_SETITEMSTATE, LVM_GETITEMSTATE, LVM_SETITEMTEXTA,
    LVM_SETITEMCOUNT, LVM_SORTITEMS, LVM_SETITEMPOSITION32, LVM_SETICONSPACING, LVM_SETEXTENDEDLISTVIEWSTYLE,
    LVM_SUBITEMHITTEST, LVM_SETCOLUMNORDERARRAY, LVM_SETHOTITEM, LVM_SETHOTCURSOR, LVM_APPROXIMATEVIEWRECT,
    CCM_SETBKCOLOR};

// What a message answers where the control does not carry it out.
struct Refusal {
    UINT message;
    LRESULT refused;
};

// What these answer while the control has rows in hand: they add, remove or reorder rows or columns. Dropped files are
// taken as ever, each insert refused on its own, so that the drop is finished.
constexpr Refusal kRowChangingMessages[] = {
    {LVM_INSERTITEMA, -1}, {QLVM_INSERTITEMA, -1}, {LVM_DELETEITEM, FALSE}, {LVM_DELETEALLITEMS, FALSE},
    {LVM_SORTITEMS, FALSE}, {QCCM_MOVEITEMUP, -1}, {QCCM_MOVEITEMDOWN, -1}, {QCCM_DELETEALLSELECTEDITEMS, 0},
    {LVM_INSERTCOLUMNA, -1}, {QLVM_INSERTCOLUMNA, -1}, {QLVM_INSERTCOLUMNW, -1}, {LVM_DELETECOLUMN, FALSE},
    {LB_DIR, LB_ERR}, {LB_ADDFILE, LB_ERR}};

// The LVM_ messages that the child answers as they stand, as ranges.
constexpr struct {
    UINT first;
    UINT last;
} kChildMessages[] = {
    {LVM_GETBKCOLOR, LVM_SETBKCOLOR}, {LVM_GETITEMCOUNT, LVM_GETITEMCOUNT}, {LVM_DELETEITEM, LVM_DELETEALLITEMS},
    {LVM_GETNEXTITEM, LVM_GETNEXTITEM}, {LVM_GETITEMRECT, LVM_ARRANGE}, {LVM_GETEDITCONTROL, LVM_GETCOLUMNA},
    {LVM_GETCOLUMNWIDTH, LVM_SETCOLUMNWIDTH}, {LVM_CREATEDRAGIMAGE, LVM_GETITEMSTATE},
    {LVM_SETITEMPOSITION32, LVM_SETICONSPACING}, {LVM_GETEXTENDEDLISTVIEWSTYLE, LVM_GETCOLUMNORDERARRAY},
    {LVM_SETHOTITEM, LVM_APPROXIMATEVIEWRECT}};

// The child's answers to these read or write the block without looking: without one, the control answers for it.
constexpr Refusal kChildBlockMessages[] = {
    {LVM_HITTEST, -1}, {LVM_SUBITEMHITTEST, -1}, {LVM_GETCOLUMNORDERARRAY, FALSE}, {LVM_SETCOLUMNORDERARRAY, FALSE}};
// clang-format on

bool IsIn(std::span<const WORD> messages, UINT message) { return std::ranges::count(messages, message) > 0; }

bool IsChildMessage(UINT message)
{
    return std::ranges::any_of(kChildMessages,
                               [&](auto range) { return message >= range.first && message <= range.last; });
}

LRESULT CALLBACK ListViewProc(HWND window, UINT message, WPARAM wParam, LPARAM lParam)
{
    return RunControl<ListViewCtrl>(kClass, {window, message, wParam, lParam});
}

std::optional<LRESULT> RefusalIn(std::span<const Refusal> refusals, UINT message)
{
    for (const auto& [refusedMessage, refused] : refusals) {
        if (message == refusedMessage)
            return refused;
    }
    return std::nullopt;
}

} // namespace

LRESULT ListViewCtrl::OnMessage(UINT message, WPARAM wParam, LPARAM lParam)
{
    if (IsIn(kWideMessages, message)) {
        Trace_PrintfA("The %s control does not currently support Unicode operation\n", kClassName);
        return 0;
    }
    if (IsRelayedInput(message))
        return RelayMessage(hwndChild, {hwnd, message, wParam, lParam});
    if (rowsInHand > 0) {
        if (const auto refused = RefusalIn(kRowChangingMessages, message))
            return *refused;
    }

    const bool destroying = message == WM_DESTROY || message == WM_NCDESTROY;
    if (hwndEditCell && IsIn(kEditEndingMessages, message) && (!bColouringEdit || destroying)) {
        EndEdit();
        if (!Alive() && message != WM_NCDESTROY)
            return 0;
    }
    const LRESULT result = Dispatch(message, wParam, lParam);
    if (message != WM_NCDESTROY && Alive())
        AfterMessage(message, wParam);
    return result;
}

void ListViewCtrl::AfterMessage(UINT message, WPARAM wParam)
{
    if (!hwndEditBar && !Flag(QLVF_SORTMARKS))
        return;
    const bool changesItems = IsIn(kItemChangingMessages, message);
    if (changesItems && Flag(QLVF_SORTMARKS) && (ViewKind() & LVS_REPORT))
        UpdateSortMarks(-1, true, message);
    if (changesItems || IsIn(kBarRefreshingMessages, message))
        RefreshEditBar(message == QCCM_P_CONTROL_03 && wParam);
}

LRESULT ListViewCtrl::Dispatch(UINT message, WPARAM wParam, LPARAM lParam)
{
    if (message >= LVM_FIRST && message < LVM_FIRST + kMessageBlock)
        return OnListViewMessage(message, wParam, lParam);
    if (message >= QCCM_P_BASE_ && message < QCCM_P_BASE_ + kMessageBlock)
        return OnCommonMessage(message, wParam, lParam);
    if (message >= QLVM_BASE_ && message <= QLVM_AUTOSIZECOLUMNS)
        return OnOwnMessage(message, wParam, lParam);
    if (IsEditColourRequest(message, lParam))
        return OnColourEditCell(As<HDC>(wParam), As<HWND>(lParam));

    switch (message) {
    case WM_NCCREATE: return OnNcCreate(*As<CREATESTRUCTA*>(lParam));
    case WM_CREATE: return OnCreate(*As<CREATESTRUCTA*>(lParam));
    case WM_DESTROY: return OnDestroy();
    case WM_SETFOCUS: return OnSetFocus();
    case WM_SETFONT: return OnSetFont(wParam, lParam);
    case WM_SETREDRAW: // the child does all the drawing, and all the work that redrawing costs
    case WM_KILLFOCUS:
    case WM_GETFONT:
    case WM_GETDLGCODE:
    case WM_HSCROLL:
    case WM_VSCROLL: return SendToChild(message, wParam, lParam);
    case WM_ENABLE: return OnEnable(wParam);
    case WM_PAINT: return wParam ? 0 : DefWindowProcA(hwnd, message, wParam, lParam);
    case WM_ERASEBKGND: return 1;
    case WM_PRINT: return OnPrint(As<HDC>(wParam), lParam);
    case WM_PRINTCLIENT: return 0;
    case WM_SETCURSOR: return OnSetCursor(wParam, lParam);
    case WM_DRAWITEM: return OnDrawItem(*As<DRAWITEMSTRUCT*>(lParam));
    case WM_MEASUREITEM: return OnMeasureItem(*As<MEASUREITEMSTRUCT*>(lParam));
    case WM_WINDOWPOSCHANGED: return OnWindowPosChanged(*As<WINDOWPOS*>(lParam));
    case WM_NOTIFY: return OnNotify(*As<NMHDR*>(lParam));
    case WM_CONTEXTMENU: return OnContextMenu(wParam, lParam);
    case WM_MENUSELECT: return ShowMenuHelp(hwnd, wParam);
    case WM_STYLECHANGING: return OnStyleChanging(wParam, *As<STYLESTRUCT*>(lParam));
    case WM_STYLECHANGED: return OnStyleChanged(wParam, *As<STYLESTRUCT*>(lParam));
    case WM_COMMAND: return OnCommand(LOWORD(wParam), HIWORD(wParam), As<HWND>(lParam));
    case LB_DIR: return OnDir(wParam, As<LPCSTR>(lParam));
    case LB_ADDFILE: return OnAddFile(As<LPCSTR>(lParam));
    case WM_DROPFILES: return OnDropFiles(As<HDROP>(wParam));
    case CCM_SETBKCOLOR: return OnCommonMessage(QCCM_SETBKCLR, wParam, lParam);
    default: return DefWindowProcA(hwnd, message, wParam, lParam);
    }
}

LRESULT ListViewCtrl::OnListViewMessage(UINT message, WPARAM wParam, LPARAM lParam)
{
    switch (message) {
    case LVM_GETIMAGELIST: return GetImageList(wParam);
    case LVM_SETIMAGELIST: return SetImageList(wParam, As<HIMAGELIST>(lParam));
    case LVM_GETCALLBACKMASK: return GetCallbackMask();
    case LVM_SETCALLBACKMASK: return SetCallbackMask(wParam);
    case LVM_GETITEMA: return GetSystemItem(As<LVITEMA*>(lParam));
    case LVM_SETITEMA: return SetSystemItem(As<LVITEMA*>(lParam));
    case LVM_INSERTITEMA: return InsertSystemItem(As<LVITEMA*>(lParam));
    case LVM_GETITEMTEXTA: return GetItemText(wParam, As<LVITEMA*>(lParam));
    case LVM_SETITEMTEXTA: return SetItemText(wParam, As<LVITEMA*>(lParam));
    case LVM_SETITEMCOUNT: return SetItemCount(wParam, lParam);
    case LVM_FINDITEMA: return FindSystemItem(wParam, As<LVFINDINFOA*>(lParam));
    case LVM_EDITLABELA: return EditCell(wParam, 0);
    case LVM_INSERTCOLUMNA: return InsertSystemColumn(wParam, As<LVCOLUMNA*>(lParam));
    case LVM_DELETECOLUMN: return DeleteColumn(wParam);
    case LVM_DELETEITEM:
    case LVM_DELETEALLITEMS: return DeleteInChild(message, wParam);
    case LVM_GETHEADER: return As<LRESULT>(ListView_GetHeaderCtrl(hwndChild));
    case LVM_SORTITEMS: return SortItems(wParam, As<PFNLVCOMPARE>(lParam));
    case LVM_SETEXTENDEDLISTVIEWSTYLE: return SendToChild(message, wParam, lParam & ~LVS_EX_CHECKBOXES);
    case LVM_SETCOLUMNA: return SetSystemColumn(wParam, lParam);
    default:
        if (const auto refused = lParam ? std::optional<LRESULT>{} : RefusalIn(kChildBlockMessages, message))
            return *refused;
        return IsChildMessage(message) ? SendToChild(message, wParam, lParam)
                                       : DefWindowProcA(hwnd, message, wParam, lParam);
    }
}

LRESULT ListViewCtrl::OnCommonMessage(UINT message, WPARAM wParam, LPARAM lParam)
{
    switch (message) {
    case QCCM_P_EXCHANGEINTERNALPARAM: return ExchangeInternalParam(internalParams, wParam, lParam);
    case QCCM_P_SENDMESSAGE: return OnRelayed(wParam, lParam);
    case QCCM_P_PREEDITCELLCHANGE: return OnPreEditCellChange(As<HWND>(wParam));
    case QCCM_P_GETQCCDEPTH: return 0;
    case QCCM_P_CONTROL_01: return HeaderWidth(wParam);
    case QCCM_P_CONTROL_02: return StateImageOf(wParam, As<CellItemA*>(lParam));
    case QCCM_P_CONTROL_03: return BindEditBar(As<HWND>(wParam));
    case QCCM_SETFOCUSSTYLE: return SetFocusStyle(wParam & QCCFS_MASK);
    case QCCM_GETFOCUSSTYLE: return FocusStyle();
    case QCCM_ERRORFOCUS: return ShowErrorFocus(FocusStyle());
    case QCCM_SUPPORTFOCUSSTYLE: return 1;
    case QCCM_SETTEXTCLR: return SetItemColour(wParam, false, lParam);
    case QCCM_GETTEXTCLR: return GetItemColour(wParam, false);
    case QCCM_SETTEXTBKCLR: return SetItemColour(wParam, true, lParam);
    case QCCM_GETTEXTBKCLR: return GetItemColour(wParam, true);
    case QCCM_SETBKCLR: return SetBackground(lParam);
    case QCCM_GETBKCLR: return SendToChild(LVM_GETBKCOLOR);
    case QCCM_SETFOCUSCLR: return SetFocusColour(lParam);
    case QCCM_GETFOCUSCLR: return FocusColour();
    case QCCM_DELETEALLSELECTEDITEMS: return DeleteSelectedItems();
    case QCCM_GETSELECTEDCOUNT: return SendToChild(LVM_GETSELECTEDCOUNT);
    case QCCM_GETITEMRECT:
    case QCCM_GETTEXTRECT:
    case QCCM_GETIMAGERECT: return GetItemRect(message, wParam, As<RECT*>(lParam));
    case QCCM_MOVEITEMUP: return MoveItem(wParam - 1, wParam);
    case QCCM_MOVEITEMDOWN: return MoveItem(wParam, wParam + 1);
    case QCCM_SORTITEMS: return 0;
    case QCCM_GETONLYSEL: return OnlySelected();
    default: return DefWindowProcA(hwnd, message, wParam, lParam);
    }
}

LRESULT ListViewCtrl::OnOwnMessage(UINT message, WPARAM wParam, LPARAM lParam)
{
    switch (message) {
    case QLVM_GETCOLUMNCOUNT: return GetColumnCount(As<DWORD*>(lParam));
    case QLVM_SETACTIVECOLUMN: return SetActiveColumn(wParam);
    case QLVM_GETACTIVECOLUMN: return nActiveCol;
    case QLVM_INSERTCOLUMNA: return InsertColumn(wParam, As<ColumnItemA*>(lParam));
    case QLVM_INSERTCOLUMNW: return InsertColumn(wParam, As<ColumnItemW*>(lParam));
    case QLVM_SETCOLUMNA: return SetColumn(wParam, As<ColumnItemA*>(lParam));
    case QLVM_GETCOLUMNA: return GetColumn(wParam, As<ColumnItemA*>(lParam));
    case QLVM_GETCOLUMNW: return GetColumn(wParam, As<ColumnItemW*>(lParam));
    case QLVM_SETCOLUMNSTATE: return SetColumnState(wParam, LOWORD(lParam), HIWORD(lParam));
    case QLVM_GETCOLUMNSTATE: return GetColumnState(wParam, LOWORD(lParam));
    case QLVM_GETCOLUMNPOSITIONS: return GetColumnPositions(wParam, As<int*>(lParam));
    case QLVM_SETQLISTVIEWFLAGS: return SetFlags(wParam, lParam);
    case QLVM_GETQLISTVIEWFLAGS: return flags & (wParam ? wParam : ~0u);
    case QLVM_INSERTITEMA: return InsertItem(As<CellItemA*>(lParam));
    case QLVM_SETITEMA: return SetItem(As<CellItemA*>(lParam));
    case QLVM_GETITEMA: return GetItem(As<CellItemA*>(lParam));
    case QLVM_SETITEMIMAGE: return SetItemImage(wParam, lParam);
    case QLVM_GETITEMIMAGE: return GetItemImage(wParam);
    case QLVM_SETITEMSTATE: return SetItemState(wParam, LOWORD(lParam), HIWORD(lParam));
    case QLVM_GETITEMSTATE: return GetItemState(wParam, lParam);
    case QLVM_SETITEMDATA: return SetItemData(wParam, lParam);
    case QLVM_GETITEMDATA: return GetItemData(wParam);
    case QLVM_GETITEMTYPE: return GetItemType(wParam, lParam);
    case QLVM_SETCONTEXTMENU: return Exchange(menuMask, wParam);
    case QLVM_GETCONTEXTMENU: return menuMask;
    case QLVM_SETIGNORECASE: return SetFlags(QLVF_IGNORECASE, wParam ? QLVF_IGNORECASE : 0) != 0;
    case QLVM_GETIGNORECASE: return Flag(QLVF_IGNORECASE);
    case QLVM_FINDITEM: return FindItem(As<FindInfo*>(lParam));
    case QLVM_SORTITEMS: return 0;
    case QLVM_ENSUREVISIBLE: return EnsureVisible(wParam, lParam);
    case QLVM_EDITCELL: return EditCell(wParam, lParam);
    case QLVM_GETEDITCELL: return hwndEditCell && IsWindowVisible(hwndEditCell) ? As<LRESULT>(hwndEditCell) : 0;
    case QLVM_GETEDITCELLAXIS: return wParam ? nCurrentEditItem : nCurrentEditCol;
    case QLVM_SETDIRSTYLE: return SetDirStyle(wParam);
    case QLVM_GETDIRSTYLE: return dirStyle;
    case QLVM_SETDIRATTRIBCLRS: return SetDirColours(As<COLORREF*>(lParam));
    case QLVM_GETDIRATTRIBCLRS: return GetDirColours(As<COLORREF*>(lParam));
    case QLVM_SETVIEWCTXTSUBMENU: return Exchange(viewMenuMask, wParam);
    case QLVM_GETVIEWCTXTSUBMENU: return viewMenuMask;
    case QLVM_AUTOSIZECOLUMNS: return AutoSizeColumns(wParam, lParam);
    default: return DefWindowProcA(hwnd, message, wParam, lParam);
    }
}

int WINAPI InitialiseZoListViewA(HINSTANCE module)
{
    const int result = RegisterControl(module, kClassName, ListViewProc);
    if (result > 0)
        RegisterListViewChild(WindowClass_GetInstance(module));
    return result;
}

int WINAPI ZoListView_InsertLongItem(HWND list, int item, LONG value)
{
    if (IsWindowUnicode(list)) {
        CellItemW cell{.mask = QCCIF_TYPE, .nItem = item, .type = QCCIT_LONG, .lVal = value};
        return SendMessageW(list, QLVM_INSERTITEMW, 0, As<LPARAM>(&cell));
    }
    CellItemA cell{.mask = QCCIF_TYPE, .nItem = item, .type = QCCIT_LONG, .lVal = value};
    return SendMessageA(list, QLVM_INSERTITEMA, 0, As<LPARAM>(&cell));
}

// The control has nothing to bring up: its window maps are made when they are first needed. They go when the library
// is unloaded, so that no block outlives it.
int WINAPI ZoListView_Initialise(HINSTANCE) { return 0; }

void WINAPI ZoListView_Uninitialise()
{
    DestroyListViewChildMap();
    DestroyPreEditMap();
}
