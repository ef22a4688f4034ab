// Searching the active column, and selecting an item by typing the beginning of its text.
#include "list_box.h"

#include <galdry/list_box.h>

namespace {

struct Walk {
    int start;
    int step; // 0 when the search is not valid
};

Walk WalkFor(const ListBoxCtrl& box, FindInfo& search)
{
    if (StartsAtItem(search, WC_ZOLISTBOXA))
        return {search.iStart < 0 ? box.CaretItem() : search.iStart, 1};
    if (!(search.flags & QCCFI_POSITION))
        return {0, 1};

    int step = SearchDirection(search.vkDir, WC_ZOLISTBOXA);
    if (box.IsMultiColumn() && (search.vkDir == VK_LEFT || search.vkDir == VK_RIGHT))
        step *= std::max(ListBox_GetItemsPerColumn(box.hwndChild), 1);
    return {box.ItemAt(search.pt) + step, step};
}

bool HoldsText(const ListBoxCtrl& box, int item, const CellItemA& cell, const FindInfo& search)
{
    if (!search.pszVal)
        return false;
    const CellText text = box.TextOf(item, cell);
    if (!(search.flags & QCCFI_PARTIAL))
        return text && box.CompareTexts(text.Get(), search.pszVal) == 0;

    // As lstrcmp and lstrcmpi compare, for a beginning that is not terminated.
    const int length = rt::Length(search.pszVal);
    return text.length >= length && CompareStringA(GetThreadLocale(), box.bIgnoreCase ? NORM_IGNORECASE : 0, text.Get(),
                                                   length, search.pszVal, length) == CSTR_EQUAL;
}

bool Matches(const ListBoxCtrl& box, const RowKey& row, const FindInfo& search)
{
    const int item = row.item;
    const CellItemX* stored = CellItem_GetNthA(row.row, box.ActiveColumn());
    if (!stored)
        return false;

    const CellItemA& cell = stored->cell;
    if ((search.flags & QCCFI_PARAM) && box.ParentCompares())
        return box.CompareByParent(ODT_LISTBOX, -1, search.lParam, item, ParamOf(cell)) == 0;
    if (((search.flags & QCCFI_PARAM) && cell.lParam != search.lParam) ||
        ((search.flags & QCCFI_IMAGE) && cell.image != search.image))
        return false;
    if (!(search.flags & QCCFI_VALUE))
        return true;
    return search.nType == QCCIT_STRING ? HoldsText(box, item, cell, search) : HoldsValue(cell, search);
}

// The first row that matches, going from `start` by `step`: to the end of the list, or once round it. Asking for a
// row's text may change the rows: the walk then goes on from where the row it looked at now is, among the rows as they
// are, and a match answers where that row is afterwards; one that has gone meanwhile is no match.
int WalkRows(const ListBoxCtrl& box, int start, int step, bool wrap, const FindInfo& search)
{
    for (int visits = box.ItemCount(), item = start; visits > 0; --visits, item += step) {
        const int count = box.ItemCount();
        if (count < 1)
            break;
        if (wrap)
            item = (item % count + count) % count;
        else if (item < 0 || item >= count)
            break;
        RowKey row = box.KeyOf(item);
        const RowWatch watch{box.rowIdentity};
        const bool matches = Matches(box, row, search);
        if (!box.Alive())
            break;
        if (box.Find(row) && matches)
            return row.item;
        if (!watch)
            item = row.item >= 0 ? row.item : item - (step > 0); // a row that went leaves its place to the next
    }
    return -1;
}

// The record's address with its halves swapped.
UINT_PTR TypingTimer(const ListBoxCtrl& box) { return MAKELONG(HIWORD(&box), LOWORD(&box)); }

void ForgetTypedText(ListBoxCtrl& box)
{
    KillTimer(box.hwnd, TypingTimer(box));
    if (*box.hmstrTypeSel.Get())
        qs::Assign(box.hmstrTypeSel, "");
}

void SelectTyped(ListBoxCtrl& box, char character, int caret)
{
    KillTimer(box.hwnd, TypingTimer(box));
    const char addition[] = {character, 0};
    qs::Append(box.hmstrTypeSel, addition);

    // The parent may change the typed text while it is asked for a callback text.
    const QString<char> typed{qs::Dup(box.hmstrTypeSel.Get())};
    if (box.SendToSelf(LB_SELECTSTRING, caret, As<LPARAM>(typed.Get())) < 0)
        ForgetTypedText(box);
    else if (box.Alive())
        SetTimer(box.hwnd, TypingTimer(box), box.nTypeSelTimeout, nullptr);
}

} // namespace

int ListBoxCtrl::FindItem(FindInfo* search) const
{
    if (!search) {
        Trace_PrintfA("%s: null pointer passed in QLBM_FINDITEM lParam\n", WC_ZOLISTBOXA);
        return -1;
    }
    if ((search->flags & QCCFI_VALUE) && !IsValueType(search->nType) && search->nType != QCCIT_OWNERDRAW) {
        Trace_PrintfA("%s: Invalid nType value passed in FindInfo structure!\n", WC_ZOLISTBOXA);
        return -1;
    }
    const int count = ItemCount();
    if (count < 1)
        return -1;

    const auto [start, step] = WalkFor(*this, *search);
    return step ? WalkRows(*this, start, step, search->flags & QCCFI_WRAP, *search) : -1;
}

int ListBoxCtrl::FindString(int after, LPARAM value, UINT flags) const
{
    FindInfo search{.flags = QCCFI_ITEM | QCCFI_WRAP | (HoldsBareData() ? QCCFI_PARAM : QCCFI_VALUE | flags),
                    .iStart = after < 0 || after == INT_MAX ? 0 : after + 1,
                    .lParam = value,
                    .nType = QCCIT_STRING,
                    .pszVal = As<LPCSTR>(value)};
    return FindItem(&search);
}

int ListBoxCtrl::SelectString(int after, LPARAM value) const
{
    const int item = FindString(after, value, QCCFI_PARTIAL);
    if (item >= 0 && Alive())
        ListBox_SetOnlySel(hwnd, item, TRUE);
    return item;
}

LRESULT ListBoxCtrl::OnCharToItem(WPARAM wParam, LPARAM lParam)
{
    constexpr LRESULT kNoFurtherAction = -2;

    // The message has room for 16 bits of the caret's index.
    const int caret = CaretItem();
    if (!HoldsBareData())
        SelectTyped(*this, LOBYTE(wParam), LOWORD(caret) == HIWORD(wParam) ? caret : HIWORD(wParam));
    if (styleCtrl & LBS_WANTKEYBOARDINPUT)
        SendToParent(WM_CHARTOITEM, wParam, lParam);
    return kNoFurtherAction;
}

LRESULT ListBoxCtrl::OnTimer(WPARAM timer, LPARAM lParam)
{
    if (timer == kEndEditTimer) {
        EndPendingEdit(WM_TIMER, 0);
        return 0;
    }
    if (timer != TypingTimer(*this))
        return DefWindowProcA(hwnd, WM_TIMER, timer, lParam);
    ForgetTypedText(*this);
    return 0;
}

LRESULT ListBoxCtrl::SetTypedText(LPCSTR text)
{
    qs::Assign(hmstrTypeSel, text ? text : "");
    return 0;
}
