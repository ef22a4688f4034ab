// The columns: their number, the active one, their descriptions and their widths, which LB_SETTABSTOPS sets too.
#include "list_box.h"

// Whether the count changed.
bool ListBoxCtrl::ResizeColumns(UINT count, UINT allowed, int width)
{
    const ListChange change{rowIdentity, ChildChange::kColumns};
    if (count > nCols && (allowed & QLBCC_GROW)) {
        ColumnItemX* grown = ColumnArray_ReallocA(pColumns, nCols, count, width);
        if (!grown)
            return OutOfMemory(false);
        pColumns = grown;
    } else if (count < nCols && count > 0 && (allowed & QLBCC_SHRINK)) {
        for (UINT column = count; column < nCols; ++column)
            ColumnItem_ClearA(&pColumns[column], TRUE);
        if (nActiveCol >= static_cast<int>(count))
            nActiveCol = COLUMN_NULL;
    } else {
        return false;
    }
    nCols = count;
    InvalidateChild();
    return true;
}

LRESULT ListBoxCtrl::SetColumnCount(UINT count, UINT allowed)
{
    const UINT previous = nCols;
    if (ResizeColumns(count, allowed))
        UpdateHorizontalExtent();
    return count ? previous : -1;
}

LRESULT ListBoxCtrl::GetColumnCount(DWORD* reserved) const
{
    if (reserved)
        *reserved = 0;
    return nCols;
}

LRESULT ListBoxCtrl::SetActiveColumn(int column)
{
    if (column >= static_cast<int>(nCols) || IsMultiColumn())
        return -1;

    // A parent that objects may also have dropped the column that it goes back to.
    const int previous = ChangeActiveColumn(column);
    if (!IsColumn(ActiveColumn()))
        nActiveCol = COLUMN_NULL;
    return previous;
}

BOOL ListBoxCtrl::SetColumn(int column, const ColumnItemA* description)
{
    if (!IsColumn(column) || !description)
        return FALSE;

    const ColumnItemX source{.col = *description};
    ColumnItem_CopyA(&pColumns[column], &source, ~0u, COLUMNCOPY_SET, FALSE);
    if (source.col.mask & QCCCF_WIDTH)
        UpdateHorizontalExtent();
    if (source.col.mask & (QCCCF_FMT | QCCCF_WIDTH))
        Repaint();
    return TRUE;
}

BOOL ListBoxCtrl::GetColumn(int column, ColumnItemA* description) const
{
    if (!IsColumn(column) || !description)
        return FALSE;

    ColumnItemX answer{.col = *description};
    ColumnItem_CopyA(&answer, &pColumns[column], ~0u, COLUMNCOPY_GET, FALSE);
    *description = answer.col;
    return TRUE;
}

BOOL ListBoxCtrl::SetColumnWidth(int column, int width)
{
    const ColumnItemA description{.mask = QCCCF_WIDTH, .cx = width};
    return SetColumn(column, &description);
}

BOOL ListBoxCtrl::GetColumnPositions(int column, Extent* extent) const
{
    if (!IsColumn(column) || !extent)
        return FALSE;

    extent->left = 0;
    for (int before = 0; before < column; ++before)
        extent->left += ColumnWidth(before);
    extent->right = extent->left + ColumnWidth(column);
    return TRUE;
}

// A single width comes in `widths` itself, where the system list box would take its address.
BOOL ListBoxCtrl::SetTabStops(UINT count, LPARAM widths)
{
    const auto* given = As<const int*>(widths);
    if (count != 1 && !given)
        return FALSE;

    ResizeColumns(count, QLBCC_GROW);
    const bool alike = count < 2;
    for (UINT column = 0; column < (alike ? nCols : std::min(count, nCols)); ++column)
        pColumns[column].col.cx = count == 1 ? widths : given[alike ? 0 : column];

    UpdateHorizontalExtent();
    InvalidateRect(hwnd, nullptr, TRUE);
    return nCols == count;
}

void ListBoxCtrl::UpdateHorizontalExtent() const
{
    SendToChild(LB_SETHORIZONTALEXTENT, CellExtent(0, nCols - 1).right);
}
