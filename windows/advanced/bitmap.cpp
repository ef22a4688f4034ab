// Transparency is made from raster operations and a monochrome mask, which every Windows and every device can do.
// Drawing without stretching is the case of equal sizes. The work is done only for the part of the target that its
// clipping lets through, so that a target larger than the screen costs no more than the screen; a draw that cannot
// have the bitmaps it needs fails.
#include "canvas.h"

#include <brenvik/diagnostics.h>
#include <hoskel/bitmap.h>

#include <iterator>

namespace {

constexpr COLORREF kStandardColours[] = {0xFFFFFF, 0x000000, 0x800000, 0x008000, 0x808000, 0x000080,
                                         0x008080, 0x800080, 0x808080, 0xC0C0C0, 0xFF0000, 0x00FF00,
                                         0xFFFF00, 0x0000FF, 0x00FFFF, 0xFF00FF};
static_assert(std::size(kStandardColours) == ROPT_LAST - ROPT_WHITE + 1);

// A rectangle of a device context.
struct Area {
    HDC dc;
    POINT origin;
    SIZE size;
};

BOOL Blit(const Area& to, const Area& from, DWORD operation)
{
    if (to.size.cx == from.size.cx && to.size.cy == from.size.cy) {
        return BitBlt(to.dc, to.origin.x, to.origin.y, to.size.cx, to.size.cy, from.dc, from.origin.x, from.origin.y,
                      operation);
    }
    return StretchBlt(to.dc, to.origin.x, to.origin.y, to.size.cx, to.size.cy, from.dc, from.origin.x, from.origin.y,
                      from.size.cx, from.size.cy, operation);
}

RECT Rect(const Area& area)
{
    return {area.origin.x, area.origin.y, area.origin.x + area.size.cx, area.origin.y + area.size.cy};
}

// The part of the area that the device context lets through, in its own coordinates; `reach` more at the left and
// top, for what is drawn that far right and down of where it lies.
RECT Visible(const Area& area, int reach = 0)
{
    RECT clip{}, visible{};
    if (GetClipBox(area.dc, &clip) == ERROR)
        return visible;
    clip.left -= reach;
    clip.top -= reach;
    const RECT whole = Rect(area);
    IntersectRect(&visible, &whole, &clip);
    return visible;
}

SIZE SizeOf(const RECT& rect) { return {rect.right - rect.left, rect.bottom - rect.top}; }

POINT TopLeft(const RECT& rect) { return {rect.left, rect.top}; }

// The picture is put together off the screen, so that it does not flicker, and only where the target shows it.
bool DrawKeyed(const Area& target, const Area& source, COLORREF transparent)
{
    const RECT visible = Visible(target);
    if (IsRectEmpty(&visible))
        return true;

    // A copy into a monochrome bitmap makes the source's background colour white and all else black. Whatever lies
    // outside the source bitmap stays white, and so transparent.
    const auto maskCanvas = Canvas::Monochrome(target.dc, source.size);
    const auto work = Canvas::Like(target.dc, SizeOf(visible), TopLeft(visible));
    if (!maskCanvas || !work)
        return false;
    const Area mask{maskCanvas, {}, source.size};
    maskCanvas.Fill(WHITENESS);
    {
        const BackColourScope key{source.dc, transparent};
        Blit(mask, source, SRCCOPY);
    }

    const Area onWork{work, target.origin, target.size};
    const Area shown{target.dc, TopLeft(visible), SizeOf(visible)};
    SetStretchBltMode(work, BLACKONWHITE);
    const BackColourScope background{target.dc, kWhite};
    Blit({work, shown.origin, shown.size}, shown, SRCCOPY);
    Blit(onWork, source, SRCINVERT);
    Blit(onWork, mask, SRCAND);
    Blit(onWork, source, SRCINVERT);
    Blit(shown, {work, shown.origin, shown.size}, SRCCOPY);
    return true;
}

// Paints the white part of `shape`, a canvas of the target's part `within`, in a system colour, `shift` pixels right
// and down.
bool DrawShape(HDC target, const Canvas& shape, const RECT& within, int shift, int systemColour)
{
    const auto coloured = Canvas::Like(target, SizeOf(within), TopLeft(within));
    if (!coloured)
        return false;
    const Area part{coloured, TopLeft(within), SizeOf(within)};
    SetBkColor(coloured, GetSysColor(systemColour));
    Blit(part, {shape, part.origin, part.size}, SRCCOPY);
    return DrawKeyed({target, {within.left + shift, within.top + shift}, part.size}, part, kBlack);
}

// The shape is what remains dark when the image is drawn on white, so the image's white pixels are no part of it.
bool DrawDisabled(const Area& target, const Area& source, ROpType look, COLORREF transparent)
{
    const int shift = look == ROPT_EMBOSSED ? 1 : 0;
    const RECT within = Visible(target, shift);
    if (IsRectEmpty(&within))
        return true;
    const auto shape = Canvas::Monochrome(target.dc, SizeOf(within), TopLeft(within));
    if (!shape)
        return false;
    shape.Fill(WHITENESS);
    if (!DrawKeyed({shape, target.origin, target.size}, source, transparent))
        return false;
    shape.Fill(DSTINVERT);

    if (look != ROPT_DISABLED && !DrawShape(target.dc, shape, within, shift, COLOR_BTNHIGHLIGHT))
        return false;
    return look == ROPT_HIGHLIGHT || DrawShape(target.dc, shape, within, 0, COLOR_GRAYTEXT);
}

int WithinBitmap(int extent, int whole) { return extent < 0 || extent > whole ? whole : extent; }

// Without a target size the part is drawn in its own.
BOOL Draw(HDC dc, POINT place, const SIZE* targetSize, HBITMAP bitmap, POINT partOrigin, SIZE partSize, ROpType type,
          COLORREF colour)
{
    int width, height;
    if (!Bitmap_GetSize(bitmap, &width, &height))
        return FALSE;

    const MemoryDc sourceDC{dc};
    const Selection selection{sourceDC, bitmap};
    const Area source{sourceDC, partOrigin, {WithinBitmap(partSize.cx, width), WithinBitmap(partSize.cy, height)}};
    const Area target{dc, place, targetSize ? *targetSize : source.size};

    type = Bitmap_ValidateROpType(type);
    if (type == ROPT_OPAQUE)
        return Blit(target, source, SRCCOPY) != FALSE;

    const COLORREF transparent = Bitmap_GetROpColour(sourceDC, type, width, height, colour);
    if (type == ROPT_DISABLED || type == ROPT_HIGHLIGHT || type == ROPT_EMBOSSED)
        return DrawDisabled(target, source, type, transparent);
    return DrawKeyed(target, source, transparent);
}

} // namespace

