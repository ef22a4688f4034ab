// Where the box, or the menu in its stead, appears.
#include "button_box.h"

namespace {

constexpr int kWidthInButtons = 2;
constexpr int kHeightInButtons = 3;

// TrackPopupMenu's flags of the low word without those of alignment and TPM_RETURNCMD. The block's window style has
// none of them.
constexpr UINT kParentMenuFlags =
    0xFFFF & ~(TPM_CENTERALIGN | TPM_RIGHTALIGN | TPM_VCENTERALIGN | TPM_BOTTOMALIGN | TPM_VERTICAL | TPM_RETURNCMD);

// One direction of the placing: the box grows from an edge of the button, forwards or backwards.
struct Axis {
    LONG buttonStart, buttonEnd;
    bool clearOfButton; // it begins where the button ends, rather than level with it

    LONG Anchor(bool backwards) const { return backwards == clearOfButton ? buttonStart : buttonEnd; }
    LONG Start(bool backwards, LONG length) const { return Anchor(backwards) - (backwards ? length : 0); }

    // A box that would leave the screen grows the other way, if there is room on that side.
    LONG StartOnScreen(bool backwards, LONG length, LONG screen) const
    {
        const LONG start = Start(backwards, length);
        if (start >= 0 && start + length < screen)
            return start;
        const LONG flipped = Start(!backwards, length);
        return (backwards ? flipped + length < screen : flipped >= 0) ? flipped : start;
    }
};

Axis Horizontal(const RECT& button, UINT orientation)
{
    return {button.left, button.right, !(orientation & QBBO_BOTTOM)};
}
Axis Vertical(const RECT& button, UINT orientation)
{
    return {button.top, button.bottom, !!(orientation & QBBO_BOTTOM)};
}

RECT ProposedBox(const RECT& button, UINT orientation)
{
    const LONG width = kWidthInButtons * GetRectWidth(button);
    const LONG height = kHeightInButtons * GetRectHeight(button);
    const LONG x =
        Horizontal(button, orientation).StartOnScreen(orientation & QBBO_LEFT, width, GetSystemMetrics(SM_CXSCREEN));
    const LONG y =
        Vertical(button, orientation).StartOnScreen(orientation & QBBO_UP, height, GetSystemMetrics(SM_CYSCREEN));
    return {x, y, x + width, y + height};
}

} // namespace

RECT ResizedBox(RECT box, UINT orientation, LONG width, LONG height)
{
    const LONG x = orientation & QBBO_LEFT ? box.right - width : box.left;
    const LONG y = orientation & QBBO_UP ? box.bottom - height : box.top;
    return {x, y, x + width, y + height};
}

void ButtonBox::Place() const
{
    const HWND popup = hwndBoxParent;
    const RECT proposed = ProposedBox(WindowRect(hwnd), orientation);
    ButtonBoxNotify block = BoxNotification(hwnd, QBBNM_PLACINGBOX, 0);
    block.rect = proposed;
    SendBoxNotification(block);
    if (hwndBoxParent != popup)
        return;

    // A proposal can have a negative corner too, on a monitor above and left of the primary one.
    RECT box = block.rect;
    if (box.left < 0 && box.top < 0 && !EqualRect(&box, &proposed))
        box = ResizedBox(proposed, orientation, box.right, box.bottom);
    MoveWindow(popup, box.left, box.top, GetRectWidth(box), GetRectHeight(box), FALSE);
}

void ButtonBox::ShowMenu(HMENU menu, UINT flags, HWND owner) const
{
    const RECT button = WindowRect(hwnd);
    const bool leftwards = orientation & QBBO_LEFT;
    const bool upwards = orientation & QBBO_UP;
    flags = (flags & kParentMenuFlags) | (leftwards ? TPM_RIGHTALIGN : 0) | (upwards ? TPM_BOTTOMALIGN : 0);

    if (!TrackPopupMenu(menu, flags, Horizontal(button, orientation).Anchor(leftwards),
                        Vertical(button, orientation).Anchor(upwards), 0, owner, nullptr))
        Trace_PrintfA("%s: failed to track popup menu 0x%08x; reason: %d\n", WC_ZOBUTTONBOXA, menu, GetLastError());
}
