// The image: one of a list by the button's state, or else the icon, or else the cursor.
#include "image_button.h"

#include <hoskel/bitmap.h>
#include <incpriv/gdi.h>

#include <initializer_list>

LRESULT ImageButton::SetImageList(UINT slots, HIMAGELIST list)
{
    const HIMAGELIST previous = ImageHolder_SetImageList(images, list, IHI_NONE, FALSE);
    for (int slot = 0, next = 0; slot < kImageSlots; ++slot)
        imageIndex[slot] = slots & 1 << slot ? next++ : IHI_NONE;
    UpdateImageSize();
    Snap();
    return As<LRESULT>(previous);
}

LRESULT ImageButton::SetPicture(HICON& member, HICON picture)
{
    const LRESULT previous = Exchange(member, picture);
    if (UpdateImageSize())
        Snap();
    return previous;
}

// Whether the size changed.
bool ImageButton::UpdateImageSize()
{
    SIZE size{};
    if (ImageHolder_HasImageList(images))
        ImageHolder_GetIconSize(images, &size);
    else if (icon)
        size = {GetSystemMetrics(SM_CXICON), GetSystemMetrics(SM_CYICON)};
    else if (cursor)
        size = {GetSystemMetrics(SM_CXCURSOR), GetSystemMetrics(SM_CYCURSOR)};

    if (size.cx == imageSize.cx && size.cy == imageSize.cy)
        return false;
    InvalidateRect(hwnd, nullptr, TRUE);
    imageSize = size;
    return true;
}

int ImageButton::CurrentImageIndex() const
{
    const auto firstOf = [this](std::initializer_list<ImageSlot> slots) {
        for (const ImageSlot slot : slots) {
            if (imageIndex[slot] != IHI_NONE)
                return imageIndex[slot];
        }
        return imageIndex[kNormalImage];
    };

    if (!IsWindowEnabled(hwnd))
        return Has(QIBS_HOTTRACK) ? firstOf({kDisabledImage, kIdleImage}) : firstOf({kDisabledImage});
    if (state == kPushed || (pressed && !Has(QIBS_STICKY)))
        return firstOf({kPushedImage});
    if (InStickyState())
        return firstOf({state == kChecked ? kCheckedImage : kIndeterminateImage, kPushedImage});
    if (IsIdle())
        return firstOf({kIdleImage, kPushedImage});
    return firstOf({ShowsFocus() ? kFocusedImage : kNormalImage});
}

void ImageButton::DrawPicture(HDC dc) const
{
    if (ImageHolder_HasImageList(images))
        ImageHolder_Draw(images, dc, CurrentImageIndex(), 0, 0, IHD_TRANSPARENT);
    else if (icon)
        DrawIcon(dc, 0, 0, icon);
    else
        DrawIconEx(dc, 0, 0, cursor, imageSize.cx, imageSize.cy, 0, nullptr, DI_NORMAL);
}

// The picture is composed on the face colour, which is then left out, so that the background shows round it.
void ImageButton::DrawImage(HDC dc, const RECT& place, COLORREF face) const
{
    if (const int technology = GetDeviceCaps(dc, TECHNOLOGY); technology != DT_RASDISPLAY)
        Trace_PrintfA("Cannot aquire compatible device context (TECHNOLOGY: %d). Drawing directly!\n", technology);
    if (imageSize.cx == 0 || IsRectEmpty(&place))
        return;

    const GdiObject bitmap{CreateCompatibleBitmap(dc, imageSize.cx, imageSize.cy)};
    {
        const MemoryDc memory{dc};
        if (!memory || !bitmap) {
            DrawPicture(dc);
            return;
        }
        const GdiObject brush{CreateSolidBrush(face)};
        const Selection bitmapSelection{memory, bitmap};
        const Selection brushSelection{memory, brush};
        PatBlt(memory, 0, 0, imageSize.cx, imageSize.cy, PATCOPY);
        DrawPicture(memory);
    }

    const bool embossed = !IsWindowEnabled(hwnd) && imageIndex[kDisabledImage] == IHI_NONE;
    const ROpType type = embossed ? ROPT_EMBOSSED : ROPT_COLOUR;
    const int width = GetRectWidth(place);
    const int height = GetRectHeight(place);
    if (Position() == QIBS_IMAGESTRETCH) {
        Bitmap_StretchTransparent(dc, bitmap, 0, 0, imageSize.cx, imageSize.cy, place.left, place.top, width, height,
                                  type, face);
    } else {
        Bitmap_DrawTransparent(dc, bitmap, 0, 0, place.left, place.top, width, height, type, face);
    }
}
