// The outer window: its life, its styles and size, and what it passes between the child and the parent.
#define ZO_UNIT "ListBox"

#include "list_box.h"

#include <galdry/list_box.h>
#include <galdry/window.h>

namespace {

// Every item but the two copy items.
constexpr UINT kDefaultMenu =
    QCCMENU_ACTIVECOLUMN | QCCMENU_SORT | QCCMENU_SORTCOLUMN | QCCMENU_MOVEONRETURN | QCCMENU_EDITCELL | QCCMENU_IMAGES;
// Room that OnCreate reserves in the column array; just one of the four places is in use at first,
// as nCols starts at 1.
constexpr UINT kFirstColumns = 4;
constexpr int kTypedTextRoom = 20;

// Bits that go from the creation style to the child as they are. The owner-draw bits are not among
// them, because ChildStyleFor chooses between those two itself.
constexpr DWORD kStylesForChild = kFrameStyles | LBS_SORT | LBS_NOREDRAW | LBS_MULTIPLESEL | LBS_NOINTEGRALHEIGHT |
                                  LBS_MULTICOLUMN | LBS_WANTKEYBOARDINPUT | LBS_EXTENDEDSEL | LBS_DISABLENOSCROLL |
                                  LBS_NOSEL;
// Once nCols is set, OnStyleChanging hands these to MergeListBoxStyle as bits that may no longer
// change.
constexpr DWORD kImmutableStyles =
    LBS_MULTIPLESEL | LBS_MULTICOLUMN | LBS_EXTENDEDSEL | LBS_DISABLENOSCROLL | LBS_NODATA;

// The child is owner-drawn whatever was asked for; what varies is whether its rows may differ in
// height. LBS_NOINTEGRALHEIGHT alone gives LBS_OWNERDRAWVARIABLE, but together with
// LBS_MULTICOLUMN or LBS_OWNERDRAWFIXED it gives LBS_OWNERDRAWFIXED. An explicit
// LBS_OWNERDRAWVARIABLE wins over both.
DWORD ChildStyleFor(DWORD requested)
{
    const bool mayVary = (requested & LBS_NOINTEGRALHEIGHT) && !(requested & (LBS_OWNERDRAWFIXED | LBS_MULTICOLUMN));
    const bool varies = (requested & LBS_OWNERDRAWVARIABLE) || mayVary;
    return kFixedStyles | WS_VISIBLE | LBS_NOTIFY | (requested & kStylesForChild) |
           (varies ? LBS_OWNERDRAWVARIABLE : LBS_OWNERDRAWFIXED);
}

// The window rectangle that would just hold the child.
RECT RectRoundChild(const ListBoxCtrl& box)
{
    RECT rect = WindowRect(box.hwndChild);
    AdjustWindowRectEx(&rect, box.styleCtrl, FALSE, GetExStyle(box.hwnd));
    return rect;
}

void Resize(HWND window, const RECT& size, UINT flags = 0)
{
    SetWindowPos(window, nullptr, 0, 0, GetRectWidth(size), GetRectHeight(size),
                 SWP_NOMOVE | SWP_NOZORDER | SWP_NOACTIVATE | flags);
}

} // namespace

ListBoxCtrl::ListBoxCtrl(HWND hwnd) : DirectoryControl{hwnd, kDefaultMenu} { nActiveCol = COLUMN_NULL; }

// The styles are the window's present ones: those of the CREATESTRUCT would make it visible before it has been shown.
LRESULT ListBoxCtrl::OnNcCreate()
{
    // Rows of varying height and several columns of items exclude each other in a system list box,
    // so the multi-column bit goes before the child is made.
    RemoveFrame(HasStyle(hwnd, LBS_OWNERDRAWVARIABLE) ? LBS_MULTICOLUMN : 0);
    return TRUE;
}

// Answering -1 to WM_CREATE makes the creation of the window fail. The holders are therefore all
// tested before nCols becomes 1, which is also the point from which the immutable styles are
// locked.
LRESULT ListBoxCtrl::OnCreate(const CREATESTRUCTA& creation)
{
    hColours.Reset(ColourHolder_Create(kColourSlots));
    pColumns = ColumnArray_ReallocA(nullptr, 0, kFirstColumns, -1);
    hImages.Reset(ImageHolder_Create());
    hmstrTypeSel.Reset(qs::CreateEmpty<char>(kTypedTextRoom));
    if (ColourHolder_GetCount(hColours) != kColourSlots || !pColumns || !hImages || !hmstrTypeSel)
        return -1;
    nCols = 1;
    ColourHolder_SetColour(hColours, kFocusSlot, GetSysColor(COLOR_INFOBK));

    styleCtrl = GetStyle(hwnd);
    // The creation style may still carry the LBS_MULTICOLUMN that OnNcCreate took from the window.
    // The mask lets that bit through only if the window has it now, and leaves the other bits
    // alone.
    styleChild = ChildStyleFor(creation.style & (styleCtrl | ~LBS_MULTICOLUMN));
    const RECT size = WindowRect(hwnd);
    hwndChild = CreateWindowExA(creation.dwExStyle, kChildClassName, nullptr, styleChild, 0, 0, GetRectWidth(size),
                                GetRectHeight(size), hwnd, As<HMENU>(Id()), creation.hInstance, nullptr);
    // The child sends messages to its parent while it is being made, and these may end the
    // control; a valid handle alone is not enough to go on.
    if (!hwndChild || !Alive())
        return -1;

    AdoptChild(hwndChild, hwnd);
    SendToChild(QCCM_P_SETPARENTSTATE, FALSE);
    // OnEnable passes on later changes only, so a window that is created disabled has to disable
    // its child here.
    if (!IsWindowEnabled(hwnd))
        EnableWindow(hwndChild, FALSE);
    // With whole items the child may have come out shorter than asked, and the outer window takes
    // over its size.
    if (!(styleChild & LBS_NOINTEGRALHEIGHT))
        Resize(hwnd, RectRoundChild(*this), SWP_NOREDRAW);
    return 0;
}

