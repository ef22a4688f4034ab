// Columns: the child keeps their titles, widths and alignment, the control the rest; rows gain and lose cells with
// them.
#define ZO_UNIT "ListView"

#include "list_view.h"

#include <galdry/controls.h>
#include <galdry/fonts.h>
#include <galdry/list_view.h>

#include <algorithm>

namespace {

// The members that only the control keeps.
constexpr UINT kStoredMembers =
    QCCCF_IMAGE | QCCCF_STATE | QCCCF_DATA1 | QCCCF_DATA2 | QCCCF_DATA3 | QCCCF_DATATYPE | QCCCF_COMPARE;

// Space before the image and again before the sort mark, while the padding below is added once for
// the title.
constexpr int kMargin = 6;
constexpr int kHeaderPadding = 14;

// A column's 1 is centred and 2 right-aligned, the reverse of LVCFMT_; the mapping is its own inverse.
constexpr int MapFormat(int format)
{
    // Index 1 gives LVCFMT_CENTER, which is 2, and index 2 gives LVCFMT_RIGHT, which is 1, so a
    // second pass restores the first value. Index 3 falls back to left, and bits outside the mask
    // are lost.
    constexpr int kMapped[] = {LVCFMT_LEFT, LVCFMT_CENTER, LVCFMT_RIGHT, LVCFMT_LEFT};
    return kMapped[format & kAlignmentMask];
}

template <class Char>
using ChildColumn = std::conditional_t<kIsWide<Char>, LVCOLUMNW, LVCOLUMNA>;

// The character type follows from the title pointer, so both column types share this code. Only
// members named in the mask are carried over. When GetColumn calls it, the title pointer is the
// caller's own buffer, into which the child then writes directly.
template <class Column, class Char = std::remove_pointer_t<decltype(Column::pszTitle)>>
ChildColumn<Char> ChildColumnFor(const Column& column)
{
    ChildColumn<Char> child{};
    if (column.mask & QCCCF_FMT) {
        child.mask |= LVCF_FMT;
        child.fmt = MapFormat(column.fmt);
    }
    if (column.mask & QCCCF_WIDTH) {
        child.mask |= LVCF_WIDTH;
        child.cx = column.cx;
    }
    if (column.mask & QCCCF_TITLE) {
        child.mask |= LVCF_TEXT;
        child.pszText = column.pszTitle;
        child.cchTextMax = column.cchTitleMax;
    }
    if (column.mask & QCCCF_SUBITEM) {
        child.mask |= LVCF_SUBITEM;
        child.iSubItem = column.nSubItem;
    }
    return child;
}

// Callers ask this before they turn to the child, so a refused description changes nothing.
template <class Column>
bool RefusesMask(const Column& column)
{
    if (!(column.mask & QCCCF_MASK))
        return false;
    Trace_PrintfA("QCCCF_MASK is not currently supported for columns in the \"%s\" class!\n", kClassName);
    ZO_FAIL("!(lpColumn->mask & QCCCF_MASK)");
    return true;
}

// Stores what only the control keeps; state bits are added, never removed.
template <class Column>
void StoreMembers(ColumnItemX& stored, const Column& given)
{
    // The given column may be the wide one. Copying its bytes works because both types have the
    // same size, and the title, whose characters differ, is not among the members stored.
    ColumnItemX source{};
    static_assert(sizeof given == sizeof source.col);
    memcpy(&source.col, &given, sizeof given);
    ColumnItem_CopyA(&stored, &source, kStoredMembers, COLUMNCOPY_SET, FALSE);
}

} // namespace

