/* Edit, header and tab controls, and telling the family's own controls from others. */
#pragma once

#include <brenvik/api.h>

ZO_BEGIN_DECLS

/* The caret is the end of the selection. Setting it leaves the focus where it was, and returns what SetFocus did. */
int WINAPI Edit_GetCaretIndex(HWND edit);
HWND WINAPI Edit_SetCaretIndex(HWND edit, int index);

/* The format, and from the setter the old one; -1 when there is no such item. */
int WINAPI Header_GetFmt(HWND header, int index);
int WINAPI Header_SetFmt(HWND header, int index, int format);

/* An item's rectangle from the widths of the items, whatever order they are shown in. */
BOOL WINAPI Header_CalcItemRect(HWND header, int index, RECT* rect);

/* Selects a tab and tells the parent, which has no veto. Returns the tab that was selected, or -1. */
int WINAPI Tab_SetCurSelNotify(HWND tab, int index, BOOL notifyBefore);

/* The data, and from the setter the old data; -1 on failure. */
LPARAM WINAPI Tab_GetItemData(HWND tab, int index);
LPARAM WINAPI Tab_SetItemData(HWND tab, int index, LPARAM data);

/* Whether the window answers the class queries as one of the family's custom controls does. */
BOOL WINAPI QControl_IsValid(HWND window);

ZO_END_DECLS
