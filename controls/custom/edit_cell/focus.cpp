// The focus, and the highlight that it may bring.
#include "edit_cell.h"

LRESULT EditCell::OnSetFocus(WPARAM wParam)
{
    if (nFocusStyle == QCCFS_ALWAYS) {
        bFocused = true;
        Repaint();
    }
    return ToEdit(WM_SETFOCUS, wParam, 0);
}

LRESULT EditCell::OnKillFocus(WPARAM wParam)
{
    bFocused = false;
    const LRESULT result = ToEdit(WM_KILLFOCUS, wParam, 0);
    Repaint();
    return Alive() && (nMode & ECM_VALIDATEONKILLFOCUS) ? ValidateAndNotify() : result;
}

LRESULT EditCell::OnErrorFocus()
{
    bFocused = true;
    SetFocus(hwnd);
    Repaint();
    return 0;
}

HBRUSH EditCell::HighlightBrush() const
{
    const bool styled = nFocusStyle == QCCFS_ERROR || nFocusStyle == QCCFS_ALWAYS;
    return bFocused && styled ? hbrFocus.Get() : nullptr;
}
