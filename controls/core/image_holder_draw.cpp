// Drawing a holder's images. The looks that an image list lacks are drawn from a copy of the image on a key colour.
#include "holders.h"

#include <hoskel/bitmap.h>
#include <incpriv/gdi.h>

namespace {

// The key colours for a list without a background colour of its own.
constexpr COLORREF kDisabledKey = RGB(255, 0, 255);
constexpr COLORREF kStretchKey = RGB(255, 255, 0);

constexpr int kWholeBitmap = -1;

struct KeyedImage {
    GdiObject<HBITMAP> bitmap; // NULL when the image cannot be had
    COLORREF key;
};

UINT ListStyle(UINT flags)
{
    switch (flags) {
    case IHD_TRANSPARENT:
    case IHD_DISABLED:
    case IHD_HIGHLIGHT:
    case IHD_EMBOSSED: return ILD_TRANSPARENT;
    case IHD_BLEND25: return ILD_BLEND25;
    case IHD_BLEND50:
    case IHD_SELECTED: return ILD_BLEND50;
    case IHD_MASK: return ILD_MASK;
    default: return ILD_NORMAL;
    }
}

ROpType Look(UINT flags)
{
    if (flags & IHD_EMBOSSED)
        return ROPT_EMBOSSED;
    if (flags & IHD_DISABLED)
        return ROPT_DISABLED;
    return flags & IHD_HIGHLIGHT ? ROPT_HIGHLIGHT : ROPT_COLOUR;
}

KeyedImage CopyImage(HIMAGELIST list, int index, SIZE size, HDC target, COLORREF defaultKey)
{
    const COLORREF background = ImageList_GetBkColor(list);
    const COLORREF key = background == CLR_NONE ? defaultKey : background;
    GdiObject bitmap{CreateCompatibleBitmap(target, size.cx, size.cy)};
    const GdiObject brush{CreateSolidBrush(key)};

    const MemoryDc memory{target};
    const Selection bitmapSelection{memory, bitmap};
    const Selection brushSelection{memory, brush};
    if (!bitmapSelection || !brushSelection)
        return {};
    PatBlt(memory, 0, 0, size.cx, size.cy, PATCOPY);
    if (!ImageList_Draw(list, index, memory, 0, 0, ILD_NORMAL))
        return {};
    return {std::move(bitmap), key};
}

} // namespace

BOOL WINAPI ImageHolder_Draw(HIMAGEHOLDER holder, HDC dc, int index, int x, int y, UINT flags)
{
    return ImageHolder_DrawEx(holder, dc, index, x, y, 0, 0, flags);
}

BOOL WINAPI ImageHolder_DrawEx(HIMAGEHOLDER holder, HDC dc, int index, int x, int y, int width, int height, UINT flags)
{
    int current;
    const HIMAGELIST list = ImageHolder_GetImageList(holder, &current, nullptr);
    if (index < IHI_NONE)
        index = current;
    if (!list || index < 0)
        return FALSE;

    SIZE size;
    ImageHolder_GetIconSize(holder, &size);
    if (width < 1 || width > size.cx)
        width = size.cx;
    if (height < 1 || height > size.cy)
        height = size.cy;
    if (!(flags & (IHD_DISABLED | IHD_EMBOSSED)))
        return ImageList_DrawEx(list, index, dc, x, y, width, height, CLR_DEFAULT, CLR_DEFAULT, ListStyle(flags)) != 0;

    const KeyedImage image = CopyImage(list, index, size, dc, kDisabledKey);
    if (!image.bitmap)
        return FALSE;
    Bitmap_DrawTransparent(dc, image.bitmap, 0, 0, x, y, width, height, Look(flags), image.key);
    return TRUE;
}

BOOL WINAPI ImageHolder_DrawStretch(HIMAGEHOLDER holder, HDC dc, int index, int x, int y, int width, int height,
                                    UINT flags)
{
    const HIMAGELIST list = ImageHolder_GetImageList(holder, nullptr, nullptr);
    if (!list)
        return FALSE;

    SIZE size;
    ImageHolder_GetIconSize(holder, &size);
    if (width < 1)
        width = size.cx;
    if (height < 1)
        height = size.cy;
    if (width == size.cx && height == size.cy)
        return ImageHolder_Draw(holder, dc, index, x, y, flags);

    const KeyedImage image = CopyImage(list, index, size, dc, kStretchKey);
    if (!image.bitmap)
        return FALSE;
    const OffScreenDc work{dc, {x, y, x + width, y + height}};
    BitBlt(work, x, y, width, height, dc, x, y, SRCCOPY);
    Bitmap_StretchTransparent(work, image.bitmap, 0, 0, kWholeBitmap, kWholeBitmap, x, y, width, height, Look(flags),
                              image.key);
    return TRUE;
}