// One cell for each row that reaches column `column` - 1, chained, in `spare`; false, with none taken, when memory is
// short.
static bool TakeCells(ListViewCtrl& list, int column, CellItemX*& spare)
{
    // The cells are taken before any row is touched, so a shortage can still be undone.
    // InsertCells picks the rows by the same test, and the chain therefore has exactly one cell
    // for each of them as long as the rows stay unchanged in between.
    spare = nullptr;
    const int count = list.ItemCount();
    for (int item = 0; item < count; ++item) {
        if (!CellItem_GetNthA(list.RowCell(item), column - 1))
            continue;
        CellItemX* cell = CellItem_AllocA(&list.pcellFree, spare, -1, column);
        if (!cell) {
            // `spare` still holds the cells of the earlier rows; the failed request has not
            // replaced it.
            if (spare)
                CellItem_FreeChainA(list.hwnd, &list.pcellFree, -1, spare, nullptr);
            spare = nullptr;
            return false;
        }
        spare = cell;
    }
    return true;
}

// Every row that reaches column `column` - 1 gets an empty string cell for column `column` from `spare`.
static void InsertCells(ListViewCtrl& list, int column, CellItemX* spare)
{
    const int count = list.ItemCount();
    for (int item = 0; item < count && spare; ++item) {
        CellItemX* before = CellItem_GetNthA(list.RowCell(item), column - 1);
        if (!before)
            continue;
        // The cell leaves the spare chain before its link is overwritten by the row's.
        CellItemX* cell = std::exchange(spare, spare->next);
        cell->next = before->next;
        cell->cell.mask = QCCIF_TYPE;
        cell->cell.type = QCCIT_STRING;
        before->next = cell;
        int expected = column;
        // The cells behind the new one move up by one: with column 1 inserted into a row of cells
        // 0, 1 and 2, the old 1 and 2 become 2 and 3.
        for (CellItemX* after = cell->next; after; after = after->next, ++expected) {
            ZO_ASSERT(after->cell.nSubItem == expected, "pCell->cell.nSubItem == j - 1");
            after->cell.nSubItem = expected + 1;
        }
    }
}

// A cell is unlinked through the one before it, so the first cell of a row, which stands for the
// row itself, cannot be removed here. Rows that end before the column are left as they are.
static void RemoveCells(ListViewCtrl& list, int column)
{
    if (!ZO_ASSERT(column > 0, "iColumn>0"))
        return;
    const int count = list.ItemCount();
    for (int item = 0; item < count; ++item) {
        CellItemX* before = CellItem_GetNthA(list.RowCell(item), column - 1);
        if (!before || !before->next)
            continue;
        CellItemX* cell = std::exchange(before->next, before->next->next);
        // Cut off from the rest, so that freeing the chain takes this one cell and not those after
        // it.
        cell->next = nullptr;
        // An owner-drawn list tells the parent, which may destroy the control and every row with it.
        CellItem_FreeChainA(list.hwnd, &list.pcellFree, item, cell, NotifyDeleteItem);
        if (!list.Alive())
            return;
        // Removing column 1 from cells 0 to 3 leaves 0, 2 and 3, and the last two are renumbered 1
        // and 2.
        int expected = column + 1;
        for (CellItemX* after = before->next; after; after = after->next, ++expected) {
            ZO_ASSERT(after->cell.nSubItem == expected, "pCell->cell.nSubItem == j+1");
            after->cell.nSubItem = expected - 1;
        }
    }
}

