// Moving a row up or down, with the selection going along, and deleting the selected rows.
#define ZO_UNIT "ListView"

#include "list_view.h"

#include <galdry/list_view.h>
#include <incpriv/allocation.h>

namespace {

// The text that the child keeps for a cell, whole, or the callback text.
class KeptText {
public:
    // False when memory is short.
    bool Read(HWND child, int item, int column)
    {
        for (int room = kTextBufferSize;; room *= 2) {
            text.Reset(ZO_ALLOC_ARRAY(char, room));
            if (!text)
                return false;
            text[0] = 0;
            LVITEMA read{.mask = LVIF_TEXT | LVIF_NORECOMPUTE,
                         .iItem = item,
                         .iSubItem = column,
                         .pszText = text.Get(),
                         .cchTextMax = room};
            SendMessageA(child, LVM_GETITEMA, 0, As<LPARAM>(&read));
            callback = read.pszText == LPSTR_TEXTCALLBACKA;
            if (callback)
                return true;
            // The child leaves a text that it cuts to the buffer unterminated.
            text[room - 1] = 0;
            if (rt::Length(text.Get()) < room - 1)
                return true;
        }
    }

    LPSTR Text() const { return callback ? LPSTR_TEXTCALLBACKA : text.Get(); }

private:
    DebugBlock<char> text;
    bool callback = false;
};

} // namespace

void ListViewCtrl::SelectItem(int item, bool unselectOthers) const
{
    if (!(styleCtrl & LVS_SINGLESEL) && unselectOthers)
        ListView_UnselectAll(hwnd);
    LVITEMA state{.state = LVIS_FOCUSED | LVIS_SELECTED, .stateMask = LVIS_FOCUSED | LVIS_SELECTED};
    SendToChild(LVM_SETITEMSTATE, item, As<LPARAM>(&state));
}

// The marks travel with the rows' first cells, so the selection follows the rows that move.
std::optional<SavedSelection> ListViewCtrl::SaveSelection()
{
    const int count = ItemCount();
    for (int item = 0; item < count; ++item) {
        if (CellItemX* row = RowCell(item))
            row->_uStateFlags = 0;
    }
    const int focused = FocusedItem();
    const int selected = ListView_GetSelectedItems(hwndChild, 0, nullptr);
    if (selected > 0) {
        DebugBlock<int> items{ZO_ALLOC_ARRAY(int, selected)};
        if (!items) {
            OutOfMemory(0);
            return std::nullopt;
        }
        const int stored = ListView_GetSelectedItems(hwndChild, selected, items);
        ListView_UnselectAll(hwndChild);
        for (int i = 0; i < stored; ++i) {
            if (CellItemX* row = RowCell(items[i]))
                row->_uStateFlags |= kRowSelected;
        }
    }
    if (CellItemX* row = RowCell(focused))
        row->_uStateFlags |= kRowFocused;
    return SavedSelection{selected};
}

void ListViewCtrl::RestoreSelection(const SavedSelection& saved)
{
    const int count = ItemCount();
    int restored = 0;
    bool focusGiven = false;
    for (int item = 0; item < count && Alive(); ++item) {
        const CellItemX* row = RowCell(item);
        if (!row)
            continue;
        if ((row->_uStateFlags & kRowSelected) && restored < saved.selected) {
            SelectItem(item, false);
            ++restored;
        }
        if ((row->_uStateFlags & kRowFocused) && !focusGiven) {
            LVITEMA state{.state = LVIS_FOCUSED, .stateMask = LVIS_FOCUSED};
            SendToChild(LVM_SETITEMSTATE, item, As<LPARAM>(&state));
            focusGiven = true;
        }
    }
}

// The rows change places with their cells, images and the texts that the child keeps; a callback text stays one. The
// parent does not hear of the rows' exchange, which it could refuse half done; it may end the control at any other
// step.
int ListViewCtrl::MoveItem(int lower, int higher)
{
    if (lower < 0 || higher >= ItemCount() || higher <= lower)
        return -1;
    // The child tells the parent of the selection and the images changing: the two rows stay where they are meanwhile.
    const RowsInHand inHand{*this};
    const auto saved = SaveSelection();
    if (!Alive())
        return -1;

    ForgetRowCache();
    LPARAM rows[2] = {};
    if (ListView_GetItemData(hwndChild, lower, &rows[0]) && ListView_GetItemData(hwndChild, higher, &rows[1])) {
        bExchangingRows = true;
        ListView_SetItemData(hwndChild, lower, rows[1]);
        ListView_SetItemData(hwndChild, higher, rows[0]);
        bExchangingRows = false;
        ForgetRowCache();
        const int columns = std::max<int>(nCols, 1);
        const int items[] = {lower, higher};
        for (int column = 0; column < columns && Alive(); ++column) {
            KeptText texts[2];
            if (!texts[0].Read(hwndChild, lower, column) || !texts[1].Read(hwndChild, higher, column)) {
                OutOfMemory(0);
                continue;
            }
            for (int i = 0; i < 2; ++i) {
                LVITEMA write{.mask = LVIF_TEXT, .iItem = items[i], .iSubItem = column, .pszText = texts[1 - i].Text()};
                SendToChild(LVM_SETITEMA, 0, As<LPARAM>(&write));
            }
        }
        // Last, so that the parent, told of the images changing, sees rows whose cells and texts have both moved.
        if (!Alive())
            return higher;
        const int image = ListView_GetItemImage(hwndChild, lower);
        ListView_SetItemImage(hwndChild, lower, ListView_GetItemImage(hwndChild, higher));
        if (!Alive())
            return higher;
        ListView_SetItemImage(hwndChild, higher, image);
        for (const int item : {lower, higher}) {
            RECT rect{.left = LVIR_BOUNDS};
            if (SendToChild(LVM_GETITEMRECT, item, As<LPARAM>(&rect)))
                InvalidateRect(hwndChild, &rect, TRUE);
        }
    }
    if (saved && Alive()) {
        RestoreSelection(*saved);
        if (Alive())
            UpdateWindow(hwndChild);
    }
    return higher;
}

int ListViewCtrl::DeleteSelectedItems()
{
    int deleted = 0;
    for (int item = SendToSelf(LVM_GETNEXTITEM, -1, LVNI_SELECTED); item >= 0 && Alive();
         item = SendToSelf(LVM_GETNEXTITEM, item - 1, LVNI_SELECTED)) {
        if (!SendToSelf(LVM_DELETEITEM, item))
            break;
        ++deleted;
    }
    return deleted;
}
