// A text that shows in one colour over one part of the bar and in the other over the other part.
#include "contrast.h"

#include <galdry/paint.h>
#include <incpriv/gdi.h>
#include <incpriv/window.h>
#include <lumret/progress.h>

#include <algorithm>

namespace {

constexpr UINT kCentredLine = DT_CENTER | DT_VCENTER | DT_SINGLELINE | DT_NOCLIP;
constexpr COLORREF kBlack = RGB(0, 0, 0);

// Where a text of the size goes in the area.
RECT PlaceText(const RECT& area, SIZE size, DWORD alignment)
{
    LONG x = area.left + (GetRectWidth(area) - size.cx) / 2;
    if (alignment == QPCS_LEFT)
        x = area.left + kTextIndent;
    else if (alignment == QPCS_RIGHT)
        x = area.right - kTextIndent - size.cx;
    const LONG y = area.top + (GetRectHeight(area) - size.cy) / 2;
    return {x, y, x + size.cx, y + size.cy};
}

// A bitmap of the area's size in one colour, with the text centred on it in another.
GdiObject<HBITMAP> TextOnColour(HDC dc, HDC memory, const RECT& area, LPCSTR text, COLORREF ink, COLORREF paper)
{
    const RECT local{0, 0, GetRectWidth(area), GetRectHeight(area)};
    GdiObject<HBITMAP> bitmap{CreateCompatibleBitmap(dc, local.right, local.bottom)};
    if (const Selection selection{memory, bitmap}; selection) {
        FillSolidRect(memory, &local, paper);
        const TextColourScope colour{memory, ink};
        RECT rect = local;
        DrawTextA(memory, text, -1, &rect, kCentredLine);
    }
    return bitmap;
}

} // namespace

void DrawContrastText(HDC dc, const RECT& area, LPCSTR shown, HFONT textFont, DWORD alignment, ContrastColours colours,
                      int split, bool paletted)
{
    const MemoryDc memory{dc};
    const Selection fontSelection{memory, textFont};
    SetBkMode(memory, TRANSPARENT);
    SetTextCharacterExtra(memory, 0);

    SIZE extent{};
    GetTextExtentPoint32A(memory, shown, lstrlenA(shown), &extent);
    // Such a device shows the text centred whatever the style says.
    const RECT place = PlaceText(area, extent, paletted ? QPCS_CENTRE : alignment);

    if (!paletted) {
        // Black lets the bar through, and the colour of the letters turns one bar colour into the other.
        const RECT local{0, 0, extent.cx, extent.cy};
        const GdiObject bitmap{TextOnColour(dc, memory, local, shown, colours.text ^ colours.other, kBlack)};
        const Selection selection{memory, bitmap};
        if (selection)
            BitBlt(dc, place.left, place.top, extent.cx, extent.cy, memory, 0, 0, SRCINVERT);
        return;
    }

    // Two whole pictures, one for each side of the split.
    const GdiObject over{TextOnColour(dc, memory, area, shown, colours.text, colours.other)};
    const GdiObject beyond{TextOnColour(dc, memory, area, shown, colours.other, colours.text)};
    const LONG x = std::clamp<LONG>(area.left + split, place.left, place.right);
    if (const Selection selection{memory, over}; selection) {
        BitBlt(dc, place.left, place.top, x - place.left, GetRectHeight(place), memory, place.left - area.left,
               place.top - area.top, SRCCOPY);
    }
    if (const Selection selection{memory, beyond}; selection) {
        BitBlt(dc, x, place.top, place.right - x, GetRectHeight(place), memory, x - area.left, place.top - area.top,
               SRCCOPY);
    }
}
