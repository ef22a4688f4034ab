// Takes the messages of the outer window and leads each to the method that answers it. OnMessage
// first discards an open edit if the message would disturb it, then Finish calls Dispatch, which
// sorts by number range into list box, common and own messages. On the way back Finish ends an
// edit that had to wait and refreshes the edit bar. Discarding an edit lets the parent move or
// delete rows, so an index in the message is tied to its row before and corrected after. The
// functions at the end register the window classes and prepare OLE and the child map.
#define ZO_UNIT "ListBox"

#include "initialisation.h"
#include "list_box.h"

#include <dostal/data_object.h>
#include <galdry/list_box.h>
#include <galdry/window_class.h>
#include <lumret/edit_cell.h>

#include <optional>

namespace {

constexpr ControlClass kClass{.id = QWC_ZoListBox,
                              .version = 0x00020002,
                              .origin = ZO_HERE,
                              .selfAssertion = "!lpCtrl || (lpCtrl->hmThis == hmCtrl && lpCtrl->_hwndCtrl == hwnd)"};

// QLBM_SETEDITCELLSTYLE keeps these bits and drops the rest: 6 is stored as 2.
constexpr UINT kEditCellStyleMask = 3;

// Two numbers among the LB_ messages that the system does not document.
constexpr UINT kCaretOn = 0x1A3;
// Both numbers lie in the range that Dispatch gives to OnListMessage, which hands them to
// DefWindowProcA instead of the child.
constexpr UINT kCaretOff = 0x1A4;

// clang-format off
// Messages that change the list: an open edit is discarded before them, and the edit bar is refreshed after them.
constexpr WORD kChangingMessages[] = {
    LB_ADDSTRING, LB_INSERTSTRING, LB_DELETESTRING, LB_SELITEMRANGEEX, LB_RESETCONTENT, LB_SETSEL, LB_SETCURSEL,
    LB_SELECTSTRING, LB_DIR, LB_SETHORIZONTALEXTENT, LB_SETCOLUMNWIDTH, LB_ADDFILE, LB_SETTOPINDEX, LB_SETITEMDATA,
    LB_SELITEMRANGE, LB_SETANCHORINDEX, LB_SETCARETINDEX, LB_SETITEMHEIGHT, LB_SETLOCALE, LB_SETCOUNT, LB_INITSTORAGE,
    QCCM_ERRORFOCUS, QCCM_DELETEALLSELECTEDITEMS, QCCM_MOVEITEMUP, QCCM_MOVEITEMDOWN, QCCM_SORTITEMS,
    QLBM_SETCOLUMNCOUNT, QLBM_SETACTIVECOLUMN, QLBM_SETCOLUMN, QLBM_SETCOLUMNWIDTH, QLBM_INSERTITEM, QLBM_SETITEM,
    QLBM_SORTITEMS, QLBM_ENSUREVISIBLE};

// Those that do only the first, and only the second.
constexpr WORD kEditEndingMessages[] = {
    WM_DESTROY, WM_CONTEXTMENU, WM_STYLECHANGED, WM_DROPFILES, LB_FINDSTRINGEXACT, LB_ITEMFROMPOINT,
    QLBM_SETEDITCELLWIDTH};
constexpr WORD kBarRefreshingMessages[] = {
    WM_SETFOCUS, WM_SHOWWINDOW, CCM_SETBKCOLOR, QCCM_P_CONTROL_03, QCCM_SETFOCUSSTYLE, QCCM_SETTEXTCLR,
    QCCM_SETTEXTBKCLR, QCCM_SETBKCLR, QCCM_SETFOCUSCLR, QCCM_SETIMAGELIST, QLBM_SETITEMIMAGE, QLBM_SETITEMSTATE,
    QLBM_SETCONTEXTMENU, QLBM_SETIGNORECASE, QLBM_SETTYPESELSTRING, QLBM_SETSELECTIMAGE, QLBM_SHOWIMAGES,
    QLBM_SETEDITCELLSTYLE, QLBM_EDITCELL, QLBM_SETDIRSTYLE, QLBM_SETDIRATTRIBCLRS};
// clang-format on

// Messages that name an item, whose row the end of an open edit, which the parent hears of, may move: where the index
// is, and the answer when its row has gone meanwhile (none: the index stands as a place among the rows).
enum class IndexIn { kWParam, kLParam, kCell };

// One entry of the table by which OnMessage keeps an index on its row.
struct NamedItem {
    UINT message;
    IndexIn where;
    std::optional<LRESULT> gone;
};

// OnMessage looks here only for messages that end an open edit, so an entry needs its message in
// kChangingMessages or kEditEndingMessages as well. If row 5 goes meanwhile, LB_DELETESTRING for
// it answers LB_ERR, while LB_INSERTSTRING at 5 still goes ahead.
constexpr NamedItem kNamedItems[] = {
    {LB_DELETESTRING, IndexIn::kWParam, LB_ERR},
    {LB_SETITEMDATA, IndexIn::kWParam, LB_ERR},
    {LB_SETCURSEL, IndexIn::kWParam, LB_ERR},
    {LB_SETTOPINDEX, IndexIn::kWParam, LB_ERR},
    {LB_SETCARETINDEX, IndexIn::kWParam, LB_ERR},
    {LB_SETANCHORINDEX, IndexIn::kWParam, LB_ERR},
    {LB_SETITEMHEIGHT, IndexIn::kWParam, LB_ERR},
    {LB_SETSEL, IndexIn::kLParam, LB_ERR},
    {QCCM_MOVEITEMUP, IndexIn::kWParam, -1},
    {QCCM_MOVEITEMDOWN, IndexIn::kWParam, -1},
    {QLBM_ENSUREVISIBLE, IndexIn::kWParam, FALSE},
    {QLBM_SETITEM, IndexIn::kCell, FALSE},
    {LB_INSERTSTRING, IndexIn::kWParam, std::nullopt},
    {LB_SELECTSTRING, IndexIn::kWParam, std::nullopt},
    {LB_FINDSTRINGEXACT, IndexIn::kWParam, std::nullopt},
};

// The index of a message that names an item, where the message carries it.
class ItemIndex {
public:
    // Holds references to the caller's parameters, so that Set changes what the caller passes on.
    ItemIndex(UINT message, WPARAM& wParam, LPARAM& lParam)
        : named{std::ranges::find(kNamedItems, message, &NamedItem::message)}, wParam{wParam}, lParam{lParam}
    {}

