// The mouse, the space bar and the focus.
#include "image_button.h"

LRESULT ImageButton::OnKey(UINT message, WPARAM wParam, LPARAM lParam)
{
    if (wParam == VK_SPACE && message == WM_KEYDOWN && !pressed)
        return OnPress(false);
    if (wParam == VK_SPACE && message == WM_KEYUP && !IsKeyPressed(VK_LBUTTON))
        return OnRelease(message, wParam, lParam);
    return Default(message, wParam, lParam);
}

LRESULT ImageButton::OnPress(bool byMouse)
{
    if (!pressed)
        savedState = state;
    if (byMouse)
        TakeCapture();
    if (!pressed && !NotifyCommand(BN_PUSHED))
        return 0;

    pressed = true;
    state = kPushed;
    if (GetFocus() != hwnd)
        SetFocus(hwnd);
    Repaint();
    return 0;
}

LRESULT ImageButton::OnMouseMove(WPARAM wParam, LPARAM lParam)
{
    tooltip.Relay(WM_MOUSEMOVE, wParam, lParam);

    if (pressed && GetCapture() == hwnd) {
        const State outside = Has(QIBS_STICKY) ? savedState : kUp;
        const State wanted = IsUnderCursor() || IsKeyPressed(VK_SPACE) ? kPushed : outside;
        if (std::exchange(state, wanted) != wanted)
            Repaint();
    } else if (IsIdle()) {
        EnterHot(QIBN_HOTENTER);
    }
    return 0;
}

// A press by mouse and space bar together ends when both are up.
LRESULT ImageButton::OnRelease(UINT message, WPARAM wParam, LPARAM lParam)
{
    tooltip.Relay(message, wParam, lParam);
    if (!pressed || IsKeyPressed(VK_SPACE))
        return 0;

    pressed = false;
    if (Has(QIBS_STICKY))
        ReleaseSticky(message);
    else
        ReleasePlain();
    GiveUpCapture();
    return 0;
}

void ImageButton::ReleasePlain()
{
    const bool inside = std::exchange(state, kUp) != kUp;
    NotifyCommand(BN_UNPUSHED);
    if (inside) {
        Click();
        Repaint();
    }
}

void ImageButton::ReleaseSticky(UINT message)
{
    const bool inside = message == WM_KEYUP || IsUnderCursor();
    if (inside) {
        ZO_ASSERT(savedState != kPushed || message == WM_LBUTTONUP, "uMsg == WM_LBUTTONUP");
        state = savedState == kUp ? kChecked : kUp;
    } else {
        state = std::exchange(savedState, kUp);
    }

    NotifyCommand(BN_UNPUSHED);
    if (inside)
        Click();
    Repaint();
}

void ImageButton::Click() const
{
    if (!SendToSelf(QIBM_P_CLICK))
        NotifyCommand(BN_CLICKED);
}

LRESULT ImageButton::OnSetFocus()
{
    hasFocus = true;
    if (focusStyle == QCCFS_ALWAYS)
        showFocus = true;
    NotifyCommand(BN_SETFOCUS);
    Repaint();
    return 0;
}

LRESULT ImageButton::OnKillFocus()
{
    showFocus = false;
    if (std::exchange(pressed, false)) {
        state = Has(QIBS_STICKY) ? savedState : kUp;
        NotifyCommand(BN_UNPUSHED);
    }
    GiveUpCapture();
    hasFocus = false;
    NotifyCommand(BN_KILLFOCUS);
    Repaint();
    return 0;
}

LRESULT ImageButton::ShowErrorFocus()
{
    if (focusStyle == QCCFS_NONE)
        return 0;
    SetFocus(hwnd);
    showFocus = true;
    if (Alive())
        InvalidateRect(hwnd, nullptr, TRUE);
    return 0;
}
