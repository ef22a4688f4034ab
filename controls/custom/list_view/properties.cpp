// An item's image, state, data and colours.
#define ZO_UNIT "ListView"

#include "list_view.h"

namespace {

LVITEMA Request(UINT mask, int item) { return {.mask = mask, .iItem = item}; }

} // namespace

LRESULT ListViewCtrl::SetItemImage(int item, int image)
{
    LVITEMA request = Request(LVIF_IMAGE, item);
    request.iImage = image;
    return SendToSelf(LVM_SETITEMA, 0, As<LPARAM>(&request));
}

LRESULT ListViewCtrl::GetItemImage(int item) const
{
    LVITEMA request = Request(LVIF_IMAGE, item);
    return SendToSelf(LVM_GETITEMA, 0, As<LPARAM>(&request)) ? request.iImage : QCCIV_NO_IMAGE;
}

LRESULT ListViewCtrl::SetItemState(int item, UINT state, UINT mask)
{
    const LRESULT old = GetItemState(item, mask);
    LVITEMA request = Request(LVIF_STATE, item);
    request.state = state;
    request.stateMask = mask;
    return SendToSelf(LVM_SETITEMA, 0, As<LPARAM>(&request)) ? old : 0;
}

LRESULT ListViewCtrl::GetItemState(int item, UINT mask) const
{
    LVITEMA request = Request(LVIF_STATE, item);
    request.stateMask = mask;
    return SendToSelf(LVM_GETITEMA, 0, As<LPARAM>(&request)) ? request.state & mask : 0;
}

LRESULT ListViewCtrl::SetItemData(int item, LPARAM data)
{
    CellItemX* row = RowCell(item);
    if (!row)
        return -1;
    row->cell.mask |= QCCIF_PARAM;
    row->cell.lParam = data;
    if ((styleCtrl & kSortStyles) || (row->cell.type & QCCIT_OWNERDRAW)) {
        RECT rect{.left = LVIR_BOUNDS};
        if (SendToChild(LVM_GETITEMRECT, item, As<LPARAM>(&rect)))
            InvalidateRect(hwndChild, &rect, TRUE);
    }
    return item;
}

LRESULT ListViewCtrl::GetItemData(int item) const
{
    const CellItemX* row = RowCell(item);
    return row && (row->cell.mask & QCCIF_PARAM) ? row->cell.lParam : -1;
}

LRESULT ListViewCtrl::GetItemType(int item, int subItem)
{
    const CellItemX* cell = CellItem_GetNthA(RowCell(item), subItem);
    if (!cell || subItem < 0)
        return -1;
    ZO_ASSERT(cell->cell.mask & QCCIF_TYPE, "pCell->cell.mask & QCCIF_TYPE");
    return cell->cell.type;
}

// A negative item means the whole control. Nothing is repainted.
LRESULT ListViewCtrl::SetItemColour(int item, bool background, COLORREF colour)
{
    const UINT childGet = background ? LVM_GETTEXTBKCOLOR : LVM_GETTEXTCOLOR;
    const COLORREF child = SendToChild(childGet);
    if (item < 0) {
        SendToChild(background ? LVM_SETTEXTBKCOLOR : LVM_SETTEXTCOLOR, 0, colour);
        return child;
    }
    CellItemX* row = RowCell(item);
    if (!row)
        return -1;
    const UINT bit = background ? QCCIF_BKCLR : QCCIF_TEXTCLR;
    COLORREF& stored = background ? row->cell.clrBk : row->cell.clrText;
    const COLORREF previous = (row->cell.mask & bit) || IsValidColour(stored) ? stored : child;
    row->cell.mask |= bit;
    stored = colour;
    return previous;
}

LRESULT ListViewCtrl::GetItemColour(int item, bool background) const
{
    const COLORREF child = SendToChild(background ? LVM_GETTEXTBKCOLOR : LVM_GETTEXTCOLOR);
    if (item < 0)
        return child;
    const CellItemX* row = RowCell(item);
    if (!row)
        return -1;
    const UINT bit = background ? QCCIF_BKCLR : QCCIF_TEXTCLR;
    const COLORREF stored = background ? row->cell.clrBk : row->cell.clrText;
    return (row->cell.mask & bit) && IsValidColour(stored) ? stored : child;
}

LRESULT ListViewCtrl::GetItemRect(UINT message, int item, RECT* rect) const
{
    if (rect)
        rect->left = message == QCCM_GETITEMRECT ? LVIR_BOUNDS : message == QCCM_GETTEXTRECT ? LVIR_LABEL : LVIR_ICON;
    return SendToSelf(LVM_GETITEMRECT, item, As<LPARAM>(rect));
}