    // Must be true before Gone, Get or Set is called, as they follow the table entry, and for
    // QLBM_SETITEM the cell too. A QLBM_SETITEM without a cell carries no index.
    explicit operator bool() const
    {
        return named != std::end(kNamedItems) && (named->where != IndexIn::kCell || lParam);
    }
    std::optional<LRESULT> Gone() const { return named->gone; }
    int Get() const
    {
        return named->where == IndexIn::kWParam   ? As<int>(wParam)
               : named->where == IndexIn::kLParam ? As<int>(lParam)
                                                  : As<const CellItemA*>(lParam)->nItem;
    }
    // The caller's cell is left as it was: the message gets a copy.
    void Set(int item)
    {
        if (named->where == IndexIn::kWParam)
            wParam = item;
        else if (named->where == IndexIn::kLParam)
            lParam = item;
        else {
            copy = *As<const CellItemA*>(lParam);
            copy->nItem = item;
            // The parameter now points into this object, which must live until the message has
            // been handled.
            lParam = As<LPARAM>(&*copy);
        }
    }

private:
    const NamedItem* named;
    WPARAM& wParam;
    LPARAM& lParam;
    std::optional<CellItemA> copy;
};

// The changing messages count whichever list is given, so one that belongs to both steps stands in
// kChangingMessages alone.
bool ChangesListOrIsIn(std::span<const WORD> messages, UINT message)
{
    return std::ranges::count(kChangingMessages, message) || std::ranges::count(messages, message);
}

LRESULT CALLBACK ListBoxProc(HWND window, UINT message, WPARAM wParam, LPARAM lParam)
{
    return RunControl<ListBoxCtrl>(kClass, {window, message, wParam, lParam});
}

} // namespace

