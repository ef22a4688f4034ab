#define ZO_UNIT "QWCtlFns"
#include <galdry/list_view.h>

#include "messages.h"

#include <windows/base/scratch.h>

#include <algorithm>
#include <cstring>

namespace {

void AssertWindow(HWND list) { ZO_ASSERT(IsWindow(list), "IsWindow(hwnd)"); }

LVITEMA ItemRequest(UINT mask, int index)
{
    LVITEMA item{};
    item.mask = mask;
    item.iItem = index;
    return item;
}

// Returns the member's old value, or -1.
template <class Value>
Value Exchange(HWND list, int index, UINT mask, Value LVITEMA::*member, Value value)
{
    AssertWindow(list);
    LVITEMA item = ItemRequest(mask, index);
    if (!Ask(list, LVM_GETITEMA, 0, &item))
        return -1;
    const Value old = std::exchange(item.*member, value);
    Ask(list, LVM_SETITEMA, 0, &item);
    return old;
}

template <class Item>
int Append(HWND list, UINT insertMessage, const Item* item)
{
    AssertWindow(list);
    if (!ZO_ASSERT(item, "pitem != NULL"))
        return -1;

    // The record of an older caller ends with lParam.
    Item copy{};
    std::memcpy(&copy, item, offsetof(Item, iIndent));
    copy.iItem = Ask(list, LVM_GETITEMCOUNT);
    return Ask(list, insertMessage, 0, &copy);
}

// A list that has been destroyed answers 0 to everything, which would be item 0 for ever.
int NextSelected(HWND list, int after = -1)
{
    return IsWindow(list) ? Ask(list, LVM_GETNEXTITEM, after, LVNI_SELECTED) : -1;
}

bool IsInView(HWND list, int index)
{
    const RECT client = ClientRect(list);
    RECT bounds{LVIR_BOUNDS, 0, 0, 0};
    return Ask(list, LVM_GETITEMRECT, index, &bounds) && IntersectRect(&bounds, &bounds, &client);
}

// Not LVM_GETITEMTEXT, which under Wine measures beyond a text that it has cut.
LPCSTR ReadCellText(HWND list, int index, int column, Scratch<char>& buffer)
{
    return ReadWholeText(buffer, [=](char* text, int size) {
        LVITEMA item = ItemRequest(LVIF_TEXT, index);
        item.iSubItem = column;
        AskItemText(list, LVM_GETITEMA, item, text, size);
    });
}

} // namespace

int WINAPI ListView_AppendItemA(HWND list, const LVITEMA* item) { return Append(list, LVM_INSERTITEMA, item); }
int WINAPI ListView_AppendItemW(HWND list, const LVITEMW* item) { return Append(list, LVM_INSERTITEMW, item); }

BOOL WINAPI ListView_GetItemData(HWND list, int index, LPARAM* data)
{
    AssertWindow(list);
    return AskItemData(list, LVM_GETITEMA, ItemRequest(LVIF_PARAM, index), data);
}

int WINAPI ListView_GetItemImage(HWND list, int index)
{
    AssertWindow(list);
    LVITEMA item = ItemRequest(LVIF_IMAGE, index);
    return Ask(list, LVM_GETITEMA, 0, &item) ? item.iImage : -1;
}

int WINAPI ListView_SetItemImage(HWND list, int index, int image)
{
    return Exchange(list, index, LVIF_IMAGE, &LVITEMA::iImage, image);
}
LPARAM WINAPI ListView_SetItemData(HWND list, int index, LPARAM data)
{
    return Exchange(list, index, LVIF_PARAM, &LVITEMA::lParam, data);
}

int WINAPI ListView_GetItemFromData(HWND list, LPARAM data, int start)
{
    AssertWindow(list);
    const LVFINDINFOA search{LVFI_PARAM, nullptr, data, {}, 0};
    return Ask(list, LVM_FINDITEMA, start, &search);
}

DWORD WINAPI ListView_ItemFromPoint(HWND list, int x, int y)
{
    AssertWindow(list);
    LVHITTESTINFO hit{};
    hit.pt = {x, y};
    const int index = Ask(list, LVM_HITTEST, 0, &hit);
    return MAKELONG(index, !(hit.flags & LVHT_ONITEM));
}

int WINAPI ListView_GetSelectedItems(HWND list, int capacity, int* items)
{
    AssertWindow(list);
    int count = 0;
    for (int index = NextSelected(list); index >= 0 && (!items || count < capacity);
         index = NextSelected(list, index)) {
        if (items)
            items[count] = index;
        ++count;
    }
    return count;
}

int WINAPI ListView_GetOnlySelection(HWND list)
{
    AssertWindow(list);
    return Ask(list, LVM_GETSELECTEDCOUNT) == 1 ? NextSelected(list) : -1;
}

int WINAPI ListView_UnselectAll(HWND list)
{
    AssertWindow(list);
    LVITEMA cleared{};
    cleared.stateMask = LVIS_SELECTED | LVIS_FOCUSED;
    for (int index = NextSelected(list); index >= 0; index = NextSelected(list, index))
        Ask(list, LVM_SETITEMSTATE, index, &cleared);
    return -1;
}

int WINAPI ListView_DelSelItems(HWND list)
{
    AssertWindow(list);
    if (!Ask(list, LVM_GETSELECTEDCOUNT))
        return 0;
    int count = 0;
    for (int index; (index = NextSelected(list)) >= 0 && Ask(list, LVM_DELETEITEM, index);)
        ++count;
    return count;
}

HWND WINAPI ListView_GetHeaderCtrl(HWND list)
{
    AssertWindow(list);
    const HWND header = As<HWND>(Ask(list, LVM_GETHEADER));
    return header || !list ? header : FindWindowExA(list, nullptr, WC_HEADERA, nullptr);
}

DWORD WINAPI ListView_GetImageSize(HWND list, SIZE* size)
{
    AssertWindow(list);
    const bool iconView = (GetStyle(list) & LVS_TYPEMASK) == LVS_ICON;
    const auto images = As<HIMAGELIST>(Ask(list, LVM_GETIMAGELIST, iconView ? LVSIL_NORMAL : LVSIL_SMALL));
    int width, height;
    if (!images || !ImageList_GetIconSize(images, &width, &height))
        width = height = 0;
    if (size)
        *size = {width, height};
    return MAKELONG(width, height);
}

int WINAPI ListView_MaxColumnWidth(HWND list, int column, UINT flags)
{
    AssertWindow(list);
    Scratch<char> buffer;
    int widest = 0;
    for (int index = 0, count = Ask(list, LVM_GETITEMCOUNT); index < count; ++index) {
        if (flags & ZOLVMCWF_VISIBLEONLY && !IsInView(list, index))
            continue;
        const LPCSTR text = ReadCellText(list, index, column, buffer);
        if (!text)
            return -1;
        const int width = flags & ZOLVMCWF_CHARACTERS ? rt::Length(text) : Ask(list, LVM_GETSTRINGWIDTHA, 0, text);
        widest = std::max(widest, width);
    }
    return widest;
}
