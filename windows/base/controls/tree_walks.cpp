// Whole branches of a tree view.
#define ZO_UNIT "QWCtlFns"
#include "tree.h"

#include <windows/base/scratch.h>

namespace {

constexpr UINT kMovedMembers = TVIF_TEXT | TVIF_IMAGE | TVIF_PARAM | TVIF_STATE | TVIF_SELECTEDIMAGE | TVIF_CHILDREN;
constexpr UINT kMovedStates = TVIS_SELECTED | TVIS_CUT | TVIS_DROPHILITED | TVIS_EXPANDED | TVIS_EXPANDEDONCE |
                              TVIS_OVERLAYMASK | TVIS_STATEIMAGEMASK;
static_assert(kMovedStates == 0xFF6E);

bool IsRoot(HTREEITEM item) { return !item || item == TVI_ROOT; }

HTREEITEM Related(HWND tree, HTREEITEM item, UINT relation)
{
    return As<HTREEITEM>(Ask(tree, TVM_GETNEXTITEM, relation, item));
}
HTREEITEM Next(HWND tree, HTREEITEM item) { return Related(tree, item, TVGN_NEXT); }
HTREEITEM FirstChild(HWND tree, HTREEITEM item)
{
    return IsRoot(item) ? Related(tree, nullptr, TVGN_ROOT) : Related(tree, item, TVGN_CHILD);
}

HTREEITEM Parent(HWND tree, HTREEITEM item) { return Related(tree, item, TVGN_PARENT); }

// Visits `first` and its later siblings, each before the `levels` - 1 levels below it; negative for no limit. Stops
// with false as soon as the visitor answers false. The walk follows the tree's own links, so that no depth of the tree
// can exhaust the stack.
template <class Visit>
bool Walk(HWND tree, HTREEITEM first, int levels, const Visit& visit)
{
    int depth = 0;
    for (HTREEITEM item = first; item && levels;) {
        if (!visit(item))
            return false;
        if (levels < 0 || depth + 1 < levels) {
            if (const HTREEITEM child = Related(tree, item, TVGN_CHILD)) {
                item = child;
                ++depth;
                continue;
            }
        }
        HTREEITEM next = Next(tree, item);
        while (!next && depth > 0) {
            item = Parent(tree, item);
            --depth;
            next = Next(tree, item);
        }
        item = next;
    }
    return true;
}

constexpr int kAllLevels = -1;

void Expand(HWND tree, HTREEITEM first, int levels, UINT action)
{
    Walk(tree, first, levels, [=](HTREEITEM item) {
        Ask(tree, TVM_EXPAND, action, item);
        return true;
    });
}

bool HasData(HWND tree, HTREEITEM item, LPARAM data)
{
    LPARAM found;
    return ZO_ASSERT(TreeView_GetItemData(tree, item, &found), "TreeView_GetItem(hwnd, &item)") && found == data;
}

bool IsWithin(HWND tree, HTREEITEM item, HTREEITEM branch)
{
    while (!IsRoot(item) && item != branch)
        item = Related(tree, item, TVGN_PARENT);
    return item == branch;
}

template <class Char>
HTREEITEM CopyItem(HWND tree, HTREEITEM source, HTREEITEM parent, HTREEITEM insertAfter)
{
    ZO_AW_TYPE(Char, TVINSERTSTRUCT) insertion{};
    insertion.hParent = parent;
    insertion.hInsertAfter = insertAfter;
    auto& item = insertion.item;

    Scratch<Char> buffer;
    bool read = false;
    const Char* text = ReadWholeText(buffer, [&](Char* room, int size) {
        item = TreeItemRequest<Char>(kMovedMembers, source);
        item.stateMask = kMovedStates;
        read = AskItemText(tree, ZO_AW(Char, TVM_GETITEM), item, room, size);
    });
    if (!text || !read)
        return nullptr;
    ZO_ASSERT(HasData(tree, source, item.lParam), "item.lParam == lParamSource");

    const auto copy = As<HTREEITEM>(Ask(tree, ZO_AW(Char, TVM_INSERTITEM), 0, &insertion));
    ZO_ASSERT(!copy || HasData(tree, copy, item.lParam), "item.lParam == lParamNew");
    return copy;
}

// Each child is moved whole, first child first, and its source deleted, before the next child is moved. The walk goes
// down to the first child that is left and back up by the parent links of the source and of the copy, so that no
// depth of the branch can exhaust the stack.
HTREEITEM MoveBranch(HWND tree, HTREEITEM source, HTREEITEM parent, HTREEITEM insertAfter)
{
    const auto copyItem = Ask(tree, TVM_GETUNICODEFORMAT) ? CopyItem<WCHAR> : CopyItem<char>;
    const HTREEITEM top = copyItem(tree, source, parent, insertAfter);
    if (!top)
        return nullptr;

    // The data now belongs to the copy, and the parent must not release it when the source is deleted.
    TreeView_SetItemData(tree, source, 0);
    HTREEITEM item = source;
    HTREEITEM copy = top;
    while (true) {
        if (const HTREEITEM child = Related(tree, item, TVGN_CHILD)) {
            copy = copyItem(tree, child, copy, TVI_LAST);
            if (!copy)
                return nullptr;
            TreeView_SetItemData(tree, child, 0);
            item = child;
            continue;
        }
        if (item == source)
            break;
        const HTREEITEM above = Parent(tree, item);
        if (!Ask(tree, TVM_DELETEITEM, 0, item))
            return nullptr;
        item = above;
        copy = Parent(tree, copy);
    }
    return Ask(tree, TVM_DELETEITEM, 0, source) ? top : nullptr;
}

} // namespace

