// One item of a tree view at a time.
#define ZO_UNIT "QWCtlFns"
#include "tree.h"

#include <incpriv/platform_version.h>

#include <cstring>

namespace {

constexpr int kOwnTextSize = 520;
constexpr UINT kWholeLine = ZOTVRIF_LEFT | ZOTVRIF_TEXT | ZOTVRIF_RIGHT;

template <class Char>
int ReadText(HWND tree, HTREEITEM handle, Char* buffer, int size)
{
    AssertTree(tree);
    Char own[kOwnTextSize];
    if (!buffer) {
        buffer = own;
        size = kOwnTextSize;
    }
    auto item = TreeItemRequest<Char>(TVIF_TEXT, handle);
    return size > 0 && AskItemText(tree, ZO_AW(Char, TVM_GETITEM), item, buffer, size) ? rt::Length(buffer) : -1;
}

bool ReadRect(HWND tree, HTREEITEM item, bool textOnly, RECT& rect)
{
    // The message takes the item in the first bytes of the rectangle.
    std::memcpy(&rect, &item, sizeof item);
    return Ask(tree, TVM_GETITEMRECT, textOnly, &rect);
}

} // namespace

BOOL WINAPI TreeView_GetItemData(HWND tree, HTREEITEM handle, LPARAM* data)
{
    AssertTree(tree);
    return AskItemData(tree, TVM_GETITEMA, TreeItemRequest(TVIF_PARAM, handle), data);
}

BOOL WINAPI TreeView_SetItemData(HWND tree, HTREEITEM handle, LPARAM data)
{
    AssertTree(tree);
    TVITEMA item = TreeItemRequest(TVIF_PARAM, handle);
    item.lParam = data;
    return Ask(tree, TVM_SETITEMA, 0, &item) > 0;
}

UINT WINAPI TreeView_GetItemState(HWND tree, HTREEITEM handle, UINT mask)
{
    AssertTree(tree);
    TVITEMA item = TreeItemRequest(TVIF_STATE, handle);
    item.stateMask = mask;
    return Ask(tree, TVM_GETITEMA, 0, &item) ? item.state : 0;
}

BOOL WINAPI TreeView_SetItemState(HWND tree, HTREEITEM handle, UINT state, UINT mask)
{
    AssertTree(tree);
    TVITEMA item = TreeItemRequest(TVIF_STATE, handle);
    item.state = state;
    item.stateMask = mask;
    return Ask(tree, TVM_SETITEMA, 0, &item);
}

int WINAPI TreeView_GetItemTextA(HWND tree, HTREEITEM item, LPSTR buffer, int size)
{
    return ReadText(tree, item, buffer, size);
}
int WINAPI TreeView_GetItemTextW(HWND tree, HTREEITEM item, LPWSTR buffer, int size)
{
    return ReadText(tree, item, buffer, size);
}

int WINAPI TreeView_GetItemTextLen(HWND tree, HTREEITEM item)
{
    return IsWindowsNT() ? TreeView_GetItemTextW(tree, item, nullptr, 0)
                         : TreeView_GetItemTextA(tree, item, nullptr, 0);
}

BOOL WINAPI TreeView_IsItemVisible(HWND tree, HTREEITEM item)
{
    AssertTree(tree);
    const RECT client = ClientRect(tree);
    RECT line{};
    return ReadRect(tree, item, false, line) && IntersectRect(&line, &line, &client);
}

BOOL WINAPI TreeView_RedrawItem(HWND tree, HTREEITEM item, UINT portions, BOOL update)
{
    AssertTree(tree);
    if (!portions || portions == (ZOTVRIF_LEFT | ZOTVRIF_RIGHT))
        portions = kWholeLine;

    RECT area{};
    if (!ReadRect(tree, item, false, area))
        return FALSE;
    if (RECT text{}; portions != kWholeLine && ReadRect(tree, item, true, text)) {
        if (!(portions & ZOTVRIF_LEFT))
            area.left = portions & ZOTVRIF_TEXT ? text.left : text.right;
        if (!(portions & ZOTVRIF_RIGHT))
            area.right = portions & ZOTVRIF_TEXT ? text.right : text.left;
    }
    InvalidateRect(tree, &area, TRUE);
    if (update)
        UpdateWindow(tree);
    return TRUE;
}
