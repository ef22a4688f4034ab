// Sorting: by a column when its header is clicked or the menu says so, and by the application's comparison.
#define ZO_UNIT "ListView"

#include "list_view.h"

#include <incpriv/allocation.h>

#include <algorithm>

namespace {

// The texts of a column's string cells, read once before a sort. A row finds its own by the index that it had when
// the sort began, which its first cell keeps meanwhile in the control's own word.
class SortTexts {
public:
    // False when memory is short, or when the parent has destroyed the control meanwhile.
    bool Read(ListViewCtrl& list, int column)
    {
        const int count = list.ItemCount();
        offsets.Reset(ZO_ALLOC_ARRAY(int, count));
        if (!offsets)
            return false;
        for (int item = 0; item < count; ++item) {
            CellItemX* row = list.RowCell(item);
            const CellItemX* cell = CellItem_GetNthA(row, column);
            offsets[item] = -1;
            if (!row)
                continue;
            row->_uStateFlags = item;
            if (!cell || !(cell->cell.mask & QCCIF_TYPE) || cell->cell.type != QCCIT_STRING)
                continue;
            char text[kCompareTextSize];
            LVITEMA request{
                .mask = LVIF_TEXT, .iItem = item, .iSubItem = column, .pszText = text, .cchTextMax = sizeof text};
            if (!list.GetSystemItem(&request))
                text[0] = 0;
            // A callback text comes from the parent, which may destroy the control.
            if (!list.Alive())
                return false;
            const int length = rt::Length(text) + 1;
            if (!Reserve(length))
                return false;
            offsets[item] = used;
            std::copy_n(text, length, characters.Get() + used);
            used += length;
        }
        return true;
    }

    // NULL when the row's cell is no string.
    LPCSTR Of(const CellItemX* row) const
    {
        const int offset = offsets[row->_uStateFlags];
        return offset >= 0 ? characters.Get() + offset : nullptr;
    }

private:
    // The store doubles, or grows to this many characters beyond what it needs, whichever is more.
    static constexpr int kLeastGrowth = 4096;

    bool Reserve(int length)
    {
        if (used + length <= room)
            return true;
        const int wanted = std::max(room * 2, used + length + kLeastGrowth);
        auto* grown = static_cast<char*>(ZO_REALLOC(characters.Get(), wanted));
        if (!grown)
            return false;
        characters.Release();
        characters.Reset(grown);
        room = wanted;
        return true;
    }

    DebugBlock<int> offsets;
    DebugBlock<char> characters;
    int used = 0;
    int room = 0;
};

// The cursor that a long sort shows, made current again from inside the comparison: the child's own handling of the
// cursor would replace it. Asking for the focus and setting the cursor cost a call to the system each, so the record
// holds a cursor only while the child has the focus, and it is set again every so many comparisons.
void KeepCursor(SortRecord& sort)
{
    constexpr int kCursorInterval = 64;
    if (sort.cursor && sort.comparisons++ % kCursorInterval == 0)
        SetCursor(sort.cursor);
}

HCURSOR CursorToKeep(bool wait, HWND child) { return wait && GetFocus() == child ? GetCursor() : nullptr; }

bool IsOwnRecord(const SortRecord& sort)
{
    return ZO_ASSERT(sort.record && sort.record->hwnd == sort.control, "pSort->pCtrl->_hwndCtrl == pSort->hwndCtrl");
}

int CALLBACK CompareByCaller(LPARAM first, LPARAM second, LPARAM record)
{
    auto& sort = *As<SortRecord*>(record);
    IsOwnRecord(sort);
    if (!sort.record->Alive())
        return 0;
    const auto* a = As<CellItemX*>(first);
    const auto* b = As<CellItemX*>(second);
    AssertValidCell(a);
    AssertValidCell(b);
    KeepCursor(sort);
    return sort.compare(a->cell.lParam, b->cell.lParam, sort.lParamSort);
}

int CALLBACK CompareRows(LPARAM first, LPARAM second, LPARAM record)
{
    auto& sort = *As<SortRecord*>(record);
    IsOwnRecord(sort);
    // The parent that decides an order may destroy the control: what is left of the sort changes nothing.
    if (!sort.record->Alive())
        return 0;
    CellItemX* const rows[] = {As<CellItemX*>(first), As<CellItemX*>(second)};
    const CellItemX* a = CellItem_GetNthA(rows[0], sort.column);
    const CellItemX* b = CellItem_GetNthA(rows[1], sort.column);
    KeepCursor(sort);

    const ListViewCtrl& list = *sort.record;
    const ColumnItemX& column = list.pColumns[sort.column];
    int order = 0;
    if (const auto presence = ComparePresence(a, b)) {
        order = *presence;
    } else {
        // The child keeps the texts of string cells: the copies get them.
        CellItemA copies[] = {a->cell, b->cell};
        const auto* texts = static_cast<const SortTexts*>(sort.texts);
        for (int i = 0; i < 2; ++i) {
            if ((copies[i].mask & QCCIF_TYPE) && copies[i].type == QCCIT_STRING)
                copies[i].pszVal = const_cast<LPSTR>(texts->Of(rows[i]));
        }
        const bool own = (column.col.mask & QCCCF_COMPARE) && column.col.pfnCompare;
        order = own ? CallCompare(column.col.pfnCompare, list.hwnd, copies[0], copies[1])
                    : list.CompareCells(copies[0], copies[1], sort.column, &sort);
    }
    return InDirection(order, sort.direction);
}

} // namespace