LRESULT ListBoxCtrl::OnMessage(UINT message, WPARAM wParam, LPARAM lParam)
{
    // Relayed input goes past the discarding of the edit and past Finish.
    if (IsRelayedInput(message))
        return OnInput(message, wParam, lParam);

    if (hwndEditCell && ChangesListOrIsIn(kEditEndingMessages, message)) {
        // The index means the row that it named when the message came.
        ItemIndex index{message, wParam, lParam};
        // The key must be taken before DiscardEdit, while the index still names the row that the
        // sender meant.
        RowKey row = index ? KeyOf(index.Get()) : RowKey{};
        // The parent hears of this and may move rows, delete them or destroy the list box; the
        // next lines deal with each case.
        DiscardEdit();
        if (!Alive())
            return 0;
        // If the parent has deleted row 3 itself, LB_DELETESTRING for 3 stops here. Otherwise it
        // would delete the row that has moved up into that place.
        if (row && !Find(row) && index.Gone())
            return *index.Gone();
        // If the parent has inserted a row above row 3, the message goes on with 4. An index that
        // named no row stays as it came.
        if (row && row.item >= 0)
            index.Set(row.item);
        // Called inside this block because lParam may point to the copy of the cell that index
        // holds.
        return Finish(message, wParam, lParam);
    }
    return Finish(message, wParam, lParam);
}

LRESULT ListBoxCtrl::Finish(UINT message, WPARAM wParam, LPARAM lParam)
{
    const LRESULT result = Dispatch(message, wParam, lParam);
    // After the message has been handled, an edit that could not end while it painted gets its
    // chance to end.
    EndPendingEdit(message, lParam);
    if (hwndEditBar && ChangesListOrIsIn(kBarRefreshingMessages, message))
        RefreshEditBar(message == QCCM_P_CONTROL_03 && wParam);
    return result;
}

// The ranges do not overlap: the common messages end just below QLBM_BASE_, where the own ones
// begin. What lies outside them, such as CCM_SETBKCOLOR, comes to the switch.
LRESULT ListBoxCtrl::Dispatch(UINT message, WPARAM wParam, LPARAM lParam)
{
    if (message >= LB_ADDSTRING && message <= LB_ITEMFROMPOINT)
        return OnListMessage(message, wParam, lParam);
    if (message >= QCCM_P_BASE_ && message < QLBM_BASE_)
        return OnCommonMessage(message, wParam, lParam);
    if (message >= QLBM_BASE_ && message <= QLBM_GETSHOWIMAGES)
        return OnOwnMessage(message, wParam, lParam);
    // Tested with the sender in lParam, so a colour request that is not the edit's falls through
    // to the switch.
    if (IsEditColourRequest(message, lParam))
        return OnColourEditCell(As<HDC>(wParam), As<HWND>(lParam));

    switch (message) {
    case WM_NCCREATE: return OnNcCreate();
    case WM_CREATE: return OnCreate(*As<CREATESTRUCTA*>(lParam));
    case WM_DESTROY: return OnDestroy();
    case WM_SETFOCUS: return OnSetFocus();
    case WM_SETFONT: return OnSetFont(wParam, lParam);
    case WM_KILLFOCUS:
    case WM_GETFONT:
    case WM_GETDLGCODE:
    case WM_HSCROLL:
    // The child scrolls and shows the items, so these are its to answer.
    case WM_VSCROLL: return SendToChild(message, wParam, lParam);
    case WM_ENABLE: return OnEnable(wParam);
    // Without a device context DefWindowProcA validates the window; if that were left out, the
    // system would go on sending WM_PAINT.
    case WM_PAINT: return wParam ? 0 : DefWindowProcA(hwnd, message, wParam, lParam);
    // Tells the system that the background needs no erasing; the items are drawn in the child.
    case WM_ERASEBKGND: return 1;
    case WM_PRINT: return OnPrint(As<HDC>(wParam), lParam);
    case WM_PRINTCLIENT:
    case CCM_GETUNICODEFORMAT: return 0;
    case WM_SETCURSOR: return OnSetCursor(wParam, lParam);
    // This and the next three come from the child: an owner-drawn list box sends them to its
    // parent, which is this window.
    case WM_DRAWITEM: return OnDrawItem(*As<DRAWITEMSTRUCT*>(lParam));
    case WM_MEASUREITEM: return OnMeasureItem(*As<MEASUREITEMSTRUCT*>(lParam));
    case WM_DELETEITEM: return OnDeleteItem(*As<DELETEITEMSTRUCT*>(lParam));
    case WM_COMPAREITEM: return OnCompareItem(*As<COMPAREITEMSTRUCT*>(lParam));
    case WM_VKEYTOITEM: return OnVKeyToItem(wParam, lParam);
    case WM_CHARTOITEM: return OnCharToItem(wParam, lParam);
    case WM_WINDOWPOSCHANGED: return OnWindowPosChanged(*As<WINDOWPOS*>(lParam));
    case WM_NOTIFY: return OnNotify(*As<NMHDR*>(lParam));
    case WM_CONTEXTMENU: return OnContextMenu(wParam, lParam);
    case WM_MENUSELECT: return ShowMenuHelp(hwnd, wParam);
    case WM_STYLECHANGING: return OnStyleChanging(wParam, *As<STYLESTRUCT*>(lParam));
    case WM_STYLECHANGED: return OnStyleChanged(wParam, *As<STYLESTRUCT*>(lParam));
    case WM_DROPFILES: return OnDropFiles(As<HDROP>(wParam));
    case WM_COMMAND: return OnCommand(LOWORD(wParam), HIWORD(wParam), As<HWND>(lParam));
    case WM_TIMER: return OnTimer(wParam, lParam);
    case WM_CTLCOLORLISTBOX: return OnColourList(As<HDC>(wParam));
    case CCM_SETBKCOLOR: return ColourHolder_SetColour(hColours, kBackgroundSlot, lParam);
    case QECNM_CHARKEYPRESS: return RefusesAttributeLetter(LOBYTE(wParam));
    default: return DefWindowProcA(hwnd, message, wParam, lParam);
    }
}