// The child takes its rows, the edit cell and the browse button with it.
LRESULT ListBoxCtrl::OnDestroy()
{
    // There is no child when OnCreate failed early. The handles are cleared before the control is
    // retired, and the object is not touched afterwards.
    if (hwndChild)
        DestroyWindow(hwndChild);
    hwndChild = hwndEditCell = hwndBrowseButton = nullptr;
    ControlSlot::Retire(*this);
    return 0;
}

LRESULT ListBoxCtrl::OnStyleChanging(int index, STYLESTRUCT& styles) const
{
    if (index == GWL_STYLE)
        styles.styleNew = MergeListBoxStyle(styles, nCols ? kImmutableStyles : 0); // all are free before WM_CREATE
    return 0;
}

// The third mask is the complement of the other groups, so a bit counts as free to change only
// when it is neither immutable, invalid nor fixed.
DWORD MergeListBoxStyle(const STYLESTRUCT& styles, DWORD immutable)
{
    constexpr DWORD kInvalidStyles = kInvalidWindowStyles | LBS_COMBOBOX;
    return MergeStyle(styles.styleOld, styles.styleNew, immutable, ~(immutable | kInvalidStyles | kFixedStyles),
                      kInvalidStyles, kFixedStyles);
}

// styleCtrl is the copy that other methods test, so it has to follow each change of GWL_STYLE. A
// change of the extended style just repaints.
LRESULT ListBoxCtrl::OnStyleChanged(int index, const STYLESTRUCT& styles)
{
    if (index == GWL_STYLE) {
        ZO_ASSERT(!(styles.styleNew & (WS_HSCROLL | WS_VSCROLL)), "!(lpStyles->styleNew & (WS_HSCROLL|WS_VSCROLL))");
        styleCtrl = styles.styleNew;
    }
    InvalidateRect(hwnd, nullptr, TRUE);
    return 0;
}

// FollowChildHeight may resize this window and so bring the message back. That ends by itself: if
// an outer height of 100 becomes the child's 96, the second round gives the child 96, finds no
// difference and stops.
LRESULT ListBoxCtrl::OnWindowPosChanged(const WINDOWPOS& position)
{
    if (hwndChild && !(position.flags & SWP_NOSIZE)) {
        SendToChild(QCCM_P_SETPARENTSTATE, TRUE);
        Resize(hwndChild, WindowRect(hwnd));
        SendToChild(QCCM_P_SETPARENTSTATE, FALSE);
        FollowChildHeight();
    }
    return 0;
}

// The child shortens itself to whole items.
void ListBoxCtrl::FollowChildHeight() const
{
    if (styleChild & LBS_NOINTEGRALHEIGHT)
        return;

    const RECT outer = WindowRect(hwnd);
    const RECT inner = RectRoundChild(*this);
    // The outer window follows a difference of one item at most, in either direction, and only
    // while the other three edges agree. With items 16 high, an outer bottom of 300 and an inner
    // one of 292 differ by 8, and the outer window shrinks to 292; a difference of 40 would leave
    // it alone.
    const int difference = std::max(inner.bottom, outer.bottom) - std::min(inner.bottom, outer.bottom);
    if (inner.left == outer.left && inner.top == outer.top && inner.right == outer.right && difference > 0 &&
        difference <= SendToChild(LB_GETITEMHEIGHT, 0)) {
        Resize(hwnd, inner, SWP_NOREDRAW);

        // The strip that is given up was not the child's, and nobody else would paint it.
        const RECT strip = MapRect(nullptr, Parent(), {outer.left, inner.bottom, outer.right, outer.bottom});
        RedrawWindow(Parent(), &strip, nullptr, RDW_INVALIDATE | RDW_ERASE | RDW_ALLCHILDREN);
    }
}

LRESULT ListBoxCtrl::OnSetFocus() const
{
    SetFocus(hwndChild);
    return 0;
}

