// The bar's own area, and the buttons' images: a face with a symbol drawn over its right-hand part.
#include "edit_bar.h"

#include <hoskel/text.h>

namespace {

constexpr int kButtonSpacing = 1;          // between the bar's own area and the first button
constexpr int kCallbackCaptionRoom = 1024; // for a parent that tells a callback caption's length short

UINT DrawFlags(UINT itemState)
{
    if (itemState & ODS_DISABLED)
        return IHD_EMBOSSED | IHD_TRANSPARENT;
    if (itemState & ODS_GRAYED)
        return IHD_SELECTED | IHD_TRANSPARENT;
    if (itemState & ODS_CHECKED)
        return IHD_BLEND25 | IHD_TRANSPARENT;
    return IHD_TRANSPARENT;
}

} // namespace

LRESULT EditBar::OnEraseBackground(HDC dc) const
{
    COLORREF colour = CLR_INVALID;
    GetParentCtlColours(hwnd, dc, WM_CTLCOLORSTATIC, nullptr, &colour);
    const RECT client = ClientRect(hwnd);
    FillRect(dc, &client, GdiObject{CreateSolidBrush(ColourOr(colour, GetSysColor(COLOR_BTNFACE)))});
    return 1;
}

LRESULT EditBar::OnPaint(HDC dc) const
{
    if (dc)
        Paint(dc);
    else
        Paint(PaintDc{hwnd});
    return 1;
}

// Erasing is the default procedure's, which finds no brush of the class.
LRESULT EditBar::OnPrint(HDC dc, LPARAM options) const
{
    return PrintControl(*this, dc, options, [&] {
        if (options & PRF_ERASEBKGND)
            Default(WM_ERASEBKGND, As<WPARAM>(dc), 0);
    });
}

void EditBar::Paint(HDC dc) const
{
    const BackModeScope mode{dc, TRANSPARENT};
    const Selection selection{dc, font};
    RECT free = FreeArea(kButtonSpacing);

    if (Has(QEBS_OWNERDRAW)) {
        const UINT state = (IsWindowEnabled(hwnd) ? 0 : ODS_DISABLED) | (GetFocus() == hwnd ? ODS_FOCUS : 0);
        DRAWITEMSTRUCT item{ODT_STATIC, Id(), UINT(-1), ODA_DRAWENTIRE, state, hwnd, dc, free, data};
        SendToParent(WM_DRAWITEM, item.CtlID, As<LPARAM>(&item));
        return;
    }

    if (RECT icon; GetRect(QEBR_ICON, &icon)) {
        DrawIconEx(dc, icon.left, icon.top, SmallIcon(), GetSystemMetrics(SM_CXSMICON), GetSystemMetrics(SM_CYSMICON),
                   0, nullptr, DI_NORMAL);
        (IsVertical() ? free.top : free.left) = IsVertical() ? icon.bottom : icon.right;
    }
    (IsVertical() ? free.top : free.left) += kCaptionGap;
    if (wide)
        DrawCaption<WCHAR>(dc, free);
    else
        DrawCaption<CHAR>(dc, free);
}

template <class Char>
void EditBar::DrawCaption(HDC dc, const RECT& area) const
{
    const QString<Char> caption = text.Snapshot<Char>(kCallbackCaptionRoom);
    const int length = caption ? qs::Length(caption.Get()) : 0;
    if (length <= 0 || !Alive())
        return;
    if (IsVertical())
        ZO_AW(Char, WriteVertical)(dc, caption, length, &area, DT_CENTER | DT_SINGLELINE, nullptr);
    else
        ZO_AW(Char, SqueezeWrite)(dc, caption, length, &area, DT_VCENTER | DT_SINGLELINE, nullptr);
}

LRESULT EditBar::OnDrawItem(UINT id, DRAWITEMSTRUCT& item) const
{
    if (!ZO_ASSERT(IsButton(id), "wParam >= QEBBID_ADD && wParam <= QEBBID_MOVEDOWN"))
        return 0;
    if (Has(QEBS_OWNERDRAWBUTTONS)) {
        DRAWITEMSTRUCT request{ODT_STATIC, Id(),     id,          ODA_DRAWENTIRE,    item.itemState & ODS_DISABLED,
                               hwnd,       item.hDC, item.rcItem, buttonData[id - 1]};
        SendToParent(WM_DRAWITEM, request.CtlID, As<LPARAM>(&request));
    } else {
        DrawButtonImage(item, ImageIndex(id - 1));
    }
    return 1;
}

void EditBar::DrawButtonImage(const DRAWITEMSTRUCT& item, int index) const
{
    const SIZE face = FaceSize();
    SIZE symbol{};
    if (symbols)
        ImageHolder_GetIconSize(symbols, &symbol);
    const int shift = symbol.cx < face.cx ? face.cx - symbol.cx : 0;
    const int faceIndex = ImageHolder_GetImageCount(faces) < 2 ? 0 : index;
    const UINT flags = DrawFlags(item.itemState);
    const HDC dc = item.hDC;
    const RECT& place = item.rcItem;
    const int width = GetRectWidth(place);
    const int height = GetRectHeight(place);

    switch (style & QEBS_IMAGESIZE_MASK) {
    case QEBS_IMGCENTRED:
        if (width >= face.cx && height >= face.cy) {
            const int x = place.left + (width - face.cx) / 2;
            const int y = place.top + (height - face.cy) / 2;
            ImageHolder_Draw(faces, dc, faceIndex, x, y, flags);
            if (symbols)
                ImageHolder_Draw(symbols, dc, index, x + shift, y, flags);
        } else {
            // The image is drawn whole on a copy of the button, and its centre shown.
            const GdiObject bitmap{CreateCompatibleBitmap(dc, face.cx, face.cy)};
            const MemoryDc memory{dc};
            const Selection selected{memory, bitmap};
            const int x = (face.cx - width) / 2;
            const int y = (face.cy - height) / 2;
            BitBlt(memory, x, y, width, height, dc, place.left, place.top, SRCCOPY);
            ImageHolder_Draw(faces, memory, faceIndex, 0, 0, IHD_TRANSPARENT);
            if (symbols)
                ImageHolder_Draw(symbols, memory, index, shift, 0, flags);
            BitBlt(dc, place.left, place.top, width, height, memory, x, y, SRCCOPY);
        }
        break;
    case QEBS_IMGSTRETCHED:
        ImageHolder_DrawStretch(faces, dc, faceIndex, place.left, place.top, width, height, flags);
        if (symbols)
            ImageHolder_DrawStretch(symbols, dc, index, place.left, place.top, width, height, flags);
        break;
    default:
        ZO_ASSERT((style & QEBS_IMAGESIZE_MASK) == QEBS_IMGCLIPPED, "0");
        ImageHolder_DrawEx(faces, dc, faceIndex, place.left, place.top, width, height, flags);
        if (symbols)
            ImageHolder_DrawEx(symbols, dc, index, place.left + shift, place.top, width, height, flags);
        break;
    }
}