LRESULT ListBoxCtrl::OnListMessage(UINT message, WPARAM wParam, LPARAM lParam)
{
    switch (message) {
    case LB_ADDSTRING: return InsertString(kSortedPlace, lParam);
    case LB_INSERTSTRING: return InsertString(wParam, lParam);
    case LB_RESETCONTENT: return ResetContent();
    case LB_DELETESTRING: return DeleteItem(wParam);
    case LB_GETTEXT: return GetText(wParam, As<LPSTR>(lParam));
    // The same method without a buffer, for the length alone.
    case LB_GETTEXTLEN: return GetText(wParam, nullptr);
    case LB_SETTABSTOPS: return SetTabStops(wParam, lParam);
    case LB_SELECTSTRING: return SelectString(wParam, lParam);
    case LB_FINDSTRING: return FindString(wParam, lParam, QCCFI_PARTIAL);
    case LB_FINDSTRINGEXACT: return FindString(wParam, lParam, 0);
    case LB_SETITEMDATA: return SetItemData(wParam, lParam);
    case LB_GETITEMDATA: return GetItemData(wParam);
    case LB_DIR: return OnDir(wParam, As<LPCSTR>(lParam));
    case LB_ADDFILE: return OnAddFile(As<LPCSTR>(lParam));
    // With two or more columns the width to scroll follows from the columns, and a width from
    // outside is refused.
    case LB_SETHORIZONTALEXTENT: return nCols < 2 ? SendToChild(message, wParam, lParam) : LB_ERR;
    // The count is not passed to the child, whose items each need a row as their data.
    case LB_SETCOUNT: return styleCtrl & LBS_NOTIFY ? LB_ERR : 0;
    case kCaretOn:
    case kCaretOff: return DefWindowProcA(hwnd, message, wParam, lParam);
    // What needs no knowledge of rows goes to the child, whose procedure records the changes to
    // its items.
    default: return SendToChild(message, wParam, lParam);
    }
}

