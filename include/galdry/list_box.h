/* List boxes of single and of multiple selection alike: the system's and ZoListBox32. */
#pragma once

#include <brenvik/api.h>

#include <windowsx.h>

/* The macros of these names know only one kind of selection. */
#undef ListBox_GetCaretIndex
#undef ListBox_SetCaretIndex

ZO_BEGIN_DECLS

/* 1 or 0; -1 for an index beyond the items, or when the selection cannot be read. */
int WINAPI ListBox_IsItemSelected(HWND box, int index);

/* How many items are selected. */
int WINAPI ListBox_GetSelectedCount(HWND box);

/* The selected item when there is exactly one, else -1. */
int WINAPI ListBox_GetOnlySel(HWND box);

/* Selects an item and, with LBS_NOTIFY, tells the parent. Returns the box's answer. */
int WINAPI ListBox_SetOnlySel(HWND box, int index, BOOL clearOthers);

/* The first selected item after `after` (-1: of all), or -1. */
int WINAPI ListBox_GetFirstSel(HWND box, int after);

/* Deletes up to 512 selected items and returns how many; -1 for a single-selection box without a selection. */
int WINAPI ListBox_DelSelItems(HWND box);

/* The caret, which in a single-selection box is the selection. */
int WINAPI ListBox_GetCaretIndex(HWND box);
int WINAPI ListBox_SetCaretIndex(HWND box, int index);

/* The first item after `after` that has the data, or -1. An item whose data is -1 ends the search. */
int WINAPI ListBox_GetItemFromData(HWND box, LPARAM data, int after);

/* The item at, or nearest to, the bottom of the client area. */
int WINAPI ListBox_GetBottomIndex(HWND box);

/* -1 unless the box has LBS_MULTICOLUMN and a second column. */
int WINAPI ListBox_GetItemsPerColumn(HWND box);

/* The width in pixels of the widest text of fewer than 520 characters. */
int WINAPI ListBox_GetMaxItemWidth(HWND box);

ZO_END_DECLS
