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

// What the control does around a message besides answering it.
enum Trait : UINT {
    kWide = 0x1,          // a wide form, which the control refuses
    kEndsEdit = 0x2,      // an open edit ends before it
    kChangesItems = 0x4,  // afterwards the sort marks go, and the edit bar is refreshed
    kRefreshesBar = 0x8,  // afterwards the edit bar is refreshed
    kChangesRows = 0x10,  // adds, removes or reorders rows or columns: refused while the control holds rows
    kReorders = 0x20,     // sorts or moves rows: refused during a move as well
    kNeedsBlock = 0x40,   // the child reads or writes the block without looking: refused without one
    kItemInWParam = 0x80, // wParam names an item, as it stood when the message came
    kItemInBlock = 0x100, // the LVITEMA names an item, as it stood when the message came
};

struct MessageTraits {
    UINT message;
    UINT traits;
    LRESULT failure = 0; // the answer where the control does not carry the message out

    bool Has(UINT trait) const { return traits & trait; }
};

// clang-format off
constexpr MessageTraits kMessageTraits[] = {
    {QLVM_SETCOLUMNW, kWide},
    {LVM_GETITEMW, kWide},
    {LVM_SETITEMW, kWide},
    {LVM_INSERTITEMW, kWide},
    {LVM_FINDITEMW, kWide},
    {LVM_GETSTRINGWIDTHW, kWide},
    {LVM_GETCOLUMNW, kWide},
    {LVM_SETCOLUMNW, kWide},
    {LVM_INSERTCOLUMNW, kWide},
    {LVM_GETITEMTEXTW, kWide},
    {LVM_SETITEMTEXTW, kWide},
    {LVM_GETISEARCHSTRINGW, kWide},
    {LVM_EDITLABELW, kWide},
    {WM_DESTROY, kEndsEdit},
    {WM_CONTEXTMENU, kEndsEdit},
    {WM_STYLECHANGED, kEndsEdit},
    {WM_NCDESTROY, kEndsEdit},
    {WM_DROPFILES, kEndsEdit | kChangesItems},
    {kHeaderWidthMessage, kEndsEdit},
    {QCCM_ERRORFOCUS, kEndsEdit | kRefreshesBar},
    {QCCM_MOVEITEMUP, kEndsEdit | kChangesItems | kChangesRows | kReorders | kItemInWParam, -1},
    {QCCM_MOVEITEMDOWN, kEndsEdit | kChangesItems | kChangesRows | kReorders | kItemInWParam, -1},
    {QCCM_SORTITEMS, kEndsEdit | kRefreshesBar},
    {QLVM_SETACTIVECOLUMN, kEndsEdit | kRefreshesBar},
    {QLVM_INSERTCOLUMNA, kEndsEdit | kChangesRows, -1},
    {QLVM_INSERTCOLUMNW, kEndsEdit | kChangesRows, -1},
    {QLVM_SETCOLUMNA, kEndsEdit | kRefreshesBar},
    {QLVM_SORTITEMS, kEndsEdit | kRefreshesBar},
    {QLVM_INSERTITEMA, kEndsEdit | kChangesItems | kChangesRows, -1},
    {LVM_SETIMAGELIST, kEndsEdit},
    {LVM_SETITEMA, kEndsEdit | kRefreshesBar | kItemInBlock, FALSE},
    {LVM_INSERTITEMA, kEndsEdit | kChangesItems | kChangesRows, -1},
    {LVM_DELETEITEM, kEndsEdit | kChangesItems | kChangesRows | kItemInWParam, FALSE},
    {LVM_DELETEALLITEMS, kEndsEdit | kChangesItems | kChangesRows, FALSE},
    {LVM_SETCALLBACKMASK, kEndsEdit | kRefreshesBar},
    {LVM_SETITEMPOSITION, kEndsEdit | kRefreshesBar | kItemInWParam, FALSE},
    {LVM_SCROLL, kEndsEdit | kRefreshesBar},
    {LVM_REDRAWITEMS, kEndsEdit | kRefreshesBar | kItemInWParam, FALSE},
    {LVM_ARRANGE, kEndsEdit | kRefreshesBar},
    {LVM_EDITLABELA, kEndsEdit | kRefreshesBar | kItemInWParam},
    {LVM_SETCOLUMNA, kEndsEdit | kRefreshesBar},
    {LVM_INSERTCOLUMNA, kEndsEdit | kRefreshesBar | kChangesRows, -1},
    {LVM_DELETECOLUMN, kEndsEdit | kRefreshesBar | kChangesRows, FALSE},
    {LVM_SETCOLUMNWIDTH, kEndsEdit | kRefreshesBar},
    {LVM_CREATEDRAGIMAGE, kEndsEdit},
    {LVM_UPDATE, kEndsEdit | kRefreshesBar},
    {LVM_SETITEMSTATE, kEndsEdit | kRefreshesBar | kItemInWParam, FALSE},
    {LVM_SETITEMTEXTA, kEndsEdit | kRefreshesBar | kItemInWParam, FALSE},
    {LVM_SETITEMCOUNT, kEndsEdit | kRefreshesBar},
    {LVM_SORTITEMS, kEndsEdit | kRefreshesBar | kChangesRows | kReorders, FALSE},
    {LVM_SETITEMPOSITION32, kEndsEdit | kRefreshesBar | kItemInWParam, FALSE},
    {LVM_SETICONSPACING, kEndsEdit | kRefreshesBar},
    {LVM_SETEXTENDEDLISTVIEWSTYLE, kEndsEdit | kRefreshesBar},
    {LVM_SUBITEMHITTEST, kEndsEdit | kRefreshesBar | kNeedsBlock, -1},
    {LVM_SETCOLUMNORDERARRAY, kEndsEdit | kRefreshesBar | kNeedsBlock, FALSE},
    {LVM_SETHOTITEM, kEndsEdit | kRefreshesBar},
    {LVM_SETHOTCURSOR, kEndsEdit | kRefreshesBar},
    {LVM_APPROXIMATEVIEWRECT, kEndsEdit | kRefreshesBar},
    {LVM_SETWORKAREAS, kEndsEdit},
    {QCCM_DELETEALLSELECTEDITEMS, kChangesItems | kChangesRows, 0},
    {QLVM_INSERTITEMW, kChangesItems},
    {WM_SETFOCUS, kRefreshesBar},
    {kBindEditBarMessage, kRefreshesBar},
    {QCCM_SETFOCUSSTYLE, kRefreshesBar},
    {QCCM_SETTEXTCLR, kRefreshesBar},
    {QCCM_SETTEXTBKCLR, kRefreshesBar},
    {QCCM_SETBKCLR, kRefreshesBar},
    {QCCM_SETFOCUSCLR, kRefreshesBar},
    {QCCM_SETIMAGELIST, kRefreshesBar},
    {QLVM_SETITEMA, kRefreshesBar},
    {QLVM_SETITEMW, kRefreshesBar},
    {QLVM_SETITEMIMAGE, kRefreshesBar},
    {QLVM_SETITEMSTATE, kRefreshesBar},
    {QLVM_SETCONTEXTMENU, kRefreshesBar},
    {QLVM_SETIGNORECASE, kRefreshesBar},
    {QLVM_ENSUREVISIBLE, kRefreshesBar},
    {QLVM_EDITCELL, kRefreshesBar},
    {QLVM_SETDIRSTYLE, kRefreshesBar},
    {QLVM_SETDIRATTRIBCLRS, kRefreshesBar},
    {QLVM_SETVIEWCTXTSUBMENU, kRefreshesBar},
    {LVM_GETITEMPOSITION, kRefreshesBar},
    {LVM_ENSUREVISIBLE, kRefreshesBar},
    {LVM_GETITEMSTATE, kRefreshesBar},
    {CCM_SETBKCOLOR, kRefreshesBar},
    {LB_DIR, kChangesRows, LB_ERR},
    {LB_ADDFILE, kChangesRows, LB_ERR},
    {LVM_HITTEST, kNeedsBlock, -1},
    {LVM_GETCOLUMNORDERARRAY, kNeedsBlock, FALSE},
};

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

