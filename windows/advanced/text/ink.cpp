// Measurements that no font metric gives. The text is drawn off the screen, and the pixels are looked at.
#include "line.h"

#include <galdry/fonts.h>
#include <hoskel/text.h>
#include <incpriv/assertion.h>
#include <incpriv/window.h>
#include <windows/advanced/canvas.h>

#include <algorithm>

namespace {

struct InkRows {
    int first;
    int last;
};

bool RowHasInk(HDC dc, int y, int width)
{
    for (int x = 0; x < width; ++x) {
        const COLORREF pixel = GetPixel(dc, x, y);
        if (!ZO_ASSERT(pixel != CLR_INVALID, "clr != CLR_INVALID"))
            return false;
        if (pixel == kBlack)
            return true;
    }
    return false;
}

// The bitmap is monochrome, so that font smoothing cannot turn black into grey.
template <class Char>
std::optional<InkRows> FindInk(HDC dc, Char character, SIZE cell, UINT flags)
{
    const auto canvas = Canvas::Monochrome(dc, cell);
    const Selection font{canvas, GetCurrentObject(dc, OBJ_FONT)};
    canvas.Fill(WHITENESS);
    DrawLine(canvas, &character, 1, {0, 0, cell.cx, cell.cy}, flags);

    InkRows rows{0, cell.cy - 1};
    while (rows.first <= rows.last && !RowHasInk(canvas, rows.first, cell.cx))
        ++rows.first;
    if (rows.first > rows.last)
        return std::nullopt;
    while (rows.last > rows.first && !RowHasInk(canvas, rows.last, cell.cx))
        --rows.last;
    return rows;
}

template <class Char>
BOOL InkExtent(HDC dc, Char character, int* height, int* top, int topMargin, int bottomMargin, UINT flags)
{
    ZO_AW_TYPE(Char, TEXTMETRIC) metrics{};
    const BOOL measured = ZO_AW(Char, GetTextMetrics)(dc, &metrics);
    const SIZE cell{metrics.tmMaxCharWidth, metrics.tmHeight};

    std::optional<InkRows> ink = FindInk(dc, character, cell, flags);
    if (!ink)
        ink = FindInk<Char>(dc, '=', cell, flags);
    if (height)
        *height = ink ? topMargin + (ink->last - ink->first + 1) + bottomMargin : -1;
    if (top)
        *top = ink ? ink->first + 1 + topMargin : -1;
    return measured;
}

constexpr DWORD kWhitePixel = 0xFFFFFF;
constexpr DWORD kColourBits = 0xFFFFFF;

// Draws the text with a white background on black, and finds how far beyond its measured size that background reaches.
// Only the columns beyond the measured width are kept, and they are read a row at a time. Nothing when there is no
// bitmap to draw on: a size that looked at no pixels could be short of the overhang.
std::optional<SIZE> DrawnExtent(HDC dc, HGDIOBJ font, LPCSTR text, int length, SIZE measured)
{
    const SIZE beyond{measured.cx, measured.cy};
    if (!beyond.cx || !beyond.cy)
        return SIZE{measured.cx + 1, measured.cy};
    const DibCanvas canvas{dc, beyond};
    if (!canvas)
        return std::nullopt;
    SetWindowOrgEx(canvas, measured.cx, 0, nullptr);
    const Selection selection{canvas, font};
    PatBlt(canvas, measured.cx, 0, beyond.cx, beyond.cy, BLACKNESS);
    DrawLine(canvas, text, length, {0, 0, 2 * measured.cx, measured.cy}, DT_SINGLELINE | DT_NOCLIP);

    int rightEdge = 0;
    for (int y = 0; y < beyond.cy; ++y) {
        const DWORD* row = canvas.Row(y);
        for (int x = beyond.cx - 1; x > rightEdge; --x) {
            if ((row[x] & kColourBits) == kWhitePixel) {
                rightEdge = x;
                break;
            }
        }
    }
    return SIZE{measured.cx + rightEdge + 1, measured.cy};
}

} // namespace

BOOL WINAPI GetCharInkExtentA(HDC dc, CHAR character, int* height, int* top, int topMargin, int bottomMargin,
                              UINT flags)
{
    return InkExtent(dc, character, height, top, topMargin, bottomMargin, flags);
}

BOOL WINAPI GetCharInkExtentW(HDC dc, WCHAR character, int* height, int* top, int topMargin, int bottomMargin,
                              UINT flags)
{
    return InkExtent(dc, character, height, top, topMargin, bottomMargin, flags);
}

BOOL WINAPI GetDrawnTextExtentA(HDC dc, LPCSTR text, int length, SIZE* size)
{
    length = LineLength(text, length);
    const std::optional<SIZE> measured = MeasureLine(dc, text, length);
    const std::optional<SIZE> drawn =
        measured ? DrawnExtent(dc, GetCurrentObject(dc, OBJ_FONT), text, length, *measured) : std::nullopt;
    *size = drawn.value_or(SIZE{});
    return drawn.has_value();
}

BOOL WINAPI GetDrawnTextExtentInWindowA(HWND window, LPCSTR text, int length, SIZE* size)
{
    length = LineLength(text, length);
    if (!GetTextExtentInWindowA(window, text, length, size)) {
        *size = {};
        return FALSE;
    }
    const WindowDc dc{window};
    const std::optional<SIZE> drawn = DrawnExtent(dc, GetFont(window), text, length, *size);
    *size = drawn.value_or(SIZE{});
    return drawn.has_value();
}