LRESULT ListBoxCtrl::OnCommonMessage(UINT message, WPARAM wParam, LPARAM lParam)
{
    switch (message) {
    case QCCM_P_EXCHANGEINTERNALPARAM: return ExchangeInternalParam(internalParams, wParam, lParam);
    case QCCM_P_SENDMESSAGE: return OnRelayed(wParam, lParam);
    case QCCM_P_CONTROL_01: return OnKeepRowsFlag(wParam, lParam);
    case QCCM_P_CONTROL_03: return BindEditBar(As<HWND>(wParam));
    case QLBM_P_GETROWSERIAL: return KeyOf(As<int>(wParam)).serial;
    case QLBM_P_FINDROWSERIAL: return rowIdentity.FindSerial(As<DWORD>(wParam), As<int>(lParam));
    case QCCM_SETFOCUSSTYLE: return Exchange(nFocusStyle, wParam & QCCFS_MASK);
    case QCCM_GETFOCUSSTYLE: return nFocusStyle;
    case QCCM_ERRORFOCUS: return ShowErrorFocus(nFocusStyle);
    case QCCM_SUPPORTFOCUSSTYLE: return 1;
    case QCCM_SETTEXTCLR: return SetItemColour(wParam, kTextSlot, lParam);
    case QCCM_GETTEXTCLR: return GetItemColour(wParam, kTextSlot);
    case QCCM_SETTEXTBKCLR: return SetItemColour(wParam, kTextBackgroundSlot, lParam);
    case QCCM_GETTEXTBKCLR: return GetItemColour(wParam, kTextBackgroundSlot);
    case QCCM_SETBKCLR: return ColourHolder_SetColour(hColours, kBackgroundSlot, lParam);
    case QCCM_GETBKCLR: return Colour(kBackgroundSlot);
    case QCCM_SETFOCUSCLR: return SetFocusColour(lParam);
    case QCCM_GETFOCUSCLR: return Colour(kFocusSlot);
    case QCCM_SETIMAGELIST: return SetImageList(wParam, As<HIMAGELIST>(lParam));
    case QCCM_GETIMAGELIST: return As<LRESULT>(ImageHolder_GetImageList(hImages, nullptr, As<BOOL*>(lParam)));
    case QCCM_DELETEALLSELECTEDITEMS: return DeleteSelectedItems();
    case QCCM_GETSELECTEDCOUNT: return ListBox_GetSelectedCount(hwndChild);
    case QCCM_GETITEMRECT:
    case QCCM_GETTEXTRECT:
    case QCCM_GETIMAGERECT: return GetItemRect(message, wParam, As<RECT*>(lParam));
    // Moving item 3 up exchanges 2 and 3, and moving it down exchanges 3 and 4. Item 0 moved up
    // asks for -1 and 0, so ExchangeItems also meets places outside the list.
    case QCCM_MOVEITEMUP: return ExchangeItems(wParam - 1, wParam);
    case QCCM_MOVEITEMDOWN: return ExchangeItems(wParam, wParam + 1);
    case QCCM_SORTITEMS: return Sort(COLUMN_NULL, wParam ? -1 : 1);
    case QCCM_GETONLYSEL: return ListBox_GetOnlySel(hwnd);
    case QCCM_GETASIDATAOBJECT:
        // lParam is taken by the pointer for the result, so wParam holds both the selector, in its
        // low word and with its sign, and the separator in its high word. QCCM_COPYTOCLIPBOARD has
        // a parameter for each.
        return GetAsDataObject(As<SHORT>(wParam), As<char>(HIWORD(wParam)), As<IDataObject**>(lParam));
    case QCCM_COPYTOCLIPBOARD: return CopyToClipboard(lParam, As<char>(wParam));
    default: return DefWindowProcA(hwnd, message, wParam, lParam);
    }
}

