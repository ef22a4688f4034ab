// The selected items: listing and deleting them, and keeping them selected while the rows are reordered.
#include "list_box.h"

#include <galdry/list_box.h>

namespace {

constexpr UINT kOrderFlags = FLAG_SELECTED | FLAG_ANCHOR | FLAG_CARET;

void Mark(const ListBoxCtrl& box, int item, UINT flag)
{
    if (CellItemX* row = box.RowAt(item))
        row->_uStateFlags |= flag;
}

void PlaceCaret(const ListBoxCtrl& box, int caret, int anchor)
{
    if (caret >= 0)
        box.SendToChild(LB_SETCARETINDEX, caret, FALSE);
    if (anchor >= 0)
        box.SendToChild(LB_SETANCHORINDEX, anchor);
}

} // namespace

// Nothing, after LBN_ERRSPACE, when memory is short.
std::optional<ItemList> ListBoxCtrl::SelectedItems() const
{
    ItemList list;
    const int count = Alive() ? ListBox_GetSelectedCount(hwndChild) : 0;
    if (count < 1)
        return list;

    list.items.Reset(ZO_ALLOC_ARRAY(int, count));
    if (!list.items) {
        OutOfMemory();
        return std::nullopt;
    }
    if (SelectsMany()) {
        list.count = std::max<int>(SendToChild(LB_GETSELITEMS, count, As<LPARAM>(list.begin())), 0);
    } else {
        list.count = 1;
        *list.begin() = SendToChild(LB_GETCURSEL);
    }
    return list;
}

// Moves the selection, the caret and the anchor into the rows' flags.
ItemList ListBoxCtrl::SaveSelection() const
{
    for (int item = 0; const CellItemX* row = kFullChecks ? RowAt(item) : nullptr; ++item)
        ZO_ASSERT(!(row->_uStateFlags & kOrderFlags), "pCellT->_uStateFlags==0");

    ItemList selected = SelectedItems().value_or(ItemList{});
    for (const int item : selected)
        Mark(*this, item, FLAG_SELECTED);
    Mark(*this, CaretItem(), FLAG_CARET);
    Mark(*this, SendToChild(LB_GETANCHORINDEX), FLAG_ANCHOR);

    if (selected.count && SelectsMany())
        SendToChild(LB_SETSEL, FALSE, -1);
    else if (selected.count)
        SendToChild(LB_SETCURSEL, -1);
    return selected;
}

// All flags are taken back before the parent hears of the first selected row, since it may then do anything.
void ListBoxCtrl::RestoreSelection(ItemList selected, bool keepScrollPosition) const
{
    const int room = std::exchange(selected.count, 0);
    int caret = -1;
    int anchor = -1;
    for (int item = 0, count = ItemCount(); item < count; ++item) {
        CellItemX* row = RowAt(item);
        const UINT flags = row ? std::exchange(row->_uStateFlags, row->_uStateFlags & ~kOrderFlags) : 0;
        if ((flags & FLAG_SELECTED) && selected.count < room)
            selected.begin()[selected.count++] = item;
        if (flags & FLAG_CARET)
            caret = item;
        if (flags & FLAG_ANCHOR)
            anchor = item;
    }

    for (const int item : selected) {
        if (Alive())
            ListBox_SetOnlySel(hwnd, item, FALSE);
    }
    const int top = SendToChild(LB_GETTOPINDEX);
    PlaceCaret(*this, caret, anchor);
    if (keepScrollPosition)
        SendToChild(LB_SETTOPINDEX, top);
}

// Only the two rows change places, and with them their selection, the caret and the anchor: the other rows keep
// theirs, so a move costs the same in a list of any length. The parent hears of a selection that moved, and the rows
// repaint, once both rows are where they belong; a sort or a move that it asks for meanwhile is refused.
int ListBoxCtrl::ExchangeItems(int first, int second)
{
    if (first < 0 || second >= ItemCount() || second <= first || bSorting || bMoving)
        return -1;
    CellItemX* const firstRow = RowAt(first);
    CellItemX* const secondRow = RowAt(second);
    if (!firstRow || !secondRow)
        return -1;

    const FlagScope moving{bMoving, true};
    const bool firstSelected = SendToChild(LB_GETSEL, first) > 0;
    const bool secondSelected = SendToChild(LB_GETSEL, second) > 0;
    const int caret = CaretItem();
    const int anchor = SendToChild(LB_GETANCHORINDEX);
    const auto swapped = [&](int item) { return item == first ? second : item == second ? first : item; };

    if (SendToChild(LB_SETITEMDATA, first, As<LPARAM>(secondRow)) == LB_ERR)
        return -1;
    if (SendToChild(LB_SETITEMDATA, second, As<LPARAM>(firstRow)) == LB_ERR) {
        SendToChild(LB_SETITEMDATA, first, As<LPARAM>(firstRow));
        return -1;
    }
    const bool selectionMoved = firstSelected != secondSelected;
    if (selectionMoved && SelectsMany()) {
        SendToChild(LB_SETSEL, secondSelected, first);
        SendToChild(LB_SETSEL, firstSelected, second);
    } else if (selectionMoved) {
        SendToChild(LB_SETCURSEL, firstSelected ? second : first);
    }
    if (caret >= 0)
        SendToChild(LB_SETCARETINDEX, swapped(caret), FALSE);
    if (anchor >= 0 && SelectsMany())
        SendToChild(LB_SETANCHORINDEX, swapped(anchor));
    InvalidateItem(first);
    InvalidateItem(second);

    if (selectionMoved && (styleCtrl & LBS_NOTIFY))
        AskParent(LBN_SELCHANGE);
    if (Alive())
        UpdateWindow(hwndChild);
    return second;
}

// A single-selection list answers 1 even when nothing is selected.
int ListBoxCtrl::DeleteSelectedItems()
{
    const int count = SelectsMany() ? SendToChild(LB_GETSELCOUNT) : 1;
    const auto selected = SelectedItems();
    if (!selected || !selected->count)
        return count;

    // By their serials, since the parent may move rows while it hears of one.
    const DebugBlock<RowKey> rows{ZO_ALLOC_ARRAY(RowKey, selected->count)};
    if (!rows)
        return OutOfMemory(count);
    for (int index = 0; index < selected->count; ++index)
        rows[index] = KeyOf(selected->begin()[index]);

    SendToChild(WM_SETREDRAW, FALSE);
    for (int index = selected->count; Alive() && --index >= 0;) {
        if (Find(rows[index]))
            DeleteRow(rows[index]);
    }
    if (!(styleCtrl & LBS_NOREDRAW))
        SendToChild(WM_SETREDRAW, TRUE);
    return count;
}
