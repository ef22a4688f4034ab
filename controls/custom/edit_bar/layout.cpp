// Where the buttons go, how a snapping bar sizes itself, the rectangles that the bar reports, and its image lists.
#include "edit_bar.h"

#include <galdry/geometry.h>

#include <algorithm>

namespace {

constexpr int kIconInset = 1;

SIZE SmallIconSize() { return {GetSystemMetrics(SM_CXSMICON), GetSystemMetrics(SM_CYSMICON)}; }

} // namespace

SIZE EditBar::FaceSize() const
{
    SIZE size{};
    if (faces && ImageHolder_HasImageList(faces))
        ImageHolder_GetIconSize(faces, &size);
    return size;
}

void EditBar::LayOut() const
{
    const RECT client = ClientRect(hwnd);
    int x = IsVertical() ? 0 : client.right;
    int y = IsVertical() ? client.bottom : 0;
    SIZE button{};
    for (int index = kBarButtons - 1; index >= 0; --index) {
        if (!buttons[index])
            continue;
        if (!button.cx) {
            button = IsVertical() ? SIZE{client.right, client.right} : SIZE{client.bottom, client.bottom};
            const SIZE image = FaceSize();
            const DWORD mode = style & QEBS_BUTTONSIZE_MASK;
            if (image.cx && mode == QEBS_BTNPROPORTIONAL) {
                if (IsVertical() && ZO_ASSERT(image.cx, "LOWORD(dwImgSize)"))
                    button.cy = MulDiv(image.cy, button.cx, image.cx);
                else if (!IsVertical() && ZO_ASSERT(image.cy, "HIWORD(dwImgSize)"))
                    button.cx = MulDiv(image.cx, button.cy, image.cy);
            } else if (image.cx && mode == QEBS_BTNSNAP) {
                RECT needed{0, 0, image.cx, image.cy};
                SendMessageA(buttons[index], QIBM_CALCRECT, QIBCR_CONTENTTOWINDOW, As<LPARAM>(&needed));
                (IsVertical() ? button.cy : button.cx) = IsVertical() ? GetRectHeight(needed) : GetRectWidth(needed);
            }
        }
        (IsVertical() ? y : x) -= IsVertical() ? button.cy : button.cx;
        SetWindowPos(buttons[index], nullptr, x, y, button.cx, button.cy, SWP_NOZORDER | SWP_NOACTIVATE);
    }
}

void EditBar::Snap()
{
    const HWND first = FirstButton();
    if (!Has(QEBS_BTNSNAP) || !first || !faces || !ImageHolder_HasImageList(faces))
        return;

    const SIZE image = FaceSize();
    RECT needed{0, 0, image.cx, image.cy};
    SendMessageA(first, QIBM_CALCRECT, QIBCR_CONTENTTOWINDOW, As<LPARAM>(&needed));
    RECT next = ClientRect(hwnd);
    if (IsVertical())
        next.right = next.left + GetRectWidth(needed);
    else
        next.bottom = next.top + GetRectHeight(needed);
    AdjustWindowRectEx(&next, GetStyle(hwnd), FALSE, GetExStyle(hwnd));
    OffsetRect(&next, -next.left, -next.top);

    const HWND parent = Parent();
    RECT now{};
    GetChildRect(parent, hwnd, &now);
    const DWORD side = style & (QEBS_VERTICAL | QEBS_FARSIDE);
    if (side == QEBS_FARSIDE)
        OffsetRect(&next, now.left, now.bottom - next.bottom);
    else if (side == (QEBS_VERTICAL | QEBS_FARSIDE))
        OffsetRect(&next, now.right - next.right, now.top);
    else
        OffsetRect(&next, now.left, now.top);

    if (RECT list; Has(QEBS_ATTACH) && associate && GetChildRect(parent, associate, &list)) {
        switch (side) {
        case 0: list.top += next.bottom - now.bottom; break;
        case QEBS_VERTICAL: list.left += next.right - now.right; break;
        case QEBS_FARSIDE: list.bottom += next.top - now.top; break;
        default: list.right += next.left - now.left; break;
        }
        following = true;
        MoveWindow(associate, list.left, list.top, GetRectWidth(list), GetRectHeight(list), TRUE);
        following = false;
        if (!Alive())
            return;
    }

    NMHDR snapping = Header(QEBNM_SNAPPING);
    if (Notify(snapping) || !Alive() || SendToSelf(WM_NOTIFY, snapping.idFrom, As<LPARAM>(&snapping)))
        return;
    SetWindowPos(hwnd, nullptr, next.left, next.top, GetRectWidth(next), GetRectHeight(next),
                 SWP_NOZORDER | SWP_NOACTIVATE);
    NMHDR snapped = Header(QEBNM_SNAPPED);
    Notify(snapped);
    SendToSelf(WM_NOTIFY, snapped.idFrom, As<LPARAM>(&snapped));
}

