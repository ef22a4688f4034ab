// Searching the rows: QLVM_FINDITEM on the active column, and LVM_FINDITEMA, whose LVFI_PARAM means the caller's data.
#define ZO_UNIT "ListView"

#include "list_view.h"

#include <galdry/list_view.h>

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
    if (StartsAtItem(*search, kClassName)) {
        start = search->iStart < 0 ? FocusedItem() : search->iStart;
    } else if (search->flags & QCCFI_POSITION) {
        step = SearchDirection(search->vkDir, kClassName);
        if (!step)
            return -1;
        start = static_cast<SHORT>(LOWORD(ListView_ItemFromPoint(hwndChild, search->pt.x, search->pt.y))) + step;
    }
    const bool wrap = search->flags & QCCFI_WRAP;
    if (!wrap && step > 0 && start < 0)
        start = 0;

    const bool byText = (search->flags & QCCFI_VALUE) && search->nType == QCCIT_STRING;
    const int wantedLength = byText && search->pszVal ? rt::Length(search->pszVal) : 0;
    const int size = std::max(wantedLength + 2, kTextBufferSize);
    DebugBlock<char> text{byText ? ZO_ALLOC_ARRAY(char, size) : nullptr};
    if (byText && !text)
        return OutOfMemory(-1);

    const bool parentDecides = (styleCtrl & kSortStyles) && (search->flags & QCCFI_PARAM);
    const auto matches = [&](int item) {
        const CellItemX* stored = CellItem_GetNthA(RowCell(item), nActiveCol);
        if (!stored)
            return false;
        const CellItemA& cell = stored->cell;
        if (parentDecides)
            return CompareByParent(ODT_LISTVIEW, -1, search->lParam, item, ParamOf(cell)) == 0;
        if ((search->flags & QCCFI_PARAM) && ParamOf(cell) != search->lParam)
            return false;
        if ((search->flags & QCCFI_IMAGE) && ListView_GetItemImage(hwndChild, item) != search->image)
            return false;
        if (!(search->flags & QCCFI_VALUE))
            return true;
        if (!byText)
            return (cell.type & kCellTypeMask) != QCCIT_OWNERDRAW && HoldsValue(cell, *search);
        if (!search->pszVal || CellText(item, cell, text, size) < 0)
            return false;
        const bool partial = search->flags & QCCFI_PARTIAL;
        return SameText(text, search->pszVal, partial ? wantedLength : -1, search->flags & QCCFI_IGNORECASE);
    };
    return FindFirstItem(start, step, count, wrap, matches);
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
