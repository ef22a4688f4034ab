/* Keeping the state of windows and dialog controls in the registry.
 *
 * A NULL root is HKEY_CURRENT_USER. A value name below 0x10000 is an identifier, and stands for its decimal digits. */
#pragma once

#include <brenvik/api.h>

ZO_BEGIN_DECLS

#define ZOSERF_RESTORE   0x01 /* else save */
#define ZOSERF_SOFTWARE  0x10 /* the key is below HKEY_CURRENT_USER\Software, whatever the root */
#define ZOSERF_NOSUBKEY  0x20 /* use the key itself, not its subkey WindowPositions */
#define ZOSERF_FIXEDSIZE 0x40 /* never resize the window */

/* Save or restore a window's rectangle: on the screen for a window with a caption or without a parent, else in its
 * parent's (or owner's) client pixels, as GetChildRect gives them. A restored child is cut to its parent's client area,
 * any other window to the work area. `reserved` must be NULL. */
BOOL WINAPI SerialiseWindowPosA(HWND window, HKEY root, LPCSTR key, LPCSTR name, DWORD flags, void* reserved);
BOOL WINAPI SerialiseWindowPosW(HWND window, HKEY root, LPCWSTR key, LPCWSTR name, DWORD flags, void* reserved);

/* The same for the column widths of the system's list view or of ZoListView32. */
BOOL WINAPI ListView_SerialiseColumnWidthsA(HWND list, HKEY root, LPCSTR key, LPCSTR name, DWORD flags, void* reserved);

/* A combo box's items with its text or selection. Saving first moves the text to the top of the list, and keeps at most
 * `limit` items when that is positive. Both return the number of items, or -1. */
int WINAPI Combo_SaveRegList(HWND combo, HKEY root, LPCSTR key, LPCSTR countName, LPCSTR baseName, int limit);
int WINAPI Combo_LoadRegList(HWND combo, HKEY root, LPCSTR key, LPCSTR countName, LPCSTR baseName);

/* 1 for checked, 0 for unchecked, -1 for failure. An indeterminate box comes back checked. */
int WINAPI CheckBox_SaveReg(HWND button, HKEY root, LPCSTR key, LPCSTR name);
int WINAPI CheckBox_LoadReg(HWND button, HKEY root, LPCSTR key, LPCSTR name, BOOL defaultState);

/* A window's text. Saving returns its length, loading the stored size with the terminator; -1 for failure. */
int WINAPI Edit_SaveReg(HWND window, HKEY root, LPCSTR key, LPCSTR name);
int WINAPI Edit_LoadReg(HWND window, HKEY root, LPCSTR key, LPCSTR name);

/* The offset of the checked button from `first`; -1 for none, and for failure. */
int WINAPI RadioBtns_SaveDlgReg(HWND dialog, int first, int last, HKEY root, LPCSTR key, LPCSTR name);
int WINAPI RadioBtns_LoadDlgReg(HWND dialog, int first, int last, HKEY root, LPCSTR key, LPCSTR name, int defaultId);

/* 1, or -1 for failure. With nothing stored and no default, the time loaded is the present. */
int WINAPI DateTimePicker_SaveReg(HWND picker, HKEY root, LPCSTR key, LPCSTR name);
int WINAPI DateTimePicker_LoadReg(HWND picker, HKEY root, LPCSTR key, LPCSTR name, const SYSTEMTIME* defaultTime);

ZO_END_DECLS
