#define ZO_UNIT "QWCtlFns"
#include <galdry/list_box.h>

#include "messages.h"

#include <galdry/fonts.h>
#include <galdry/window.h>
#include <windows/base/scratch.h>

#include <algorithm>
#include <optional>
#include <span>

namespace {

constexpr int kMostDeleted = 512;
constexpr int kMeasuredTextSize = 520;

bool IsMultiple(HWND box) { return HasStyle(box, LBS_MULTIPLESEL | LBS_EXTENDEDSEL); }

void AssertListBox(HWND box)
{
    ZO_ASSERT(IsWindowClassA(box, "ListBox") || IsCustomClass(box, kCustomListBox),
              "IsWindowClass(hwnd, \"ListBox\") || IsQClass(hwnd, QWC_ZoListBox)");
}

// The selected indexes of a multiple-selection box, in ascending order; nothing unless all could be read.
std::optional<std::span<int>> ReadSelection(HWND box, Scratch<int>& buffer)
{
    const int count = Ask(box, LB_GETSELCOUNT);
    if (count < 1)
        return std::span<int>{};
    if (!buffer.Reserve(count) || Ask(box, LB_GETSELITEMS, count, buffer.Data()) < count)
        return std::nullopt;
    return std::span<int>(buffer.Data(), count);
}

template <class Char>
int WidestText(HWND box)
{
    LONG widest = 0;
    for (int index = 0, count = Ask(box, LB_GETCOUNT); index < count; ++index) {
        if (Ask<Char>(box, LB_GETTEXTLEN, index) >= kMeasuredTextSize)
            continue;
        Char text[kMeasuredTextSize];
        const int length = Ask<Char>(box, LB_GETTEXT, index, text);
        if (SIZE extent; length > 0 && ZO_AW(Char, GetTextExtentInWindow)(box, text, length, &extent))
            widest = std::max(widest, extent.cx);
    }
    return widest;
}

int DeleteCurrent(HWND box)
{
    const int current = Ask(box, LB_GETCURSEL);
    if (current < 0)
        return -1;
    Ask(box, LB_DELETESTRING, current);
    return 1;
}

} // namespace

int WINAPI ListBox_IsItemSelected(HWND box, int index)
{
    if (index >= Ask(box, LB_GETCOUNT))
        return -1;
    if (!IsMultiple(box))
        return Ask(box, LB_GETCURSEL) == index;

    Scratch<int> buffer;
    const auto selection = ReadSelection(box, buffer);
    return selection ? std::ranges::binary_search(*selection, index) : -1;
}

int WINAPI ListBox_GetSelectedCount(HWND box)
{
    return IsMultiple(box) ? Ask(box, LB_GETSELCOUNT) : Ask(box, LB_GETCURSEL) >= 0;
}

int WINAPI ListBox_GetOnlySel(HWND box)
{
    if (!IsMultiple(box))
        return Ask(box, LB_GETCURSEL);
    int firstTwo[2];
    return Ask(box, LB_GETSELITEMS, std::size(firstTwo), firstTwo) == 1 ? firstTwo[0] : -1;
}

int WINAPI ListBox_SetOnlySel(HWND box, int index, BOOL clearOthers)
{
    const bool multiple = IsMultiple(box);
    if (multiple && clearOthers) {
        Ask(box, LB_SELITEMRANGE, FALSE, MAKELPARAM(0, MAXWORD));
        Ask(box, LB_SETCARETINDEX, index);
    }
    const int answer =
        multiple ? Ask(box, LB_SELITEMRANGE, TRUE, MAKELPARAM(index, index)) : Ask(box, LB_SETCURSEL, index);
    if (HasStyle(box, LBS_NOTIFY))
        SendParentCommandNotify(box, LBN_SELCHANGE);
    return answer;
}

int WINAPI ListBox_GetFirstSel(HWND box, int after)
{
    AssertListBox(box);
    if (!IsMultiple(box)) {
        const int current = Ask(box, LB_GETCURSEL);
        return current > after ? current : -1;
    }
    if (int first; after < 0)
        return Ask(box, LB_GETSELITEMS, 1, &first) > 0 ? first : -1;

    Scratch<int> buffer;
    const std::span<int> selection = ReadSelection(box, buffer).value_or(std::span<int>{});
    const auto next = std::ranges::upper_bound(selection, after);
    return next != selection.end() ? *next : -1;
}

int WINAPI ListBox_DelSelItems(HWND box)
{
    AssertListBox(box);
    int selected[kMostDeleted];
    const int count = Ask(box, LB_GETSELITEMS, kMostDeleted, selected);
    if (count == LB_ERR)
        return DeleteCurrent(box);
    for (int i = count - 1; i >= 0; --i)
        Ask(box, LB_DELETESTRING, selected[i]);
    return count;
}

int WINAPI ListBox_GetCaretIndex(HWND box) { return Ask(box, IsMultiple(box) ? LB_GETCARETINDEX : LB_GETCURSEL); }
int WINAPI ListBox_SetCaretIndex(HWND box, int index)
{
    return Ask(box, IsMultiple(box) ? LB_SETCARETINDEX : LB_SETCURSEL, index);
}

int WINAPI ListBox_GetItemFromData(HWND box, LPARAM data, int after)
{
    AssertListBox(box);
    for (int index = after + 1, count = Ask(box, LB_GETCOUNT); index < count; ++index) {
        const LPARAM found = Ask(box, LB_GETITEMDATA, index);
        if (found == LB_ERR)
            break;
        if (found == data)
            return index;
    }
    return -1;
}

int WINAPI ListBox_GetBottomIndex(HWND box)
{
    const RECT client = ClientRect(box);
    return LOWORD(Ask(box, LB_ITEMFROMPOINT, 0, MAKELPARAM(client.left, client.bottom)));
}

int WINAPI ListBox_GetItemsPerColumn(HWND box)
{
    RECT first;
    if (!HasStyle(box, LBS_MULTICOLUMN) || Ask(box, LB_GETITEMRECT, 0, &first) == LB_ERR)
        return -1;
    for (int index = 1, count = Ask(box, LB_GETCOUNT); index < count; ++index) {
        if (RECT item; Ask(box, LB_GETITEMRECT, index, &item) != LB_ERR && item.top < first.bottom)
            return index;
    }
    return -1;
}

int WINAPI ListBox_GetMaxItemWidth(HWND box)
{
    return IsWindowUnicode(box) ? WidestText<WCHAR>(box) : WidestText<char>(box);
}
