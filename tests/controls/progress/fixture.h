/*
 * Gives each progress test a registered control class, a parent window and 200 by 24 pixel bars
 * inside it. Printed reads a bar back through WM_PRINT, so a test can compare pixels without
 * relying on what is visible on the screen.
 */
#pragma once

#include <incpriv/chars.h>
#include <lumret/progress.h>
#include <lumret/string_provider.h>
#include <tests/support/memory.h>
#include <tests/support/pixels.h>

#include <climits>
#include <commctrl.h>

inline constexpr RECT kBarRect{10, 10, 210, 34};
inline constexpr int kBarWidth = GetRectWidth(kBarRect);
inline constexpr int kBarHeight = GetRectHeight(kBarRect);

struct ProgressFixture {
    ProgressFixture() { REQUIRE(InitialiseZoProgressA(GetModuleHandleA(nullptr)) > 0); }

    HWND Make(DWORD style, LPCSTR text = "")
    {
        const HWND bar = parent.Add(WC_ZOPROGRESSA, style, text, kBarRect);
        REQUIRE(bar);
        return bar;
    }

    ParentWindow parent;
};

// The whole control, as WM_PRINT draws it.
inline Picture Printed(HWND bar)
{
    const Canvas canvas{kBarWidth, kBarHeight};
    Send(bar, WM_PRINT, HDC{canvas}, PRF_CLIENT);
    return canvas.Capture();
}
