#include "placement.h"

#include <incpriv/window.h>

HWND PlacementSpace(HWND window) { return PlacementSpace(GetStyle(window), GetParent(window)); }

HWND PlacementSpace(DWORD style, HWND parent) { return style & WS_CHILD ? parent : nullptr; }

bool MapRectTo(HWND from, HWND to, RECT& rect)
{
    if (from == to)
        return true;
    // A result of 0 is also a move by nothing.
    SetLastError(ERROR_SUCCESS);
    return MapWindowPoints(from, to, reinterpret_cast<POINT*>(&rect), 2) || GetLastError() == ERROR_SUCCESS;
}

bool WindowRectIn(HWND window, HWND space, RECT& rect)
{
    return GetWindowRect(window, &rect) && MapRectTo(nullptr, space, rect);
}

bool PlaceWindowAt(HWND window, HWND space, RECT rect, UINT flags)
{
    if (!MapRectTo(space, PlacementSpace(window), rect))
        return false;
    // A rectangle that only moves the window may be too wide to measure.
    const SIZE size = flags & SWP_NOSIZE ? SIZE{} : SIZE{GetRectWidth(rect), GetRectHeight(rect)};
    return SetWindowPos(window, nullptr, rect.left, rect.top, size.cx, size.cy, flags | SWP_NOZORDER);
}
