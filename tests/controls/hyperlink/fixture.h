#pragma once

#include <incpriv/chars.h>
#include <lumret/hyperlink.h>
#include <lumret/string_provider.h>
#include <tests/support/input.h>
#include <tests/support/memory.h>
#include <tests/support/pixels.h>

inline constexpr RECT kLinkRect{20, 20, 220, 44};
inline constexpr int kLinkWidth = GetRectWidth(kLinkRect);
inline constexpr int kLinkHeight = GetRectHeight(kLinkRect);
inline constexpr POINT kOnText{8, 12};
inline constexpr POINT kAway{400, 300};

inline constexpr COLORREF kNavy = RGB(0, 0, 128);
inline constexpr COLORREF kPurple = RGB(128, 0, 128);
inline constexpr COLORREF kPaper = RGB(250, 245, 230);

struct LinkFixture {
    LinkFixture()
    {
        REQUIRE(InitialiseZoHyperlinkA(GetModuleHandleA(nullptr)) > 0);
        MoveMouse(parent, kAway);
        // No test lets the shell open what is not there: that would show a message box.
        parent.onMessage = [this](UINT message, WPARAM wParam, LPARAM) -> Answer {
            if (message == WM_COMMAND && HIWORD(wParam) == QHLN_NAVIGATE)
                return veto;
            return std::nullopt;
        };
    }

    HWND Make(DWORD style, LPCSTR text = "Link")
    {
        if (link)
            DestroyWindow(link);
        link = parent.Add(WC_ZOHYPERLINKA, style, text, kLinkRect);
        REQUIRE(link);
        Send(link, WM_SETFONT, font.Get());
        Send(link, QHLM_SETBKCLR, 0, kPaper);
        return link;
    }

    // The commands since the last call.
    Codes Taken()
    {
        const Codes codes = parent.Commands();
        parent.Clear();
        return codes;
    }

    Picture Printed() const
    {
        const Canvas canvas{kLinkWidth, kLinkHeight};
        Send(link, WM_PRINT, HDC{canvas}, PRF_CLIENT | PRF_ERASEBKGND);
        return canvas.Capture();
    }

    // The one colour besides the paper, which should be the text's.
    COLORREF Ink() const
    {
        const Picture picture = Printed();
        const RECT ink = picture.BoundsOfAllBut(kPaper);
        return IsRectEmpty(&ink) ? CLR_INVALID : picture.At(FirstInk(picture, ink));
    }

    static POINT FirstInk(const Picture& picture, const RECT& within)
    {
        for (int y = within.top; y < within.bottom; ++y)
            for (int x = within.left; x < within.right; ++x)
                if (picture.At(x, y) != kPaper)
                    return {x, y};
        return {};
    }

    ParentWindow parent;
    HWND link = nullptr;
    LRESULT veto = 1;
    const GdiObject<HFONT> font{
        CreateFontA(-13, 0, 0, 0, FW_NORMAL, 0, 0, 0, ANSI_CHARSET, 0, 0, NONANTIALIASED_QUALITY, 0, "Tahoma")};
};