// Makes room for the column that the child has inserted at `index`, with a cell in every row, or none at all: FALSE,
// with the child's column gone, when memory is short.
static bool AddColumnSlot(ListViewCtrl& list, int index)
{
    list.HookHeader();
    if (!list.Alive())
        return false;
    // The slot cannot lie past the end of the array. Rows have no cell before their first, so a
    // column inserted at 0 gets its new cells at 1, although its description goes to slot 0.
    const int slot = std::min<int>(index, list.nCols);
    const int column = slot == 0 ? 1 : slot;
    CellItemX* spare = nullptr;
    ColumnItemX* grown = nullptr;
    if (TakeCells(list, column, spare)) {
        // The old array remains the list's until the larger one is there; on failure it stays in
        // use unchanged.
        grown = ColumnArray_ReallocA(list.pColumns, list.nCols, list.nCols + 1, -1);
        if (!grown && spare)
            CellItem_FreeChainA(list.hwnd, &list.pcellFree, -1, spare, nullptr);
    }
    if (!grown) {
        // The child has inserted its column already, so it must delete it again or the two would
        // count differently.
        list.SendToChild(LVM_DELETECOLUMN, index);
        list.OutOfMemory(0);
        return false;
    }
    list.pColumns = grown;
    // nCols still holds the old count here. The ranges overlap, so the move runs from the end:
    // with three columns and slot 1, entry 2 goes to 3 first and then 1 to 2.
    std::move_backward(grown + slot, grown + list.nCols, grown + list.nCols + 1);
    // The mask is left empty, so GetColumn answers with its defaults until members are stored.
    grown[slot] = {.col = {.cx = -1, .image = QCCIV_NO_IMAGE}};
    const ListChange change{list.rowIdentity, ChildChange::kColumns};
    ++list.nCols;
    InsertCells(list, column, spare);
    list.RestoreHeaderFormat(slot);
    return true;
}

template <class Column>
int ListViewCtrl::InsertColumn(int index, const Column* column)
{
    if (!column || RefusesMask(*column))
        return -1;
    auto child = ChildColumnFor(*column);
    constexpr bool wide = std::is_same_v<Column, ColumnItemW>;
    // The index that the child returns is the one that counts from here on, as it may differ from
    // the one asked for. Nothing of the control's own has changed if the child refuses.
    const int inserted = SendToChild(wide ? LVM_INSERTCOLUMNW : LVM_INSERTCOLUMNA, index, As<LPARAM>(&child));
    if (inserted < 0 || !AddColumnSlot(*this, inserted))
        return -1;
    // Stored only now, because the slot did not exist before AddColumnSlot succeeded.
    StoreMembers(pColumns[inserted], *column);
    return inserted;
}

// The template's body is in this source file alone, so both forms are instantiated here for
// callers elsewhere.
template int ListViewCtrl::InsertColumn(int, const ColumnItemA*);
template int ListViewCtrl::InsertColumn(int, const ColumnItemW*);

// A system description has none of the members that the control keeps, so the new slot stays at
// its defaults.
int ListViewCtrl::InsertSystemColumn(int index, const LVCOLUMNA* column)
{
    const int inserted = SendToChild(LVM_INSERTCOLUMNA, index, As<LPARAM>(column));
    return inserted >= 0 && AddColumnSlot(*this, inserted) ? inserted : -1;
}

LRESULT ListViewCtrl::GetColumnCount(DWORD* reserved) const
{
    if (reserved)
        *reserved = 0;
    return nCols;
}

LRESULT ListViewCtrl::SetSystemColumn(int column, LPARAM description)
{
    const LRESULT answer = SendToChild(LVM_SETCOLUMNA, column, description);
    // Harmless for a column that the child does not have: its description cannot be read, and the
    // header is left alone.
    RestoreHeaderFormat(column);
    return answer;
}

// The child drops the owner drawing of a header item, and with a title alone its alignment too.
void ListViewCtrl::RestoreHeaderFormat(int column) const
{
    LVCOLUMNA child{.mask = LVCF_FMT};
    if (!hwndHeader || !SendToChild(LVM_GETCOLUMNA, column, As<LPARAM>(&child)))
        return;
    // The alignment bits of LVCFMT_ and HDF_ have the same values, so those of the child's column
    // go into the header's format without mapping. A negative format means that the header item
    // could not be read.
    const int format = Header_GetFmt(hwndHeader, column);
    if (format >= 0)
        Header_SetFmt(hwndHeader, column, (format & ~HDF_JUSTIFYMASK) | (child.fmt & HDF_JUSTIFYMASK) | HDF_OWNERDRAW);
}