HWND EditBar::FirstButton() const
{
    const auto found = std::ranges::find_if(buttons, [](HWND button) { return button != nullptr; });
    return found == buttons.end() ? nullptr : *found;
}

HWND EditBar::LastButton() const
{
    const auto found = std::find_if(buttons.rbegin(), buttons.rend(), [](HWND button) { return button != nullptr; });
    return found == buttons.rend() ? nullptr : *found;
}

RECT EditBar::FreeArea(int spacing) const
{
    RECT area = ClientRect(hwnd);
    const HWND first = FirstButton();
    if (RECT button; first && GetChildRect(hwnd, first, &button))
        (IsVertical() ? area.bottom : area.right) = (IsVertical() ? button.top : button.left) - spacing;
    return area;
}

HICON EditBar::SmallIcon() const
{
    if (smallIcon != As<HICON>(LPSTR_TEXTCALLBACKA))
        return smallIcon;
    NMHDR request = Header(QEBNM_GETICON);
    return As<HICON>(Notify(request));
}

bool EditBar::GetRect(UINT kind, RECT* rect) const
{
    if (!rect)
        return false;
    if (kind > QEBR_BUTTON && kind <= QEBR_BUTTON + QEBBID_MOVEDOWN) {
        const HWND button = Button(kind - QEBR_BUTTON);
        return button && GetChildRect(hwnd, button, rect);
    }
    switch (kind) {
    case QEBR_FREE: *rect = FreeArea(); return true;
    case QEBR_BUTTONS: {
        RECT from, to;
        const HWND first = FirstButton();
        if (!first || !GetChildRect(hwnd, first, &from) || !GetChildRect(hwnd, LastButton(), &to))
            return false;
        *rect = {from.left, from.top, to.right, to.bottom};
        return true;
    }
    case QEBR_ICON: {
        if (!SmallIcon())
            return false;
        const RECT free = FreeArea();
        const SIZE icon = SmallIconSize();
        RECT place = free;
        if (IsVertical()) {
            OffsetRect(&place, (GetRectWidth(free) - icon.cy) / 2, 0);
            place.top += kIconInset;
            place.bottom = std::min(free.top + icon.cy, free.bottom);
        } else {
            OffsetRect(&place, 0, (GetRectHeight(free) - icon.cy) / 2);
            place.left += kIconInset;
            place.right = std::min(free.left + icon.cx, free.right);
        }
        *rect = place;
        return true;
    }
    case QEBR_CAPTION: {
        RECT icon;
        if (!GetRect(QEBR_ICON, &icon))
            return false;
        *rect = FreeArea();
        (IsVertical() ? rect->top : rect->left) = (IsVertical() ? icon.bottom : icon.right) + kCaptionGap;
        return true;
    }
    default: return false;
    }
}

// The first change gives the bar a holder of its own, so that the stock holder that all bars share stays as it is.
LRESULT EditBar::SetImages(HIMAGEHOLDER& holder, HIMAGEHOLDER stock, UINT mask, HIMAGELIST list)
{
    const LRESULT previous = ReportImages(holder);
    if (const HIMAGEHOLDER named = StockHolder(As<int>(list)))
        list = ImageHolder_GetImageList(named, nullptr, nullptr);
    if (!holder || holder == stock) {
        const HIMAGEHOLDER own = ImageHolder_Create();
        if (!own)
            return previous;
        holder = own;
    }
    ImageHolder_SetImageList(holder, list, IHI_NONE, FALSE);
    imageMask = (mask ? mask : QEBS_BUTTONMASK) & QEBS_BUTTONMASK;

    if ((style & QEBS_BUTTONSIZE_MASK) == QEBS_BTNPROPORTIONAL)
        LayOut();
    else if ((style & QEBS_BUTTONSIZE_MASK) == QEBS_BTNSNAP)
        Snap();
    for (const HWND button : buttons) {
        if (button)
            InvalidateRect(button, nullptr, TRUE);
    }
    return previous;
}

LRESULT EditBar::ReportImages(HIMAGEHOLDER holder) const
{
    const HIMAGELIST list = holder ? ImageHolder_GetImageList(holder, nullptr, nullptr) : nullptr;
    for (int code = QEB_STOCKFACES; code >= QEB_STOCKLARGESYMBOLS; --code) {
        if (const HIMAGEHOLDER stock = StockHolder(code);
            list && stock && ImageHolder_GetImageList(stock, nullptr, nullptr) == list)
            return code;
    }
    return As<LRESULT>(list);
}

// Buttons that the bar lacks take no image, unless the mask says that the lists have one for them.
int EditBar::ImageIndex(int index) const
{
    int image = index;
    for (int lower = 0; lower < index; ++lower) {
        if (!buttons[lower] && !(imageMask & (1u << lower)))
            --image;
    }
    return image;
}
