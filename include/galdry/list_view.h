/* List views. */
#pragma once

#include <brenvik/api.h>

#include <commctrl.h>

ZO_BEGIN_DECLS

/* Add an item after the last, and return its index or -1. The members after lParam are not read. */
int WINAPI ListView_AppendItemA(HWND list, const LVITEMA* item);
int WINAPI ListView_AppendItemW(HWND list, const LVITEMW* item);

/* FALSE, with 0 as the data, when there is no such item. */
BOOL WINAPI ListView_GetItemData(HWND list, int item, LPARAM* data);

/* The image, and from the setters the old value; -1 when there is no such item. */
int WINAPI ListView_GetItemImage(HWND list, int item);
int WINAPI ListView_SetItemImage(HWND list, int item, int image);
LPARAM WINAPI ListView_SetItemData(HWND list, int item, LPARAM data);

/* The first item after `start` (-1: of all) that has the data, or -1. */
int WINAPI ListView_GetItemFromData(HWND list, LPARAM data, int start);

/* The item (0xFFFF for none) in the low word, and in the high word 1 when the point is on no icon or label. */
DWORD WINAPI ListView_ItemFromPoint(HWND list, int x, int y);

/* Stores up to `capacity` indexes and returns how many; with no array, counts the whole selection. */
int WINAPI ListView_GetSelectedItems(HWND list, int capacity, int* items);

/* The selected item when there is exactly one, else -1. */
int WINAPI ListView_GetOnlySelection(HWND list);

/* Takes selection and focus from every selected item. Always -1. */
int WINAPI ListView_UnselectAll(HWND list);

/* Returns how many items were deleted. */
int WINAPI ListView_DelSelItems(HWND list);

/* The header control, or NULL. */
HWND WINAPI ListView_GetHeaderCtrl(HWND list);

/* The size of the current view's images as MAKELONG(cx, cy), 0 without any. `size` may be NULL. */
DWORD WINAPI ListView_GetImageSize(HWND list, SIZE* size);

#define ZOLVMCWF_CHARACTERS  0x1
#define ZOLVMCWF_VISIBLEONLY 0x2

/* The width of a column's widest text, in pixels or characters; -1 when memory is short. */
int WINAPI ListView_MaxColumnWidth(HWND list, int column, UINT flags);

ZO_END_DECLS
