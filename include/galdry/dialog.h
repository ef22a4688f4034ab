/* The items of dialogs: texts, visibility, focus, radio groups and the default button. */
#pragma once

#include <brenvik/api.h>

ZO_BEGIN_DECLS

/* NULL empties the text. */
BOOL WINAPI SafeSetDlgItemTextA(HWND dialog, int id, LPCSTR text);
BOOL WINAPI SafeSetDlgItemTextW(HWND dialog, int id, LPCWSTR text);

/* Sets the text from a string table; FALSE, with the text unchanged, when the string is missing. */
BOOL WINAPI SetDlgItemTextResource(HWND dialog, int id, HINSTANCE module, UINT stringId);

/* The results tell the earlier state: whether the item was disabled, and whether it was visible. */
BOOL WINAPI EnableDlgItem(HWND dialog, int id, BOOL enable);
BOOL WINAPI ShowDlgItem(HWND dialog, int id, BOOL show);

/* As ShowAndEnable, but TRUE when the item was disabled and, when its visibility was set, visible. */
BOOL WINAPI ShowAndEnableDlgItem(HWND dialog, int id, BOOL show, BOOL showAlways);

/* Returns the window that had the focus. */
HWND WINAPI SetFocusById(HWND dialog, int id);

/* Whether the window says that it is a radio button, or is a "Button" of that style. */
BOOL WINAPI IsRadioButton(HWND window);

/* A group is a run of adjacent radio buttons; each one with WS_GROUP starts a new group. */
BOOL WINAPI IsSameRadioGroup(HWND first, HWND second);

/* Has the dialog give the focus to the checked button of the control's group, else to the control. Returns whether the
 * control is a radio button. */
BOOL WINAPI FocusCheckedRadioButton(HWND dialog, HWND control);

/* Make a push button the default, or no longer. Only the buttons before a new default lose that style. With both flags
 * the result is the window that had the focus, else the answer to BM_SETSTYLE. */
LRESULT WINAPI SetDefButton(HWND button, BOOL makeDefault, BOOL setFocus);
LRESULT WINAPI SetDlgItemDefButton(HWND dialog, int id, BOOL makeDefault, BOOL setFocus);

ZO_END_DECLS
