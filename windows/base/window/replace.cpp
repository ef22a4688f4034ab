#include <galdry/window.h>

#include "placement.h"

#include <incpriv/window.h>
#include <windows/base/scratch.h>

namespace {

struct StyleChange {
    DWORD add, remove;

    DWORD Apply(DWORD style) const { return (style & ~remove) | add; }
};

template <class Char>
HWND Replace(HWND old, const Char* className, const Char* text, POINT position, SIZE size, StyleChange style,
             StyleChange exStyle)
{
    if (!IsWindow(old)) {
        Trace_PrintfA("ReplaceChildWindow: hwnd (%04X) is not a valid window!\n", old);
        return nullptr;
    }
    const HWND parent = GetParent(old);
    if (!parent) {
        Trace_PrintfA("ReplaceChildWindow: hwnd (%04X) is not a child window!\n", old);
        return nullptr;
    }

    const LONG userData = GetWindowLongA(old, GWL_USERDATA);
    const HWND previous = GetWindow(old, GW_HWNDPREV);
    const HFONT font = GetFont(old);
    if (!IsWindowEnabled(old))
        style.add |= WS_DISABLED;
    const DWORD newStyle = style.Apply(GetStyle(old));

    // The old window's place, where the new one is made: a pop-up's on the screen, not in its owner's client area.
    RECT place;
    if (!WindowRectIn(old, PlacementSpace(newStyle, parent), place))
        return nullptr;
    if (position.x < 0 || position.y < 0)
        position = {place.left, place.top};
    if (size.cx < 0 || size.cy < 0)
        size = {GetRectWidth(place), GetRectHeight(place)};
    Scratch<Char> oldText;
    if (!text)
        text = ReadWindowText(old, oldText);

    const auto create = ZO_AW(Char, CreateWindowEx);
    const HWND window =
        text ? create(exStyle.Apply(GetExStyle(old)), className, text, newStyle, position.x, position.y, size.cx,
                      size.cy, parent, As<HMENU>(GetDlgCtrlID(old)), GetWindowModule(old), nullptr)
             : nullptr;
    if (!window) {
        Trace_PrintfA(
            "ReplaceChildWindow%c(): Could not replace window: %d. Source hwnd (%04X) is still valid window!\n",
            Pick<Char>('A', 'W'), GetLastError(), old);
        return nullptr;
    }

    DestroyWindow(old);
    SetWindowLongA(window, GWL_USERDATA, userData);
    SetWindowPos(window, previous, 0, 0, 0, 0, SWP_NOSIZE | SWP_NOMOVE);
    SetFont(window, font, TRUE);
    return window;
}

} // namespace

HWND WINAPI ReplaceChildWindowA(HWND window, LPCSTR className, LPCSTR text, int x, int y, int width, int height,
                                DWORD addStyle, DWORD removeStyle, DWORD addExStyle, DWORD removeExStyle)
{
    return Replace(window, className, text, {x, y}, {width, height}, {addStyle, removeStyle},
                   {addExStyle, removeExStyle});
}

HWND WINAPI ReplaceChildWindowW(HWND window, LPCWSTR className, LPCWSTR text, int x, int y, int width, int height,
                                DWORD addStyle, DWORD removeStyle, DWORD addExStyle, DWORD removeExStyle)
{
    return Replace(window, className, text, {x, y}, {width, height}, {addStyle, removeStyle},
                   {addExStyle, removeExStyle});
}

HWND WINAPI ReplaceChildWindowClassA(HWND window, LPCSTR className, LPCSTR text, int x, int y, int width, int height)
{
    return Replace(window, className, text, {x, y}, {width, height}, {}, {});
}

HWND WINAPI ReplaceChildWindowClassW(HWND window, LPCWSTR className, LPCWSTR text, int x, int y, int width, int height)
{
    return Replace(window, className, text, {x, y}, {width, height}, {}, {});
}
