// Searching the rows: QLVM_FINDITEM on the active column, and LVM_FINDITEMA, whose LVFI_PARAM means the caller's data.
#define ZO_UNIT "ListView"

#include "list_view.h"

#include <galdry/list_view.h>
#include <incpriv/allocation.h>

#include <algorithm>

namespace {

// Whether the first `count` characters agree; with `count` -1 the whole texts must.
bool SameText(LPCSTR cell, LPCSTR wanted, int count, bool ignoreCase)
{
    for (int i = 0; count < 0 || i < count; ++i) {
        const char a = ignoreCase ? FoldCase(cell[i]) : cell[i];
        const char b = ignoreCase ? FoldCase(wanted[i]) : wanted[i];
        if (a != b)
            return false;
        if (!a)
            return true;
    }
    return true;
}

// What one QLVM_FINDITEM looks for in the active column, and the buffer that it reads the cells' texts into.
class ItemSearch {
public:
    ItemSearch(const ListViewCtrl& list, const FindInfo& search)
        : list{list}, search{search}, byText{(search.flags & QCCFI_VALUE) && search.nType == QCCIT_STRING},
          wantedLength{byText && search.pszVal ? rt::Length(search.pszVal) : 0}, size{std::max(wantedLength + 2,
                                                                                               kTextBufferSize)},
          text{byText ? ZO_ALLOC_ARRAY(char, size) : nullptr}, parentDecides{(list.styleCtrl & kSortStyles) &&
                                                                             (search.flags & QCCFI_PARAM)}
    {}

    // False when memory is short.
    bool Ready() const { return !byText || text; }

    bool Matches(int item) const
    {
        const CellItemX* stored = CellItem_GetNthA(list.RowCell(item), list.nActiveCol);
        if (!stored)
            return false;
        const CellItemA& cell = stored->cell;
        if (parentDecides)
            return list.CompareByParent(ODT_LISTVIEW, -1, search.lParam, item, ParamOf(cell)) == 0;
        if ((search.flags & QCCFI_PARAM) && ParamOf(cell) != search.lParam)
            return false;
        if ((search.flags & QCCFI_IMAGE) && ListView_GetItemImage(list.hwndChild, item) != search.image)
            return false;
        if (!(search.flags & QCCFI_VALUE))
            return true;
        if (!byText)
            return (cell.type & kCellTypeMask) != QCCIT_OWNERDRAW && HoldsValue(cell, search);
        return MatchesText(item, cell);
    }

private:
    bool MatchesText(int item, const CellItemA& cell) const
    {
        if (!search.pszVal || list.CellText(item, cell, text, size) < 0)
            return false;
        const bool partial = search.flags & QCCFI_PARTIAL;
        return SameText(text, search.pszVal, partial ? wantedLength : -1, search.flags & QCCFI_IGNORECASE);
    }

    const ListViewCtrl& list;
    const FindInfo& search;
    const bool byText;
    const int wantedLength;
    const int size;
    const DebugBlock<char> text;
    const bool parentDecides;
};

} // namespace

int ListViewCtrl::FindItem(FindInfo* search)
{
    const RowsInHand inHand{*this};
    Trace_PrintfA("FindItem needs implementing using LVM_FINDITEM");
    if (!search) {
        Trace_PrintfA("%s: null pointer passed in QLVM_FINDITEM lParam\n", kClassName);
        return -1;
    }
    const int type = search->nType & kCellTypeMask;
    if ((search->flags & QCCFI_VALUE) && !IsValueType(type) && type != QCCIT_OWNERDRAW) {
        Trace_PrintfA("%s: Invalid nType value passed in FindInfo structure!\n", kClassName);
        ZO_FAIL("0");
        return -1;
    }
    const int count = ItemCount();
    if (count == 0)
        return -1;
    int start = 0, step = 1;
    if (!FindStart(*search, start, step))
        return -1;
    const ItemSearch matching{*this, *search};
    if (!matching.Ready())
        return OutOfMemory(-1);
    return FindFirstItem(start, step, count, search->flags & QCCFI_WRAP,
                         [&](int item) { return matching.Matches(item); });
}

// From the item asked for or the focused one, going forward; or from beside the item at a point, in the direction of a
// key. False for a key without a direction.
bool ListViewCtrl::FindStart(FindInfo& search, int& start, int& step) const
{
    if (StartsAtItem(search, kClassName)) {
        start = search.iStart < 0 ? FocusedItem() : search.iStart;
    } else if (search.flags & QCCFI_POSITION) {
        step = SearchDirection(search.vkDir, kClassName);
        if (!step)
            return false;
        start = static_cast<SHORT>(LOWORD(ListView_ItemFromPoint(hwndChild, search.pt.x, search.pt.y))) + step;
    }
    if (!(search.flags & QCCFI_WRAP) && step > 0 && start < 0)
        start = 0;
    return true;
}

// The caller's data is compared with the cells' lParam, since the child's own are the rows.
int ListViewCtrl::FindSystemItem(int start, const LVFINDINFOA* search) const
{
    start = std::max(start, -1);
    if (!search)
        return -1;
    // No item lies after the largest index.
    if (search->flags == 0)
        return start < INT_MAX ? start + 1 : -1;
    if (!(search->flags & LVFI_PARAM))
        return SendToChild(LVM_FINDITEMA, start, As<LPARAM>(search));

    const int count = ItemCount();
    if (search->flags == LVFI_PARAM && start >= count - 1)
        return -1;
    const auto wanted = [&](int item) {
        const CellItemX* row = RowCell(item);
        return row && ParamOf(row->cell) == search->lParam;
    };
    if (search->flags == LVFI_PARAM) {
        for (int item = start + 1; item < count; ++item) {
            if (wanted(item))
                return item;
        }
        return -1;
    }

    const RowsInHand inHand{*this};
    LVFINDINFOA copy = *search;
    copy.flags &= ~LVFI_PARAM;
    // With LVFI_WRAP the child goes round the list: the search ends when it comes back to an item it has seen.
    int first = -1;
    for (int after = start;;) {
        // The child may ask the parent for callback texts, and the parent may destroy the control.
        const int found = SendToChild(LVM_FINDITEMA, after, As<LPARAM>(&copy));
        if (found < 0 || found == first || !Alive())
            return -1;
        if (wanted(found))
            return found;
        if (first < 0)
            first = found;
        after = found;
    }
}
