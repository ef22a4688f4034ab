// Small things that all window code needs.
#pragma once

#include <incpriv/cast.h>
#include <incpriv/owner.h>

using OwnedWindow = Owner<HWND, DestroyWindow>;

inline constexpr DWORD kEdgeExStyles = WS_EX_CLIENTEDGE | WS_EX_STATICEDGE | WS_EX_WINDOWEDGE;

inline DWORD GetStyle(HWND window) { return GetWindowLongA(window, GWL_STYLE); }
inline DWORD GetExStyle(HWND window) { return GetWindowLongA(window, GWL_EXSTYLE); }

// Whether the style has any of the bits.
inline bool HasStyle(HWND window, DWORD bits) { return GetStyle(window) & bits; }

// These return the old style.
inline DWORD SetStyle(HWND window, DWORD style) { return SetWindowLongA(window, GWL_STYLE, style); }
inline DWORD SetExStyle(HWND window, DWORD style) { return SetWindowLongA(window, GWL_EXSTYLE, style); }
inline DWORD ModifyStyle(HWND window, DWORD remove, DWORD add)
{
    return SetStyle(window, (GetStyle(window) & ~remove) | add);
}

// Sets a style, such as the one a window was created with, but leaves it shown or hidden, enabled or disabled as it is
// now. During creation the window is not yet visible, and setting WS_VISIBLE then would cost it its first WM_PAINT.
inline DWORD SetStyleKeepingState(HWND window, DWORD style)
{
    constexpr DWORD kState = WS_VISIBLE | WS_DISABLED;
    return SetStyle(window, (style & ~kState) | (GetStyle(window) & kState));
}

// Has the system calculate a window's frame anew, after a style change that gives it a border or takes one away.
inline void RecalculateFrame(HWND window)
{
    SetWindowPos(window, nullptr, 0, 0, 0, 0,
                 SWP_NOSIZE | SWP_NOMOVE | SWP_NOZORDER | SWP_NOACTIVATE | SWP_FRAMECHANGED);
}

inline HINSTANCE GetWindowModule(HWND window) { return As<HINSTANCE>(GetWindowLongA(window, GWL_HINSTANCE)); }

inline HFONT GetFont(HWND window) { return As<HFONT>(SendMessageA(window, WM_GETFONT, 0, 0)); }
inline void SetFont(HWND window, HFONT font, BOOL redraw)
{
    SendMessageA(window, WM_SETFONT, As<WPARAM>(font), LOWORD(redraw));
}

constexpr int GetRectWidth(const RECT& rect) { return rect.right - rect.left; }
constexpr int GetRectHeight(const RECT& rect) { return rect.bottom - rect.top; }

// Both are empty for a window that does not exist.
inline RECT ClientRect(HWND window)
{
    RECT rect{};
    GetClientRect(window, &rect);
    return rect;
}

inline RECT WindowRect(HWND window)
{
    RECT rect{};
    GetWindowRect(window, &rect);
    return rect;
}

// Converts between the client coordinates of two windows; NULL is the screen.
inline RECT MapRect(HWND from, HWND to, RECT rect)
{
    MapWindowPoints(from, to, reinterpret_cast<POINT*>(&rect), 2);
    return rect;
}

// The signed halves of a mouse message's lParam, or of GetMessagePos.
constexpr POINT UnpackPoint(LPARAM packed) { return {static_cast<SHORT>(packed), static_cast<SHORT>(packed >> 16)}; }

inline bool IsKeyPressed(int key) { return GetKeyState(key) < 0; }

inline bool IsSameOrChild(HWND window, HWND other) { return window == other || IsChild(window, other); }

// Erases and repaints at once.
inline void InvalidateAndUpdate(HWND window, const RECT* rect = nullptr)
{
    InvalidateRect(window, rect, TRUE);
    UpdateWindow(window);
}

inline void DestroyWindowAndClear(HWND* window)
{
    if (*window) {
        DestroyWindow(*window);
        *window = nullptr;
    }
}

// Anything with a top byte is no plain colour: CLR_INVALID, the callback colour and other special values.
constexpr bool IsValidColour(COLORREF colour) { return colour >> 24 == 0; }
