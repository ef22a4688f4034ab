/* The fonts of windows and dialogs. */
#pragma once

#include <brenvik/api.h>

ZO_BEGIN_DECLS

/* A new font, which the caller deletes. The size is in tenths of a point, 0 meaning 8 points; no face means "MS Sans
 * Serif", and no device context the screen's. */
HFONT WINAPI CreatePointFontA(int size, LPCSTR face, HDC dc);
HFONT WINAPI CreatePointFontW(int size, LPCWSTR face, HDC dc);

/* The font of the window's top-level parent or of its first descendant that has one, which must not be deleted. Only
 * when there is none is a font created, and that belongs to the caller. The default is 8-point "MS Sans Serif". */
HFONT WINAPI GetDialogFontA(HWND window, int size, LPCSTR face);
HFONT WINAPI GetDialogFontW(HWND window, int size, LPCWSTR face);
HFONT WINAPI GetDefaultDialogFont(HWND window);

/* The window's font, described in `description` unless that is NULL. NULL when it has none or it cannot be read. `dc`
 * may be NULL. */
HFONT WINAPI GetWindowLogFontA(HWND window, HDC dc, LOGFONTA* description);
HFONT WINAPI GetWindowLogFontW(HWND window, HDC dc, LOGFONTW* description);

/* The extent of a text in the window's font. */
BOOL WINAPI GetTextExtentInWindowA(HWND window, LPCSTR text, int length, SIZE* extent);
BOOL WINAPI GetTextExtentInWindowW(HWND window, LPCWSTR text, int length, SIZE* extent);

ZO_END_DECLS
