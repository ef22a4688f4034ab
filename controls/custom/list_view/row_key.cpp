// Finding a row again after a call out. Every row gets a serial when it is inserted, kept in its first cell's
// _uStateFlags; the child's procedure counts every change to its items, so that a key finds its row at once while
// nothing has moved, and by a search only when rows have moved.
#define ZO_UNIT "ListView"

#include "list_view.h"

#include <galdry/list_view.h>

namespace {

// The first cell of the row that the child's item names, or NULL.
CellItemX* ItemRow(HWND child, int item)
{
    LPARAM data = 0;
    return item >= 0 && ListView_GetItemData(child, item, &data) ? As<CellItemX*>(data) : nullptr;
}

} // namespace

void ListViewCtrl::GiveSerial(CellItemX* row)
{
    // Zero is the serial of no row.
    if (++lastSerial == 0)
        ++lastSerial;
    row->_uStateFlags = lastSerial;
}

void ListViewCtrl::NoteRowChange() const
{
    cachedItem = -1;
    ++rowChanges;
}

// The index is where the row is thought to be: the first look for it elsewhere searches.
RowKey ListViewCtrl::KeyOfRow(CellItemX* row, int item) const
{
    if (!row)
        return {};
    return {.row = row, .serial = row->_uStateFlags, .item = item, .changes = rowChanges - 1};
}

RowKey ListViewCtrl::KeyOf(int item) const
{
    RowKey key = KeyOfRow(RowCell(item), item);
    key.changes = rowChanges;
    return key;
}

// The row's memory is only read while an item of the child names it, and then it is a row, or one that is being
// released and has lost its serial.
int ListViewCtrl::Find(RowKey& key) const
{
    if (!key.row || !key.serial || !hwndChild || !Alive())
        return -1;
    if (ItemRow(hwndChild, key.item) == key.row && key.row->_uStateFlags == key.serial)
        return key.item;
    if (key.changes == rowChanges)
        return key.item = -1;
    key.changes = rowChanges;
    LVFINDINFOA search{.flags = LVFI_PARAM, .lParam = As<LPARAM>(key.row)};
    const int found = SendToChild(LVM_FINDITEMA, -1, As<LPARAM>(&search));
    key.item = found >= 0 && key.row->_uStateFlags == key.serial ? found : -1;
    if (key.item < 0)
        key.serial = 0;
    return key.item;
}
