// Where items and cells are, and scrolling them into view.
#include "list_box.h"

#include <galdry/list_box.h>

namespace {

void ScrollTo(const ListBoxCtrl& box, int position)
{
    box.SendToChild(WM_HSCROLL, MAKEWPARAM(SB_THUMBPOSITION, position));
}

void ShowColumn(const ListBoxCtrl& box, int item, int column, bool showLeft)
{
    const int position = box.HorizontalPosition();
    const int width = ClientRect(box.hwndChild).right;
    const Extent cell = box.CellExtent(item, column);
    if (cell.left >= position && cell.left < position + width &&
        (cell.left == position || cell.right < position + width))
        return;

    const auto widthOf = [&](int other) { return box.CellExtent(item, other, true).Width(); };
    int space = width - cell.Width();
    int first = column;
    if (showLeft && column > 0 && widthOf(column - 1) < space) {
        while (space > 0 && first > 0)
            space -= widthOf(--first);
        ++first;
    }
    ScrollTo(box, box.CellExtent(item, first).left);
}

// The same for LBS_MULTICOLUMN, where the list scrolls by columns of items.
void ShowItemColumn(const ListBoxCtrl& box, int item, int column, bool showLeft)
{
    const int width = ClientRect(box.hwndChild).right;
    const Extent cell = box.CellExtent(item, column);
    const int perColumn = ListBox_GetItemsPerColumn(box.hwndChild);
    if ((cell.left >= 0 && cell.left < width && cell.right < width) || perColumn < 1)
        return;

    const auto widthOf = [&](int other) { return box.CellExtent(other, column).Width(); };
    int first = item;
    if (int space = width - cell.Width(); showLeft && item >= perColumn && widthOf(item - perColumn) < space) {
        for (; first >= perColumn && widthOf(first - perColumn) < space; first -= perColumn)
            space -= widthOf(first - perColumn);
    }
    ScrollTo(box, first / perColumn);
}

void ShowRow(const ListBoxCtrl& box, int item)
{
    const int height = ClientRect(box.hwndChild).bottom;
    int bottom = box.ItemAt({0, height - 1});
    if (const RECT last = box.ItemRect(bottom); last.bottom > height && GetRectHeight(last) <= height)
        --bottom;
    if (item < box.SendToChild(LB_GETTOPINDEX) || item > bottom)
        box.SendToChild(LB_SETTOPINDEX, item);
}

} // namespace

SIZE ListBoxCtrl::ImageSize() const
{
    SIZE size{};
    ImageHolder_GetIconSize(hImages, &size);
    return size;
}

int ListBoxCtrl::ItemHeight() const
{
    if (!itemHeight)
        itemHeight = RowHeight(ImageSize().cy);
    return itemHeight;
}

// Empty when there is no such item.
RECT ListBoxCtrl::ItemRect(int item) const
{
    RECT rect{};
    SendToChild(LB_GETITEMRECT, item, As<LPARAM>(&rect));
    return rect;
}

LRESULT ListBoxCtrl::GetItemRect(UINT message, int item, RECT* rect) const
{
    const LRESULT result = rect ? SendToChild(LB_GETITEMRECT, item, As<LPARAM>(rect)) : LB_ERR;
    if (result != LB_ERR && message != QCCM_GETITEMRECT)
        (message == QCCM_GETTEXTRECT ? rect->left : rect->right) = rect->left + ImageSize().cx;
    return result;
}

// The nearest item, or -1 in an empty list. The system gives 16 bits of the index, and the top item has the rest.
int ListBoxCtrl::ItemAt(POINT point) const
{
    if (ItemCount() < 1)
        return -1;
    const int top = SendToChild(LB_GETTOPINDEX);
    return top + static_cast<SHORT>(SendToChild(LB_ITEMFROMPOINT, 0, MAKELPARAM(point.x, point.y)) - top);
}

// Measured from the left edge of column 0; with LBS_MULTICOLUMN, from that of the client area.
Extent ListBoxCtrl::CellExtent(int item, int column, bool afterImage) const
{
    ZO_ASSERT(IsColumn(column), "nCol<lpCtrl->nCols");

    Extent extent{};
    const RECT area = IsMultiColumn() ? ItemRect(item) : ClientRect(hwndChild);
    if (ColumnWidth(0) < 0)
        extent = {area.left, area.right};
    else if (GetColumnPositions(column, &extent))
        extent = {area.left + extent.left, area.left + extent.right};

    if (afterImage && column == 0 && bShowImages)
        extent.left += ImageSize().cx;
    return extent;
}

// A list without the scroll bar scrolls all the same, and then its items reach that much beyond the client area.
int ListBoxCtrl::HorizontalPosition() const
{
    if (IsMultiColumn())
        return 0;
    if (HasStyle(hwndChild, WS_HSCROLL))
        return GetScrollPos(hwndChild, SB_HORZ);
    return std::max<int>(ItemRect(SendToChild(LB_GETTOPINDEX)).right - ClientRect(hwndChild).right, 0);
}

LRESULT ListBoxCtrl::EnsureVisible(int item, int column, bool showLeft) const
{
    const bool exists = item >= 0 && item < ItemCount();
    if (IsMultiColumn()) {
        if (exists)
            ShowItemColumn(*this, item, IsColumn(column) ? column : 0, showLeft);
        return 1;
    }
    if (IsColumn(column))
        ShowColumn(*this, item, column, showLeft);
    if (exists)
        ShowRow(*this, item);
    return 1;
}

void ListBoxCtrl::InvalidateItem(int item) const
{
    if (IsWindowVisible(hwndChild)) {
        const RECT rect = ItemRect(item);
        InvalidateChild(&rect);
    }
}
