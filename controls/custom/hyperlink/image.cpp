// The image that the link shows in place of its text, and which it owns.
#include "hyperlink.h"

#include <galdry/geometry.h>

namespace {

constexpr int kIconSide = 32;

// The static control's type for an image of the type; SS_LEFT for none.
bool StaticTypeOf(UINT type, DWORD& staticType)
{
    constexpr DWORD kTypes[] = {SS_LEFT, SS_BITMAP, SS_ICON, SS_ICON, SS_ENHMETAFILE};
    staticType = type < std::size(kTypes) ? kTypes[type] : SS_LEFT;
    return type < std::size(kTypes);
}

} // namespace

// The same handle again is kept, not released.
LRESULT Hyperlink::SetImage(UINT type, HANDLE handle)
{
    if (handle != image)
        ReleaseImage();
    imageType = type;
    image = handle;

    DWORD staticType = SS_LEFT;
    ZO_ASSERT(StaticTypeOf(type, staticType), "0");
    ModifyStyle(hwnd, SS_TYPEMASK, staticType);

    imageSize = {};
    if (type == QHLIMAGE_BITMAP) {
        BITMAP bitmap{};
        GetObjectA(handle, sizeof bitmap, &bitmap);
        imageSize = {bitmap.bmWidth, bitmap.bmHeight};
    } else if (type == QHLIMAGE_ICON || type == QHLIMAGE_CURSOR) {
        imageSize = {kIconSide, kIconSide};
    } else {
        return 0;
    }
    if (!Has(SS_REALSIZEIMAGE | SS_CENTERIMAGE))
        FitToImage();
    return 0;
}

LRESULT Hyperlink::GetImage(UINT* type) const
{
    if (type)
        *type = imageType;
    return As<LRESULT>(image);
}

void Hyperlink::ReleaseImage()
{
    switch (std::exchange(imageType, QHLIMAGE_NONE)) {
    case QHLIMAGE_NONE: break;
    case QHLIMAGE_BITMAP: DeleteObject(image); break;
    case QHLIMAGE_ICON:
    case QHLIMAGE_CURSOR: DestroyIcon(As<HICON>(image)); break;
    case QHLIMAGE_ENHMETAFILE: DeleteEnhMetaFile(As<HENHMETAFILE>(image)); break;
    default: ZO_FAIL("0");
    }
    image = nullptr;
}

// The client area takes the image's size. With SS_RIGHTJUST the bottom-right corner stays, else the top-left.
void Hyperlink::FitToImage()
{
    RECT rect{};
    GetChildRect(Parent(), hwnd, &rect);
    RECT frame{0, 0, imageSize.cx, imageSize.cy};
    AdjustWindowRectEx(&frame, GetStyle(hwnd), FALSE, GetExStyle(hwnd));
    const int width = GetRectWidth(frame);
    const int height = GetRectHeight(frame);
    if (Has(SS_RIGHTJUST)) {
        rect.left = rect.right - width;
        rect.top = rect.bottom - height;
    }
    SetWindowPos(hwnd, nullptr, rect.left, rect.top, width, height, SWP_NOZORDER | SWP_FRAMECHANGED);
}