// clang-format on

MessageTraits TraitsOf(UINT message)
{
    const auto found = std::ranges::find(kMessageTraits, message, &MessageTraits::message);
    return found != std::end(kMessageTraits) ? *found : MessageTraits{message, 0};
}

bool IsChildMessage(UINT message)
{
    return std::ranges::any_of(kChildMessages,
                               [&](auto range) { return message >= range.first && message <= range.last; });
}

LRESULT CALLBACK ListViewProc(HWND window, UINT message, WPARAM wParam, LPARAM lParam)
{
    return RunControl<ListViewCtrl>(kClass, {window, message, wParam, lParam});
}

} // namespace

LRESULT ListViewCtrl::OnMessage(UINT message, WPARAM wParam, LPARAM lParam)
{
    const MessageTraits traits = TraitsOf(message);
    if (traits.Has(kWide)) {
        Trace_PrintfA("The %s control does not currently support Unicode operation\n", kClassName);
        return 0;
    }
    if (IsRelayedInput(message))
        return RelayMessage(hwndChild, {hwnd, message, wParam, lParam});
    if ((traits.Has(kChangesRows) && rowsInHand > 0) || (traits.Has(kReorders) && movesInHand > 0))
        return traits.failure;

    const bool destroying = message == WM_DESTROY || message == WM_NCDESTROY;
    LVITEMA block{};
    if (hwndEditCell && traits.Has(kEndsEdit) && (!EditBusy() || destroying)) {
        // The parent hears that the edit ended, and may change the list: the index goes on naming the row it named.
        const bool inBlock = traits.Has(kItemInBlock) && lParam;
        RowKey key = traits.Has(kItemInWParam) ? KeyOf(wParam)
                     : inBlock                 ? KeyOf(As<LVITEMA*>(lParam)->iItem)
                                               : RowKey{};
        EndEdit(destroying);
        if (!Alive() && message != WM_NCDESTROY)
            return 0;
        if (key.row && Where(key) < 0)
            return traits.failure;
        if (key.row && inBlock) {
            block = *As<LVITEMA*>(lParam);
            block.iItem = key.item;
            lParam = As<LPARAM>(&block);
        } else if (key.row) {
            wParam = key.item;
        }
    }
    const LRESULT result = Dispatch(message, wParam, lParam);
    if (message != WM_NCDESTROY && Alive())
        AfterMessage(message, traits.traits, wParam);
    return result;
}

