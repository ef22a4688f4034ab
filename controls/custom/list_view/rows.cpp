// The list view's side of the row identity: its rows are the lParams of the child's items, and these are the messages
// by which the child's items or columns change.
#define ZO_UNIT "ListView"

#include "list_view.h"

#include <galdry/list_view.h>

namespace {

constexpr ChildChangeTrait kChildChanges[] = {
    {LVM_INSERTITEMA, ChildChange::kRows},      {LVM_INSERTITEMW, ChildChange::kRows},
    {LVM_DELETEITEM, ChildChange::kRows},       {LVM_DELETEALLITEMS, ChildChange::kRows},
    {LVM_SORTITEMS, ChildChange::kRows},        {LVM_SORTITEMSEX, ChildChange::kRows},
    {LVM_SETITEMCOUNT, ChildChange::kRows},     {LVM_INSERTCOLUMNA, ChildChange::kColumns},
    {LVM_INSERTCOLUMNW, ChildChange::kColumns}, {LVM_DELETECOLUMN, ChildChange::kColumns},
    {WM_DESTROY, ChildChange::kRowsAndColumns},
};

} // namespace

// A set of the item's data gives the item another row: a move exchanges them so.
ChildChange ListViewCtrl::ChangeOf(UINT message, WPARAM, LPARAM lParam) const
{
    if (message == LVM_SETITEMA || message == LVM_SETITEMW)
        return lParam && (As<const LVITEMA*>(lParam)->mask & LVIF_PARAM) ? ChildChange::kRows : ChildChange::kNothing;
    return LookUpChange(kChildChanges, message);
}

CellItemX* ListViewCtrl::RowOfItem(int item) const
{
    LPARAM data = 0;
    return item >= 0 && hwndChild && ListView_GetItemData(hwndChild, item, &data) ? As<CellItemX*>(data) : nullptr;
}

// The index is where the row is thought to be, which the parent may have changed since: the first Find looks.
RowKey ListViewCtrl::KeyOfRow(CellItemX* row, int item) const
{
    const DWORD serial = row ? RowIdentity::SerialOf(row) : 0;
    return serial ? RowKey{row, serial, item, rowIdentity.RowChanges() - 1} : RowKey{};
}