LRESULT ListBoxCtrl::OnOwnMessage(UINT message, WPARAM wParam, LPARAM lParam)
{
    switch (message) {
    case QLBM_SETCOLUMNCOUNT: return SetColumnCount(wParam, lParam);
    case QLBM_GETCOLUMNCOUNT: return GetColumnCount(As<DWORD*>(lParam));
    case QLBM_SETACTIVECOLUMN: return SetActiveColumn(wParam);
    case QLBM_GETACTIVECOLUMN: return nActiveCol;
    case QLBM_SETCOLUMN: return SetColumn(wParam, As<ColumnItemA*>(lParam));
    case QLBM_GETCOLUMN: return GetColumn(wParam, As<ColumnItemA*>(lParam));
    case QLBM_SETCOLUMNWIDTH: return SetColumnWidth(wParam, lParam);
    case QLBM_GETCOLUMNWIDTH: return ColumnWidth(wParam);
    case QLBM_GETCOLUMNPOSITIONS: return GetColumnPositions(wParam, As<Extent*>(lParam));
    case QLBM_INSERTITEM: return InsertItem(As<CellItemA*>(lParam));
    case QLBM_SETITEM: return SetItem(As<CellItemA*>(lParam));
    case QLBM_GETITEM: return GetItem(As<CellItemA*>(lParam));
    case QLBM_SETITEMIMAGE: return SetItemImage(wParam, lParam);
    case QLBM_GETITEMIMAGE: return GetItemImage(wParam);
    // The new state is in the low word and the mask in the high word.
    case QLBM_SETITEMSTATE: return SetItemState(wParam, LOWORD(lParam), HIWORD(lParam));
    case QLBM_GETITEMSTATE: return GetItemState(wParam, lParam);
    case QLBM_SETCONTEXTMENU: return Exchange(menuMask, wParam);
    case QLBM_GETCONTEXTMENU: return menuMask;
    case QLBM_SETIGNORECASE: return Exchange(bIgnoreCase, wParam);
    case QLBM_GETIGNORECASE: return bIgnoreCase;
    case QLBM_FINDITEM: return FindItem(As<FindInfo*>(lParam));
    // The low byte is the column, with its sign, and the next byte asks for the reverse order:
    // 0x0102 sorts column 2 with direction -1. The sort is forced by default, so QCCCS_NOSORT does
    // not stop it.
    case QLBM_SORTITEMS: return Sort(As<INT8>(wParam), HIBYTE(wParam) ? -1 : 1, As<CellCompareProcA>(lParam));
    case QLBM_SETTYPESELSTRING: return SetTypedText(As<LPCSTR>(lParam));
    // The caller gets a pointer to the list box's own string, not a copy, and must not keep it
    // past the next change of that string.
    case QLBM_GETTYPESELSTRING: return As<LRESULT>(hmstrTypeSel.Get());
    case QLBM_SETTYPESELTIMEOUT: return Exchange(nTypeSelTimeout, wParam);
    case QLBM_GETTYPESELTIMEOUT: return nTypeSelTimeout;
    case QLBM_ENSUREVISIBLE: return EnsureVisible(wParam, lParam);
    case QLBM_SETSELECTIMAGE: return Exchange(bSelectImage, wParam);
    case QLBM_GETSELECTIMAGE: return bSelectImage;
    case QLBM_SHOWIMAGES: return ShowImages(wParam);
    case QLBM_GETSHOWIMAGES: return bShowImages;
    case QLBM_SETEDITCELLSTYLE: return Exchange(nEditCellStyle, wParam & kEditCellStyleMask);
    // This message does not discard an open edit beforehand; what becomes of that one is for the
    // edit-cell operation to settle.
    case QLBM_EDITCELL: return OnEditCell(wParam, lParam);
    // An edit window that exists but is hidden is answered with 0.
    case QLBM_GETEDITCELL: return EditCellShown() ? As<LRESULT>(hwndEditCell) : 0;
    // Any wParam but 0 asks for the row, and 0 for the column. The answer is where they are now,
    // or -1 if what is asked for has gone.
    case QLBM_GETEDITCELLAXIS: return wParam ? EditItem() : EditColumn();
    case QLBM_SETEDITCELLWIDTH: return SetEditCellWidth(wParam, lParam);
    case QLBM_GETEDITCELLWIDTH: return GetEditCellWidth(wParam);
    case QLBM_SETDIRSTYLE: return SetDirStyle(wParam);
    case QLBM_GETDIRSTYLE: return dirStyle;
    case QLBM_SETDIRATTRIBCLRS: return SetDirColours(As<COLORREF*>(lParam));
    case QLBM_GETDIRATTRIBCLRS: return GetDirColours(As<COLORREF*>(lParam));
    case QLBM_SETNOTIFYDELETE: return Exchange(bNotifyDeleteData, wParam);
    case QLBM_GETNOTIFYDELETE: return bNotifyDeleteData;
    default: return DefWindowProcA(hwnd, message, wParam, lParam);
    }
}

int WINAPI InitialiseZoListBoxA(HINSTANCE module)
{
    const int result = RegisterControl(module, WC_ZOLISTBOXA, ListBoxProc);
    // The child class and the data object are set up only when the registration gives a positive
    // result. A failure of the data object is traced and does not change the result, so the list
    // box can still be used.
    if (result > 0) {
        RegisterChildClass(WindowClass_GetInstance(module));
        if (InitialiseZoDataObject() < 0)
            Trace_PrintfA("Failed to initialise Data object implementation!\n");
    }
    return result;
}

// OLE is left initialised: it cannot be taken down under the loader lock.
int WINAPI ZoListBox_Initialise(HINSTANCE)
{
    // OLE that this thread has initialised already counts as success. A thread in the
    // multithreaded apartment fails here, before the child map has been made.
    if (FAILED(OleInitialize(nullptr)))
        return -1;
    CreateChildMap();
    return 0;
}

void WINAPI ZoListBox_Uninitialise() { DestroyChildMap(); }