// The rows are measured again in the child's new font.
LRESULT ListBoxCtrl::OnSetFont(WPARAM font, LPARAM redraw)
{
    // The stored height is dropped first, so that a measurement made during WM_SETFONT cannot meet
    // the old one.
    ForgetItemHeight();
    return SendToChild(WM_SETFONT, font, redraw);
}

LRESULT ListBoxCtrl::OnEnable(BOOL enable) const
{
    EnableWindow(hwndChild, enable);
    return DefWindowProcA(hwnd, WM_ENABLE, enable, 0);
}

LRESULT ListBoxCtrl::OnSetCursor(WPARAM wParam, LPARAM lParam) const
{
    // DefWindowProc offers the message to the parent first. The wait cursor is shown only when
    // nobody there has set a cursor of their own.
    const LRESULT result = DefWindowProcA(hwnd, WM_SETCURSOR, wParam, lParam);
    if (!result && bBusy)
        WaitCursor::Show();
    return result;
}

LRESULT ListBoxCtrl::OnInput(UINT message, WPARAM wParam, LPARAM lParam)
{
    // The child gets the input before the drag is considered, so its selection is up to date when
    // the parent hears of a drag.
    const LRESULT result = RelayMessage(hwndChild, {hwnd, message, wParam, lParam});

    // Once the parent has begun a drag, the release of the button goes elsewhere.
    if (message == WM_LBUTTONDOWN) {
        bLButtonDown = true;
        ptMouseDown = UnpackPoint(lParam);
    } else if (message == WM_LBUTTONUP || (message == WM_MOUSEMOVE && !(wParam & MK_LBUTTON))) {
        bLButtonDown = false;
    } else if (message == WM_MOUSEMOVE && bLButtonDown && Alive()) {
        NotifyDrag();
    }
    return result;
}

// The drag is reported for the place where the button went down, not for where the mouse is now.
// nSubItem stays -1 when no column lies there.
void ListBoxCtrl::NotifyDrag() const
{
    QCNotify block = NotifyBlock(QCCNM_BEGINDRAG);
    CellItemA& cell = CellOf(block);
    cell.nItem = ItemAt(ptMouseDown);
    cell.nSubItem = IsMultiColumn() ? 0 : -1;

    // The scroll position turns a window coordinate into one along the row. A press at 30 in a
    // list scrolled by 100 gives 130, which falls into a column from 80 to 200. The right edge is
    // exclusive, so a shared edge belongs to the later column.
    const int x = ptMouseDown.x + HorizontalPosition();
    for (int column = 0; cell.nSubItem < 0 && IsColumn(column); ++column) {
        const Extent extent = CellExtent(cell.nItem, column, true);
        if (x >= extent.left && x < extent.right)
            cell.nSubItem = column;
    }
    Notify(block.hdr);
}

// Once the list box is gone, the child must not go on with the key.
LRESULT ListBoxCtrl::OnVKeyToItem(WPARAM wParam, LPARAM lParam) const
{
    constexpr LRESULT kDefaultAction = -1;
    constexpr LRESULT kNoFurtherAction = -2;
    if (styleCtrl & LBS_WANTKEYBOARDINPUT)
        SendToParent(WM_VKEYTOITEM, wParam, lParam);
    return Alive() ? kDefaultAction : kNoFurtherAction;
}

LRESULT ListBoxCtrl::OnNotify(NMHDR& header) const
{
    Trace_Nfy(QWC_ZoListBox, hwnd, &header);
    if (header.code != QEBNM_GETBTNSTATE)
        return 0;

    const int selected = SendToSelf(QCCM_GETSELECTEDCOUNT);
    // First and last count only when a single item is selected: with item 0 alone of five, the
    // first test holds and the last does not; with two selected, neither does. In an empty list
    // the count is 0, so the child is not asked about item -1.
    const auto isSelected = [&](int item) { return selected == 1 && ListBox_IsItemSelected(hwndChild, item) == 1; };
    return AnswerButtonState(reinterpret_cast<EditBarBtnState&>(header), selected, isSelected(0),
                             isSelected(ItemCount() - 1));
}

LRESULT ListBoxCtrl::OnRelayed(WPARAM wParam, LPARAM lParam) const
{
    const MSG* relayed = RelayedMessage(wParam, lParam);
    return relayed && relayed->message == WM_MENUSELECT ? ShowMenuHelp(hwnd, relayed->wParam) : 0;
}

LRESULT ListBoxCtrl::OnKeepRowsFlag(WPARAM operation, LPARAM value)
{
    if (operation == QLBKEEPROWS_GET)
        return bKeepRowsOnReset;
    if (operation == QLBKEEPROWS_SET)
        return Exchange(bKeepRowsOnReset, value);
    // An unknown operation is reported and answered with 0, and the flag stays as it was.
    Trace_PrintfA("Unrecognised flag (%08x) to message (%04x)!\n", operation, QCCM_P_CONTROL_01);
    ZO_FAIL("0");
    return 0;
}