// The child's sort does not survive a change to its items: the comparisons hold the rows.
LRESULT ListViewCtrl::SortInChild(SortRecord& sort, PFNLVCOMPARE compare)
{
    const RowsInHand inHand{*this};
    return SendToChild(LVM_SORTITEMS, As<WPARAM>(&sort), As<LPARAM>(compare));
}

LRESULT ListViewCtrl::SortItems(LPARAM lParamSort, PFNLVCOMPARE compare)
{
    const bool wait = ItemCount() > kQuickSortRows;
    const WaitCursor cursor{wait};
    SortRecord sort{hwnd,    this, hwndChild, lParamSort, ViewKind(), compare, -1, 1, CursorToKeep(wait, hwndChild),
                    nullptr, 0};
    const LRESULT answer = compare ? SortInChild(sort, CompareByCaller) : 0;
    if (Alive())
        UpdateSortMarks(-1, true, 0);
    return answer;
}

// Each sort of a column goes the other way from the one before; the first is ascending. The texts read before the
// comparisons and the comparisons themselves keep the rows in hand; a sort asked for meanwhile is refused.
LRESULT ListViewCtrl::SortByColumn(int column)
{
    if (rowsInHand > 0 || movesInHand > 0 || !IsColumn(column) || !Flag(QLVF_HEADERSORT) ||
        HasColumnState(pColumns[column], QCCCS_NOSORT))
        return 0;
    if (hwndEditCell)
        EndEdit();
    if (!Alive() || !IsColumn(column))
        return 0;
    const RowsInHand inHand{*this};

    const bool wait = ItemCount() > kQuickSortRows;
    const WaitCursor cursor{wait};
    bBusy = wait;
    int& direction = pColumns[column].nSortDir;
    direction = direction <= 0 ? 1 : -1;
    UpdateSortMarks(column, true, 0);

    SortTexts texts;
    if (!texts.Read(*this, column)) {
        bBusy = false;
        return OutOfMemory(0);
    }
    SortRecord sort{hwnd,   this, hwndChild, 0, ViewKind(), nullptr, column, direction, CursorToKeep(wait, hwndChild),
                    &texts, 0};
    SortInChild(sort, CompareRows);
    bBusy = false;
    UpdateSortMarks(column, false, 0);
    return 1;
}

void ListViewCtrl::UpdateSortMarks(int column, bool all, UINT message)
{
    ZO_ASSERT(column < static_cast<int>(nCols), "nCol < (int)pCtrl->nCols");
    // A header item that the parent draws may be the end of the control.
    const auto repaint = [&](int index) {
        RECT rect{};
        if (hwndHeader && Alive() && SendMessageA(hwndHeader, HDM_GETITEMRECT, index, As<LPARAM>(&rect)))
            InvalidateAndUpdate(hwndHeader, &rect);
    };
    if (!all) {
        if (column >= 0)
            repaint(column);
        return;
    }
    const bool keep = (message == LVM_INSERTITEMA || message == LVM_DELETEITEM || message == LVM_INSERTITEMW) &&
                      !Flag(QLVF_UNMARKONCHANGE);
    for (int index = 0; index < static_cast<int>(nCols); ++index) {
        if (index == column || pColumns[index].nSortDir == 0)
            continue;
        if (!keep)
            pColumns[index].nSortDir = 0;
        repaint(index);
    }
}

LRESULT ListViewCtrl::OnColumnClick(const NMLISTVIEW& block) { return SortByColumn(block.iSubItem); }