BOOL ListViewCtrl::SetColumn(int column, const ColumnItemA* description)
{
    if (!description || RefusesMask(*description))
        return FALSE;
    auto child = ChildColumnFor(*description);
    // The child decides first. If it refuses, the stored members stay as they were, so the two
    // halves of a column do not drift apart.
    const BOOL answer = SendToChild(LVM_SETCOLUMNA, column, As<LPARAM>(&child));
    if (!answer)
        return FALSE;
    HookHeader();
    if (!Alive())
        return answer;
    RestoreHeaderFormat(column);
    if (ZO_ASSERT(IsColumn(column), "(UINT)iColumn<pCtrl->nCols"))
        StoreMembers(pColumns[column], *description);
    return answer;
}

// The answer is put together from two sources: title, format, width and subitem from the child,
// the rest from the stored column. A stored member that was asked for but never set gets a fixed
// default, so the caller does not read its own old content back.
template <class Column>
BOOL ListViewCtrl::GetColumn(int column, Column* description) const
{
    if (!description || RefusesMask(*description))
        return FALSE;
    auto child = ChildColumnFor(*description);
    constexpr bool wide = std::is_same_v<Column, ColumnItemW>;
    const BOOL answer = SendToChild(wide ? LVM_GETCOLUMNW : LVM_GETCOLUMNA, column, As<LPARAM>(&child));
    if (!answer || !ZO_ASSERT(IsColumn(column), "(UINT)iColumn<pCtrl->nCols"))
        return answer;

    const ColumnItemA& stored = pColumns[column].col;
    const UINT asked = description->mask;
    const auto has = [&](UINT bit) { return (stored.mask & bit) != 0; };
    if (asked & QCCCF_FMT)
        description->fmt = MapFormat(child.fmt);
    if (asked & QCCCF_WIDTH)
        description->cx = child.cx;
    if (asked & QCCCF_SUBITEM)
        description->nSubItem = child.iSubItem;
    if (asked & QCCCF_IMAGE)
        description->image = has(QCCCF_IMAGE) ? stored.image : QCCIV_NO_IMAGE;
    // A bit has to be set, known and asked for: a state of 2 with a state mask of 3, asked for 6,
    // gives 2, while bit 4 reads as 0 because it was never stored.
    if (asked & QCCCF_STATE)
        description->state = has(QCCCF_STATE) ? stored.state & stored.stateMask & description->stateMask : 0;
    if (asked & QCCCF_DATA1)
        description->dwData1 = has(QCCCF_DATA1) ? stored.dwData1 : 0;
    if (asked & QCCCF_DATA2)
        description->dwData2 = has(QCCCF_DATA2) ? stored.dwData2 : CLR_INVALID;
    if (asked & QCCCF_DATA3)
        description->dwData3 = has(QCCCF_DATA3) ? stored.dwData3 : CLR_INVALID;
    if (asked & QCCCF_DATATYPE)
        description->nDataType = has(QCCCF_DATATYPE) ? stored.nDataType : 0;
    if (asked & QCCCF_COMPARE)
        description->pfnCompare =
            has(QCCCF_COMPARE) ? As<decltype(description->pfnCompare)>(stored.pfnCompare) : nullptr;
    return answer;
}

template BOOL ListViewCtrl::GetColumn(int, ColumnItemA*) const;
template BOOL ListViewCtrl::GetColumn(int, ColumnItemW*) const;

// Changes the bits in `mask` alone and returns what they were. With state 1, mask 3 and values 2,
// the state becomes 2 and the answer is 1; bits of `values` outside the mask are ignored.
LRESULT ListViewCtrl::SetColumnState(int column, UINT mask, UINT values)
{
    if (!IsColumn(column))
        return 0;
    ColumnItemA& stored = pColumns[column].col;
    const UINT old = GetColumnState(column, mask);
    // Until the mask bit is set, the two members hold nothing meaningful, and they are cleared so
    // that leftovers do not become state.
    if (!(stored.mask & QCCCF_STATE))
        stored.state = stored.stateMask = 0;
    stored.mask |= QCCCF_STATE;
    stored.stateMask |= mask;
    stored.state = (stored.state & ~mask) | (values & mask);
    return old;
}

