#include "image_button.h"

#include <incpriv/gdi.h>
#include <incpriv/platform_version.h>

#include <initializer_list>

namespace {

// As ever with lines, the last point is left out.
void Stroke(HDC dc, COLORREF colour, std::initializer_list<POINT> points)
{
    const GdiObject pen{CreatePen(PS_SOLID, 1, colour)};
    const Selection selection{dc, pen};
    Polyline(dc, points.begin(), points.size());
}

struct EdgeColours {
    COLORREF outerDark, innerDark, innerLight, outerLight;
};

void DrawRaisedEdge(HDC dc, const RECT& rect, const EdgeColours& colours, bool thick)
{
    const auto [left, top, right, bottom] = rect;
    if (thick)
        Stroke(dc, colours.innerDark, {{left + 1, bottom - 2}, {right - 2, bottom - 2}, {right - 2, top}});
    Stroke(dc, colours.outerDark, {{left, bottom - 1}, {right - 1, bottom - 1}, {right - 1, top - 1}});
    if (thick)
        Stroke(dc, colours.innerLight, {{left + 1, bottom - 3}, {left + 1, top + 1}, {right - 2, top + 1}});
    Stroke(dc, colours.outerLight, {{left, bottom - 1}, {left, top}, {right - 1, top}});
}

void DrawSunkenEdge(HDC dc, const RECT& rect, const EdgeColours& colours, bool thick)
{
    const auto [left, top, right, bottom] = rect;
    if (thick)
        Stroke(dc, colours.innerDark, {{left + 1, bottom - 2}, {left + 1, top + 1}, {right - 1, top + 1}});
    Stroke(dc, colours.outerDark, {{left, bottom - 1}, {left, top}, {right, top}});
    if (thick)
        Stroke(dc, colours.innerLight, {{left + 1, bottom - 2}, {right - 2, bottom - 2}, {right - 2, top}});
    Stroke(dc, colours.outerLight, {{left + 1, bottom - 1}, {right - 1, bottom - 1}, {right - 1, top}});
}

} // namespace

void ImageButton::DrawFrame(HDC dc, const Palette& palette) const
{
    if (!Has(QIBS_3DFRAME | QIBS_THINFRAME) || IsIdle())
        return;

    const COLORREF outline = GetSysColor(COLOR_WINDOWFRAME);
    RECT rect = ClientRect(hwnd);
    if (Has(QIBS_DEFAULT) && (hasFocus || !IsWindows95())) {
        const auto [left, top, right, bottom] = rect;
        Stroke(dc, outline, {{left, top}, {left, bottom - 1}, {right - 1, bottom - 1}, {right - 1, top}, {left, top}});
        InflateRect(&rect, -1, -1);
    }

    const bool thick = !Has(QIBS_THINFRAME);
    const EdgeColours colours{thick ? outline : palette.shadow, palette.shadow, palette.face, palette.highlight};
    (LooksDown() ? DrawSunkenEdge : DrawRaisedEdge)(dc, rect, colours, thick);
}
