#include "window_record.h"

#include <galdry/window.h>

LRESULT WindowRecord::SendToSelf(UINT message, WPARAM wParam, LPARAM lParam) const
{
    return Alive() ? SendMessageA(hwnd, message, wParam, lParam) : 0;
}

LRESULT WindowRecord::SendToParent(UINT message, WPARAM wParam, LPARAM lParam) const
{
    return Alive() ? SendMessageA(Parent(), message, wParam, lParam) : 0;
}

LRESULT WindowRecord::Notify(NMHDR& header) const
{
    return SendToParent(WM_NOTIFY, header.idFrom, As<LPARAM>(&header));
}

bool WindowRecord::NotifyCommand(UINT code) const
{
    if (Alive())
        SendParentCommandNotify(hwnd, code);
    return Alive();
}

void WindowRecord::Repaint(const RECT* area) const
{
    if (Alive())
        InvalidateAndUpdate(hwnd, area);
}

void WindowRecord::RefreshFrame(int index, const STYLESTRUCT& change) const
{
    const DWORD frameStyles = index == GWL_STYLE ? WS_BORDER : index == GWL_EXSTYLE ? kEdgeExStyles : 0;
    if (Alive() && ((change.styleOld ^ change.styleNew) & frameStyles))
        RecalculateFrame(hwnd);
}

void WindowRecord::Retire()
{
    if (!std::exchange(retired, true))
        Release();
}

void WindowRecord::Release()
{
    if (--references == 0)
        delete this;
}
