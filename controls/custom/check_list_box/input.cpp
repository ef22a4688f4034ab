// The mouse and the space bar.
#include "check_list_box.h"

#include <incpriv/window.h>

namespace {

bool IsAutomatic(DWORD style) { return style == QCLBS_AUTOCHECKBOX || style == QCLBS_AUTO3STATE; }

} // namespace

// The point is in the inner list's coordinates, as it reported the click.
LRESULT CheckListBox::OnButtonDown(UINT message, WPARAM wParam, LPARAM lParam) const
{
    const LRESULT hit = SendMessageA(hwnd, LB_ITEMFROMPOINT, 0, lParam);
    if (HIWORD(hit) || !SendMessageA(hwnd, QLBM_GETSHOWIMAGES, 0, 0))
        return CallListBox(hwnd, message, wParam, lParam);

    const int item = LOWORD(hit);
    const bool toggles = ChecksWork() && ctrl.checkStyle != QCLBS_NONE;
    if (message == WM_LBUTTONDBLCLK) {
        if (toggles)
            Toggle(item);
        return 0;
    }

    RECT image{};
    SendMessageA(hwnd, QCCM_GETIMAGERECT, item, As<LPARAM>(&image));
    const POINT point = UnpackPoint(lParam);
    if (PtInRect(&image, point)) {
        if (toggles)
            Toggle(item);
        return 0;
    }
    if (!IsAutomatic(ctrl.checkStyle))
        return CallListBox(hwnd, message, wParam, lParam);
    if (toggles)
        Toggle(item);
    return ctrl.Alive() ? CallListBox(hwnd, message, wParam, lParam) : 0;
}

// The space bar is the check list box's alone, whether or not it toggles anything.
LRESULT CheckListBox::OnKeyDown(WPARAM wParam, LPARAM lParam) const
{
    if (wParam != VK_SPACE)
        return CallListBox(hwnd, WM_KEYDOWN, wParam, lParam);
    if (ChecksWork() && SendMessageA(hwnd, QLBM_GETSHOWIMAGES, 0, 0))
        SetSelected(std::nullopt);
    return 0;
}

// The character of the space bar is held back too, or the list box would type-select an item that begins with a blank.
LRESULT CheckListBox::OnChar(WPARAM wParam, LPARAM lParam) const
{
    return wParam == ' ' ? 0 : CallListBox(hwnd, WM_CHAR, wParam, lParam);
}