HTREEITEM WINAPI TreeView_ExpandItem(HWND tree, HTREEITEM item, BOOL expand)
{
    AssertTree(tree);
    Expand(tree, IsRoot(item) ? FirstChild(tree, item) : item, kAllLevels, expand ? TVE_EXPAND : TVE_COLLAPSE);
    return item ? item : TVI_ROOT;
}

int WINAPI TreeView_ExpandItemLevel(HWND tree, HTREEITEM parent, int levels)
{
    AssertTree(tree);
    ZO_ASSERT(levels >= 0, "cLevel >= 0");
    Expand(tree, FirstChild(tree, parent), levels > 1 ? levels : 1, TVE_EXPAND);
    return 0;
}

int WINAPI TreeView_ExpandLevel(HWND tree, int levels)
{
    return levels ? TreeView_ExpandItemLevel(tree, TVI_ROOT, levels) : 0;
}

HTREEITEM WINAPI TreeView_GetLastChild(HWND tree, HTREEITEM item)
{
    AssertTree(tree);
    HTREEITEM last = nullptr;
    for (HTREEITEM child = FirstChild(tree, item); child; child = Next(tree, child))
        last = child;
    return last;
}

int WINAPI TreeView_GetChildrenCount(HWND tree, HTREEITEM item, BOOL recurse)
{
    AssertTree(tree);
    int count = 0;
    Walk(tree, FirstChild(tree, item ? item : FirstChild(tree, TVI_ROOT)), recurse ? kAllLevels : 1, [&](HTREEITEM) {
        ++count;
        return true;
    });
    return count;
}

HTREEITEM WINAPI TreeView_SearchForParam(HWND tree, LPARAM data, HTREEITEM start, int depth)
{
    AssertTree(tree);
    if (!depth)
        return nullptr;
    if (!IsRoot(start) && HasData(tree, start, data))
        return start;

    HTREEITEM found = nullptr;
    Walk(tree, FirstChild(tree, start), depth < 0 ? kAllLevels : depth - 1, [&](HTREEITEM item) {
        if (HasData(tree, item, data))
            found = item;
        return !found;
    });
    return found;
}

int WINAPI TreeView_ProcessItems(HWND tree, HTREEITEM parent, LPARAM parameter, TreeViewItemProc callback, BOOL recurse)
{
    AssertTree(tree);
    if (!parent && !recurse) {
        Trace_PrintfA("TreeView_ProcessItems cannot have null hitemParent and bRecurse as false\n");
        return -1;
    }

    int count = 0;
    const bool completed = Walk(tree, FirstChild(tree, parent), recurse ? kAllLevels : 1, [&](HTREEITEM item) {
        const bool accepted = callback(tree, item, parameter);
        count += accepted;
        return accepted;
    });
    return completed ? count : -count;
}

HTREEITEM WINAPI TreeView_MoveItem(HWND tree, HTREEITEM item, HTREEITEM newParent, HTREEITEM insertAfter)
{
    AssertTree(tree);
    return IsRoot(item) || IsWithin(tree, newParent, item) ? nullptr : MoveBranch(tree, item, newParent, insertAfter);
}