int WINAPI Bitmap_Initialise() { return 0; }
void WINAPI Bitmap_Uninitialise() {}

ROpType WINAPI Bitmap_ValidateROpType(ROpType type)
{
    return type >= ROPT_FIRST && type <= ROPT_LAST ? type : ROPT_OPAQUE;
}

COLORREF WINAPI Bitmap_GetROpColour(HDC dc, ROpType type, int width, int height, COLORREF colour)
{
    if (Bitmap_ValidateROpType(type) != type) {
        Trace_PrintfA("An invalid ROpType value was encountered! Treating as opaque\n");
        return CLR_INVALID;
    }
    switch (type) {
    case ROPT_OPAQUE: return CLR_INVALID;
    case ROPT_TOPLEFT: return GetPixel(dc, 0, 0);
    case ROPT_TOPRIGHT: return GetPixel(dc, width - 1, 0);
    case ROPT_BOTTOMLEFT: return GetPixel(dc, 0, height - 1);
    case ROPT_BOTTOMRIGHT: return GetPixel(dc, width - 1, height - 1);
    default: return type >= ROPT_WHITE ? kStandardColours[type - ROPT_WHITE] : colour;
    }
}

BOOL WINAPI Bitmap_GetSize(HBITMAP bitmap, int* width, int* height)
{
    // GetObject alone would also describe a brush or a font.
    BITMAP description{};
    const bool known = GetObjectType(bitmap) == OBJ_BITMAP && GetObjectA(bitmap, sizeof(description), &description);
    if (width)
        *width = description.bmWidth;
    if (height)
        *height = description.bmHeight;
    return known;
}

BOOL WINAPI Bitmap_DrawTransparent(HDC dc, HBITMAP bitmap, int sourceX, int sourceY, int x, int y, int width,
                                   int height, ROpType type, COLORREF colour)
{
    return Draw(dc, {x, y}, nullptr, bitmap, {sourceX, sourceY}, {width, height}, type, colour);
}

BOOL WINAPI Bitmap_StretchTransparent(HDC dc, HBITMAP bitmap, int sourceX, int sourceY, int sourceWidth,
                                      int sourceHeight, int x, int y, int width, int height, ROpType type,
                                      COLORREF colour)
{
    const SIZE targetSize{width, height};
    return Draw(dc, {x, y}, &targetSize, bitmap, {sourceX, sourceY}, {sourceWidth, sourceHeight}, type, colour);
}
