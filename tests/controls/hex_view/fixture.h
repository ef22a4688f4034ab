#pragma once

#include <lumret/hex_view.h>
#include <tests/support/input.h>
#include <tests/support/memory.h>
#include <tests/support/pixels.h>

#include <string>
#include <vector>

inline constexpr int kMargin = 4;         // at the left and the right, and before the characters
inline constexpr int kVerticalMargin = 2; // at the top and the bottom
inline constexpr int kGap = 4;            // between two items
inline constexpr int kSpacing = 2;        // between two lines
inline constexpr COLORREF kPaper = RGB(250, 248, 240);
inline constexpr COLORREF kInk = RGB(20, 40, 120);

using Bytes = std::vector<BYTE>;

constexpr int CeilingOf(int dividend, int divisor) { return (dividend + divisor - 1) / divisor; }

// 0, 1, 2 and so on.
inline Bytes Counting(size_t count)
{
    Bytes bytes(count);
    for (size_t index = 0; index < count; ++index)
        bytes[index] = static_cast<BYTE>(index);
    return bytes;
}

// A text that DrawText is to show at a place, with its flags.
struct Placed {
    int x, y;
    std::string text;
    UINT flags = 0;
};

struct HexFixture {
    HexFixture() { REQUIRE(InitialiseZoHexViewA(GetModuleHandleA(nullptr)) > 0); }
    ~HexFixture() { Destroy(); }

    // A view of the given client size, in our font and colours, without a border.
    HWND Make(DWORD style, int width = 300, int height = 200, const HexViewData* data = nullptr)
    {
        Destroy();
        view = CreateWindowExA(0, WC_ZOHEXVIEWA, "", WS_CHILD | WS_VISIBLE | style, 10, 10, width, height, parent,
                               nullptr, nullptr, const_cast<HexViewData*>(data));
        REQUIRE(view);
        Send(view, WM_SETFONT, font.Get(), TRUE);
        Send(view, QCCM_SETBKCLR, 0, kPaper);
        Send(view, QCCM_SETTEXTCLR, -1, kInk);
        return view;
    }

    void Destroy()
    {
        if (view)
            DestroyWindow(std::exchange(view, nullptr));
    }

    // Shows the caller's bytes, which must outlive the view or the next block.
    void Show(const void* bytes, size_t count) const
    {
        HexViewData data{QHVDF_MEMORY, const_cast<void*>(bytes), static_cast<DWORD>(count), 0};
        REQUIRE(Send(view, QHVM_SETDATA, 0, &data) == 1);
    }
    void Show(const Bytes& bytes) const { Show(bytes.data(), bytes.size()); }

    HexViewData Data() const
    {
        HexViewData data{};
        Send(view, QHVM_GETDATA, 0, &data);
        return data;
    }

    // The width of a view whose items or characters just fit, and an item more would not.
    int WidthFor(int characters) const { return 2 * kMargin + characters * CharWidth(); }

    int CharWidth() const { return Metrics().tmMaxCharWidth; }
    int LineHeight() const { return Metrics().tmHeight + kSpacing; }

    TEXTMETRICA Metrics() const
    {
        const MemoryDc dc;
        const Selection selection{dc, font};
        TEXTMETRICA metrics{};
        GetTextMetricsA(dc, &metrics);
        return metrics;
    }

    int Position() const { return GetScrollPos(view, SB_VERT); }
    int Maximum() const
    {
        int minimum = 0;
        int maximum = 0;
        GetScrollRange(view, SB_VERT, &minimum, &maximum);
        return maximum;
    }
    bool BarShown() const { return HasStyle(view, WS_VSCROLL); }

    // The client area as the view paints it, background first.
    Picture Printed() const
    {
        const RECT client = ClientRect(view);
        const Canvas canvas{client.right, client.bottom, kRed};
        Send(view, WM_ERASEBKGND, HDC{canvas});
        Send(view, WM_PRINTCLIENT, HDC{canvas}, PRF_CLIENT);
        return canvas.Capture();
    }

    // The same area with the texts drawn as the view should draw them.
    Picture Expected(const std::vector<Placed>& texts) const
    {
        const RECT client = ClientRect(view);
        const Canvas canvas{client.right, client.bottom, kPaper};
        const Selection selection{canvas, font};
        SetTextColor(canvas, kInk);
        SetBkMode(canvas, TRANSPARENT);
        for (const Placed& placed : texts) {
            RECT rect{placed.x, placed.y, client.right, placed.y + LineHeight()};
            DrawTextA(canvas, placed.text.c_str(), placed.text.size(), &rect, placed.flags);
        }
        return canvas.Capture();
    }

    // Lines of texts, each line's items `pitch` apart, from the first line at the top.
    std::vector<Placed> Lines(const std::vector<std::vector<std::string>>& lines, int pitch, UINT flags = 0,
                              int left = kMargin) const
    {
        std::vector<Placed> texts;
        for (int row = 0; row < static_cast<int>(lines.size()); ++row)
            for (int column = 0; column < static_cast<int>(lines[row].size()); ++column)
                texts.push_back(
                    {left + column * pitch, kVerticalMargin + row * LineHeight(), lines[row][column], flags});
        return texts;
    }

    // The pitch of items of so many characters.
    int Pitch(int characters) const { return characters * CharWidth() + kGap; }

    ParentWindow parent;
    const GdiObject<HFONT> font{CreateFontA(-13, 0, 0, 0, FW_NORMAL, 0, 0, 0, ANSI_CHARSET, 0, 0,
                                            NONANTIALIASED_QUALITY, FIXED_PITCH | FF_MODERN, "Courier New")};
    HWND view = nullptr;
};