// An unknown column and a column without stored state both read as 0, so a caller cannot tell them
// apart.
LRESULT ListViewCtrl::GetColumnState(int column, UINT mask) const
{
    if (!IsColumn(column) || !(pColumns[column].col.mask & QCCCF_STATE))
        return 0;
    const ColumnItemA& stored = pColumns[column].col;
    return stored.state & stored.stateMask & mask;
}

// The edges are measured from the start of the row and take no account of scrolling. Widths of 50,
// 80 and 30 give 50 and 130 for column 1.
BOOL ListViewCtrl::GetColumnPositions(int column, int* edges) const
{
    if (!edges || !IsColumn(column))
        return FALSE;
    int left = 0;
    for (int before = 0; before < column; ++before)
        left += SendToChild(LVM_GETCOLUMNWIDTH, before);
    edges[0] = left;
    edges[1] = left + SendToChild(LVM_GETCOLUMNWIDTH, column);
    return TRUE;
}

// Where a column's text begins: in column 0, after the images.
int ListViewCtrl::ColumnLeft(int column, bool textStart) const
{
    // The edges start at 0, which is also the result for an unknown column, since
    // GetColumnPositions then leaves them alone.
    int edges[2] = {};
    GetColumnPositions(column, edges);
    if (!textStart || column != 0)
        return edges[0];
    int left = edges[0];
    const struct {
        bool hidden;
        HIMAGELIST list;
    } lists[] = {{Flag(QLVF_HIDEITEMIMAGES), ItemImages()},
                 {Flag(QLVF_HIDESTATEIMAGES), As<HIMAGELIST>(SendToChild(LVM_GETIMAGELIST, LVSIL_STATE))}};
    // With item and state images 16 wide each, the text of column 0 begins 32 to the right of its
    // edge. A list that is hidden, absent or without a readable size adds nothing.
    for (const auto& [hidden, list] : lists) {
        int cx = 0, cy = 0;
        if (!hidden && list && ImageList_GetIconSize(list, &cx, &cy))
            left += cx;
    }
    return left;
}

LRESULT ListViewCtrl::SetActiveColumn(int column) { return IsColumn(column) ? ChangeActiveColumn(column) : -1; }

LRESULT ListViewCtrl::DeleteColumn(int column)
{
    const LRESULT answer = SendToChild(LVM_DELETECOLUMN, column);
    // A column that the child did not delete keeps its description and its cells.
    if (!answer || !IsColumn(column))
        return answer;
    HookHeader();
    if (!Alive())
        return answer;
    // An owner-drawn list tells the parent of every cell that goes.
    const RowsInHand inHand{*this};
    const ListChange change{rowIdentity, ChildChange::kColumns};
    // The entry is cleared before the later ones move over it. Of four columns with 1 deleted,
    // entries 2 and 3 move to 1 and 2; nCols must still be the old count for this.
    ColumnItem_ClearA(&pColumns[column], TRUE);
    std::move(pColumns + column + 1, pColumns + nCols, pColumns + column);
    // The first cell of a row cannot be unlinked, so when column 0 goes the rows give up their
    // last column's cell instead. With a single column no cell goes at all.
    if (column > 0)
        RemoveCells(*this, column);
    else if (nCols > 1)
        RemoveCells(*this, nCols - 1);
    --nCols;
    return answer;
}