void ListViewCtrl::AfterMessage(UINT message, UINT traits, WPARAM wParam)
{
    if (!hwndEditBar && !Flag(QLVF_SORTMARKS))
        return;
    const bool changesItems = traits & kChangesItems;
    if (changesItems && Flag(QLVF_SORTMARKS) && (ViewKind() & LVS_REPORT))
        UpdateSortMarks(-1, true, message);
    if (changesItems || (traits & kRefreshesBar))
        RefreshEditBar(message == kBindEditBarMessage && wParam);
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
    case LVM_DELETEITEM: return DeleteItem(wParam);
    case LVM_DELETEALLITEMS: return DeleteAllItems();
    case LVM_GETHEADER: return As<LRESULT>(ListView_GetHeaderCtrl(hwndChild));
    case LVM_SORTITEMS: return SortItems(wParam, As<PFNLVCOMPARE>(lParam));
    case LVM_SETEXTENDEDLISTVIEWSTYLE: return SendToChild(message, wParam, lParam & ~LVS_EX_CHECKBOXES);
    case LVM_SETCOLUMNA: return SetSystemColumn(wParam, lParam);
    default:
        if (const MessageTraits traits = TraitsOf(message); traits.Has(kNeedsBlock) && !lParam)
            return traits.failure;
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
    case kHeaderWidthMessage: return HeaderWidth(wParam);
    case kStateImageMessage: return StateImageOf(wParam, As<CellItemA*>(lParam));
    case kBindEditBarMessage: return BindEditBar(As<HWND>(wParam));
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
    case QLVM_GETEDITCELLAXIS: return wParam ? (hwndEditCell ? EditItem() : nCurrentEditItem) : nCurrentEditCol;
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
