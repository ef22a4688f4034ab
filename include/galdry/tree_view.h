/* Tree views. */
#pragma once

#include <brenvik/api.h>

#include <commctrl.h>

/* Functions here, where the system has macros. */
#undef TreeView_GetItemState
#undef TreeView_SetItemState

ZO_BEGIN_DECLS

/* FALSE, with 0 as the data, when there is no such item. `data` may be NULL. */
BOOL WINAPI TreeView_GetItemData(HWND tree, HTREEITEM item, LPARAM* data);
BOOL WINAPI TreeView_SetItemData(HWND tree, HTREEITEM item, LPARAM data);

/* The state is 0 when there is no such item; its bits outside the mask mean nothing. */
UINT WINAPI TreeView_GetItemState(HWND tree, HTREEITEM item, UINT mask);
BOOL WINAPI TreeView_SetItemState(HWND tree, HTREEITEM item, UINT state, UINT mask);

/* The length of the text as cut to the buffer, or to 519 characters without one; -1 on failure. */
int WINAPI TreeView_GetItemTextA(HWND tree, HTREEITEM item, LPSTR buffer, int size);
int WINAPI TreeView_GetItemTextW(HWND tree, HTREEITEM item, LPWSTR buffer, int size);
int WINAPI TreeView_GetItemTextLen(HWND tree, HTREEITEM item);

/* Whether any of the item's line is in the client area. */
BOOL WINAPI TreeView_IsItemVisible(HWND tree, HTREEITEM item);

#define ZOTVRIF_TEXT  0x1
#define ZOTVRIF_RIGHT 0x2 /* the line to the right of the text */
#define ZOTVRIF_LEFT  0x4 /* indent, button and images */

/* Invalidates portions of an item's line, 0 meaning all of it. FALSE when the item has no line. */
BOOL WINAPI TreeView_RedrawItem(HWND tree, HTREEITEM item, UINT portions, BOOL update);

/* Expands or collapses the subtree of an item and those of its later siblings. Returns the item, TVI_ROOT for NULL. */
HTREEITEM WINAPI TreeView_ExpandItem(HWND tree, HTREEITEM item, BOOL expand);

/* Expand that many levels below an item, at least one; and that many of the whole tree. Always 0. */
int WINAPI TreeView_ExpandItemLevel(HWND tree, HTREEITEM parent, int levels);
int WINAPI TreeView_ExpandLevel(HWND tree, int levels);

/* NULL when the item has no children. */
HTREEITEM WINAPI TreeView_GetLastChild(HWND tree, HTREEITEM item);

/* The number of children or of all descendants. NULL stands for the first top-level item. */
int WINAPI TreeView_GetChildrenCount(HWND tree, HTREEITEM item, BOOL recurse);

/* The first item with the data within `depth` levels, `start` being the first; negative for no limit. A NULL start is
 * the invisible root, which counts as a level. */
HTREEITEM WINAPI TreeView_SearchForParam(HWND tree, LPARAM data, HTREEITEM start, int depth);

/* Answers FALSE to stop the walk. */
typedef BOOL(CALLBACK* TreeViewItemProc)(HWND tree, HTREEITEM item, LPARAM parameter);

/* Visits the children or all descendants of an item, and returns how many the callback accepted: negated when it
 * stopped the walk. A NULL parent is the whole tree, and gives -1 without `recurse`. */
int WINAPI TreeView_ProcessItems(HWND tree, HTREEITEM parent, LPARAM parameter, TreeViewItemProc callback,
                                 BOOL recurse);

/* Moves a subtree by copying it, and returns the new item. The old items are deleted with 0 as their data. NULL on
 * failure, and for a move into the subtree itself; no item is lost then. */
HTREEITEM WINAPI TreeView_MoveItem(HWND tree, HTREEITEM item, HTREEITEM newParent, HTREEITEM insertAfter);

ZO_END_DECLS