// Columns before the wanted one stay in view, as many as fit, when `keepEarlier` is set.
LRESULT ListViewCtrl::EnsureVisible(int item, int column, bool keepEarlier) const
{
    const LRESULT answer = SendToChild(LVM_ENSUREVISIBLE, item, TRUE);
    // Bringing the row into view may reach the parent, hence the check. Scrolling across makes
    // sense only in the report view, the one with columns.
    if (!answer || !Alive() || !(GetStyle(hwnd) & LVS_REPORT) || !IsColumn(column))
        return answer;

    const int scroll = GetScrollPos(hwndChild, SB_HORZ);
    const int width = GetRectWidth(ClientRect(hwndChild));
    int edges[2] = {};
    GetColumnPositions(column, edges);
    const auto [left, right] = edges;
    // A column at the left edge counts as visible even if it is too wide for the window. Otherwise
    // it must end before the right edge: in a window 200 wide, unscrolled, a column from 150 to
    // 200 still leads to a scroll.
    if (left == scroll || (left > scroll && right < scroll + width))
        return answer;

    int target = column == 0 ? 0 : left;
    if (keepEarlier && column > 0) {
        // Room is what the wanted column leaves free. In a window 300 wide, a column from 400 to
        // 500 leaves 200: a neighbour of 120 fits and leaves 80, the next of 100 does not, and the
        // target is 280.
        int room = width - (right - left);
        for (int before = column - 1; before >= 0; --before) {
            const int cx = SendToChild(LVM_GETCOLUMNWIDTH, before);
            if (cx > room)
                break;
            room -= cx;
            target = ColumnLeft(before, false);
        }
    }
    // LVM_SCROLL takes a distance and not a position, so the present position is subtracted; a
    // negative result scrolls back.
    SendToChild(LVM_SCROLL, target - scroll, 0);
    return answer;
}

// What a header needs for its title, image and sort mark.
LRESULT ListViewCtrl::HeaderWidth(int column) const
{
    ZO_ASSERT(ItemCount() == 0, "ListView_GetItemCount(hwnd) == 0");
    if (!hwndHeader || !IsColumn(column))
        return 0;
    // Empty from the start, so a title that cannot be read measures as nothing and the padding
    // remains.
    char title[kTextBufferSize] = "";
    HDITEMA item{.mask = HDI_TEXT, .pszText = title, .cchTextMax = sizeof title};
    SendMessageA(hwndHeader, HDM_GETITEMA, column, As<LPARAM>(&item));
    SIZE extent{};
    GetTextExtentInWindowA(hwndHeader, title, rt::Length(title), &extent);

    // A title 40 wide with an image of 16 and a sort mark of 8 needs 40 + 14, then 6 + 16 and 6 +
    // 8, which is 90.
    int width = extent.cx + kHeaderPadding;
    int cx = 0, cy = 0;
    if ((pColumns[column].col.mask & QCCCF_IMAGE) && hilColumn &&
        ZO_ASSERT(ImageList_GetIconSize(hilColumn, &cx, &cy),
                  "ImageList_GetIconSize(pCtrl->hilColumn, &cxImg, &cyImg)"))
        width += kMargin + cx;
    int mark = 0;
    if (const_cast<ListViewCtrl*>(this)->SortMark(pColumns[column].nSortDir, &mark))
        width += kMargin + mark;
    return width;
}

// Works in two passes so that the widths change only if all columns fit. In a client area 300
// wide, columns of 100 and 120 with 10 extra need 240 and are set to 110 and 130; with 50 extra
// they need 320, and the answer is 0 with nothing changed.
LRESULT ListViewCtrl::AutoSizeColumns(bool allItems, int extra) const
{
    const UINT measure = allItems ? 0 : ZOLVMCWF_VISIBLEONLY;
    int total = 0;
    // Measuring reads the callback texts from the parent.
    for (UINT column = 0; column < nCols && Alive(); ++column)
        total += ListView_MaxColumnWidth(hwndChild, column, measure) + extra;
    if (!Alive() || total > GetRectWidth(ClientRect(hwndChild)))
        return 0;
    // Each width is measured anew, which may ask the parent again, so this loop too stops when the
    // control is gone.
    for (UINT column = 0; column < nCols && Alive(); ++column)
        SendToChild(LVM_SETCOLUMNWIDTH, column, ListView_MaxColumnWidth(hwndChild, column, measure) + extra);
    return 1;
}
