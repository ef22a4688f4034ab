// Where a window stands, in the coordinates that SetWindowPos and CreateWindowEx take for it. Every function that reads
// a window's place and puts it back goes through these, so that what is read can be written again unchanged.
#pragma once

#include <windows.h>

// The window from whose client area SetWindowPos measures the window: the parent of a child, else NULL, the screen.
HWND PlacementSpace(HWND window);

// The same for a window of the style with the parent or owner, before it is made.
HWND PlacementSpace(DWORD style, HWND parent);

// Converts a rectangle between client areas, NULL being the screen. Both are in pixels, whatever the mapping mode of a
// device context of either window. In a mirrored window x grows leftwards, and left stays below right. False when
// either window has gone.
bool MapRectTo(HWND from, HWND to, RECT& rect);

// The window's rectangle in the client area of `space`.
bool WindowRectIn(HWND window, HWND space, RECT& rect);

// Places the window at a rectangle in the client area of `space`, with SWP_NOZORDER and the flags.
bool PlaceWindowAt(HWND window, HWND space, RECT rect, UINT flags);
