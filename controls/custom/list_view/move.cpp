// Moving a row up or down, with the selection going along, and deleting the selected rows.
#define ZO_UNIT "ListView"

#include "list_view.h"

#include <galdry/list_view.h>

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
    for (int item = 0; item < count; ++item) {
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

// The rows change places with their cells, images and the texts that the child keeps; a callback text stays one.
int ListViewCtrl::MoveItem(int lower, int higher)
{
    if (lower < 0 || higher >= ItemCount() || higher <= lower)
        return -1;
    const auto saved = SaveSelection();

    ForgetRowCache();
    LPARAM rows[2] = {};
    if (ListView_GetItemData(hwndChild, lower, &rows[0]) && ListView_GetItemData(hwndChild, higher, &rows[1])) {
        ListView_SetItemData(hwndChild, lower, rows[1]);
        ListView_SetItemData(hwndChild, higher, rows[0]);
        const int image = ListView_GetItemImage(hwndChild, lower);
        ListView_SetItemImage(hwndChild, lower, ListView_GetItemImage(hwndChild, higher));
        ListView_SetItemImage(hwndChild, higher, image);
        ForgetRowCache();

        const int columns = std::max<int>(nCols, 1);
        for (int column = 0; column < columns; ++column) {
            char texts[2][kTextBufferSize] = {};
            LPSTR shown[2];
            const int items[] = {lower, higher};
            for (int i = 0; i < 2; ++i) {
                LVITEMA read{.mask = LVIF_TEXT | LVIF_NORECOMPUTE,
                             .iItem = items[i],
                             .iSubItem = column,
                             .pszText = texts[i],
                             .cchTextMax = kTextBufferSize};
                SendToChild(LVM_GETITEMA, 0, As<LPARAM>(&read));
                shown[i] = read.pszText == LPSTR_TEXTCALLBACKA ? LPSTR_TEXTCALLBACKA : texts[i];
                texts[i][kTextBufferSize - 1] = 0;
            }
            for (int i = 0; i < 2; ++i) {
                LVITEMA write{.mask = LVIF_TEXT, .iItem = items[i], .iSubItem = column, .pszText = shown[1 - i]};
                SendToChild(LVM_SETITEMA, 0, As<LPARAM>(&write));
            }
        }
        for (const int item : {lower, higher}) {
            RECT rect{.left = LVIR_BOUNDS};
            if (SendToChild(LVM_GETITEMRECT, item, As<LPARAM>(&rect)))
                InvalidateRect(hwndChild, &rect, TRUE);
        }
    }
    if (saved) {
        RestoreSelection(*saved);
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
