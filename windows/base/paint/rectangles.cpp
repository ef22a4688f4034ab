#define ZO_UNIT "QWPaint"
#include <galdry/paint.h>

#include <incpriv/assertion.h>
#include <incpriv/gdi.h>

#include <algorithm>

namespace {

// A horizontal and a vertical line from one corner. As always, a line stops short of its end point.
void DrawCorner(HDC dc, POINT corner, POINT ends)
{
    MoveToEx(dc, corner.x, corner.y, nullptr);
    LineTo(dc, corner.x, ends.y);
    MoveToEx(dc, corner.x, corner.y, nullptr);
    LineTo(dc, ends.x, corner.y);
}

void DrawCornerWith(HDC dc, HPEN pen, POINT corner, POINT ends)
{
    const Selection selection{dc, pen};
    if (ZO_ASSERT(selection, "NULL != hpen"))
        DrawCorner(dc, corner, ends);
}

} // namespace

BOOL WINAPI FillSolidRect(HDC dc, const RECT* rect, COLORREF colour)
{
    const BackColourScope background{dc, colour};
    return ExtTextOutA(dc, 0, 0, ETO_OPAQUE, rect, nullptr, 0, nullptr) != FALSE;
}

BOOL WINAPI FillSolidRectRgn(HDC dc, const RECT* rect, COLORREF colour, const RECT* other, int mode)
{
    const GdiObject region{CreateRectRgnIndirect(rect)};
    const GdiObject otherRegion{CreateRectRgnIndirect(other)};
    CombineRgn(region, region, otherRegion, mode);
    SelectClipRgn(dc, region);
    return FillSolidRect(dc, rect, colour);
}

BOOL WINAPI Draw3dRect(HDC dc, const RECT* rect, COLORREF topLeft, COLORREF bottomRight, int penWidth)
{
    GdiObject topLeftPen{CreatePen(PS_SOLID, penWidth, topLeft)};
    GdiObject bottomRightPen{CreatePen(PS_SOLID, penWidth, bottomRight)};
    const POINT last{rect->right - 1, rect->bottom - 1};
    DrawCornerWith(dc, topLeftPen, {rect->left, rect->top}, last);
    DrawCornerWith(dc, bottomRightPen, last, {rect->left - 1, rect->top - 1});

    ZO_ASSERT(DeleteObject(bottomRightPen.Release()), "DeleteObject(hpenBottomRight)");
    return ZO_ASSERT(DeleteObject(topLeftPen.Release()), "DeleteObject(hpenTopLeft)");
}

BOOL WINAPI DrawRectCorners(HDC dc, const RECT* rect, int length)
{
    if (!ZO_ASSERT(rect, "lpcrc"))
        return TRUE;

    const int arm = std::max(length, 1) + 1;
    const LONG left = rect->left, top = rect->top, right = rect->right - 1, bottom = rect->bottom - 1;
    DrawCorner(dc, {left, top}, {left + arm, top + arm});
    DrawCorner(dc, {left, bottom}, {left + arm, bottom - arm});
    DrawCorner(dc, {right, top}, {right - arm, top + arm});
    DrawCorner(dc, {right, bottom}, {right - arm, bottom - arm});
    return TRUE;
}
