// What the two halves of the tree-view functions share.
#pragma once

#include "messages.h"

#include <galdry/tree_view.h>
#include <galdry/window.h>
#include <incpriv/assertion.h>

inline void AssertTree(HWND tree)
{
    ZO_ASSERT(IsWindow(tree), "IsWindow(hwnd)");
    ZO_ASSERT(IsWindowClassA(tree, WC_TREEVIEWA), "IsWindowClass(hwnd, \"SysTreeView32\")");
}

template <class Char = char>
ZO_AW_TYPE(Char, TVITEM)
TreeItemRequest(UINT mask, HTREEITEM handle)
{
    ZO_AW_TYPE(Char, TVITEM) item{};
    item.mask = mask | TVIF_HANDLE;
    item.hItem = handle;
    return item;
}
