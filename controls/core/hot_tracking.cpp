#include "hot_tracking.h"

#include <galdry/geometry.h>

namespace {

constexpr UINT kPollMs = 10;

} // namespace

void HotTrackingRecord::EnterHot(UINT code)
{
    if (std::exchange(hot, true))
        return;
    if (NotifyCommand(code))
        SetTimer(hwnd, TimerId(), kPollMs, nullptr);
    Repaint();
}

LRESULT HotTrackingRecord::PollHot(UINT_PTR timer, bool held, UINT code)
{
    ZO_ASSERT(timer == TimerId(), "wParam == CTRLTIMERID(hwnd)");
    if (held || IsUnderCursor())
        return 0;

    KillTimer(hwnd, TimerId());
    hot = false;
    NotifyCommand(code);
    Repaint();
    return 0;
}

bool HotTrackingRecord::IsUnderCursor() const
{
    const RECT client = ClientRect(hwnd);
    POINT position;
    return GetCursorClientPos(hwnd, &position) && PtInRect(&client, position);
}

void HotTrackingRecord::TakeCapture() const
{
    if (Alive() && GetCapture() != hwnd)
        SetCapture(hwnd);
}

void HotTrackingRecord::GiveUpCapture() const
{
    if (GetCapture() == hwnd)
        ReleaseCapture();
}
