#pragma once

#include <lumret/status_bar.h>
#include <lumret/string_provider.h>
#include <tests/support/input.h>
#include <tests/support/memory.h>
#include <tests/support/pixels.h>

#include <string>

inline constexpr RECT kBarRect{0, 0, 400, 30};

struct BarFixture {
    // The mouse is kept out of the way until a test moves it.
    explicit BarFixture(const ParentOptions& options = {}) : parent{options}
    {
        MoveMouse(parent, {600, 400});
        REQUIRE(InitialiseZoStatusBarA(GetModuleHandleA(nullptr)) > 0);
    }

    // In a font of known pixels, unless `ownFont` is false.
    HWND Make(DWORD style, LPCSTR text = "", const RECT& rect = kBarRect, bool ownFont = true)
    {
        if (bar)
            DestroyWindow(bar);
        bar = parent.Add(WC_ZOSTATUSBARA, style, text, rect);
        REQUIRE(bar);
        if (ownFont)
            Send(bar, WM_SETFONT, font.Get(), TRUE);
        return bar;
    }

    // Where the bar lies in its parent.
    RECT Place() const { return MapRect(nullptr, parent, WindowRect(bar)); }

    Picture Printed() const
    {
        const RECT client = ClientRect(bar);
        const Canvas canvas{client.right, client.bottom, kRed};
        Send(bar, WM_PRINT, HDC{canvas}, PRF_CLIENT | PRF_ERASEBKGND);
        return canvas.Capture();
    }

    int TextWidth(const std::string& text) const
    {
        const WindowDc dc{bar};
        const Selection selection{dc, font};
        SIZE size{};
        GetTextExtentPoint32A(dc, text.c_str(), text.size(), &size);
        return size.cx;
    }

    int FontHeight() const { return HeightOf(bar, font); }

    static int HeightOf(HWND window, HFONT font)
    {
        const WindowDc dc{window};
        const Selection selection{dc, font};
        TEXTMETRICA metrics{};
        GetTextMetricsA(dc, &metrics);
        return metrics.tmHeight;
    }

    ParentWindow parent;
    HWND bar = nullptr;
    const GdiObject<HFONT> font{
        CreateFontA(-13, 0, 0, 0, FW_NORMAL, 0, 0, 0, ANSI_CHARSET, 0, 0, NONANTIALIASED_QUALITY, 0, "Tahoma")};
};

// A square icon of one colour.
inline OwnedIcon SolidIcon(COLORREF colour, int side = 16)
{
    const std::vector<DWORD> pixels(side * side, RGB(GetBValue(colour), GetGValue(colour), GetRValue(colour)));
    const GdiObject colours{CreateBitmap(side, side, 1, 32, pixels.data())};
    const std::vector<BYTE> clear(side * side / 8 + side, 0);
    const GdiObject mask{CreateBitmap(side, side, 1, 1, clear.data())};
    ICONINFO info{TRUE, 0, 0, mask, colours};
    return OwnedIcon{CreateIconIndirect(&info)};
}

inline QSBTrayItem TrayItem(HICON icon, const char* tip)
{
    QSBTrayItem item{QSBTIF_ICON | QSBTIF_TIP, {}, icon, {}};
    lstrcpynA(item.szTip, tip, sizeof item.szTip);
    return item;
}
