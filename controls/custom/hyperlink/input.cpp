// The mouse, the space bar, the focus, the cursor and the launch.
#include "hyperlink.h"

#include <galdry/window.h>

#include <shellapi.h>

namespace {

constexpr WORD kHandCursorId = 106;

// The help program's hand, or else the system's.
HCURSOR CopyHandCursor()
{
    CHAR path[MAX_PATH + 16]{};
    const UINT length = GetWindowsDirectoryA(path, MAX_PATH);
    if (length > 0 && length < MAX_PATH) {
        lstrcatA(path, "\\winhlp32.exe");
        if (const LoadedModule help{LoadLibraryA(path)}) {
            if (const HCURSOR hand = LoadCursorA(help, MAKEINTRESOURCEA(kHandCursorId)))
                return CopyIcon(hand);
        }
    }
    const HCURSOR hand = LoadCursorA(nullptr, IDC_HAND);
    return hand ? CopyIcon(hand) : nullptr;
}

} // namespace

// Without WS_TABSTOP the focus moves on. Two such links side by side would pass it back and forth for ever, so the one
// that gets it back while it is passing it on keeps it.
LRESULT Hyperlink::OnSetFocus()
{
    if (Has(WS_TABSTOP)) {
        InvalidateRect(hwnd, nullptr, TRUE);
        return 0;
    }
    if (passingFocus)
        return 0;

    const HWND next = GetNextWindowCycle(hwnd, GW_HWNDNEXT);
    if (next && next != hwnd) {
        passingFocus = true;
        SetFocus(next);
        passingFocus = false;
    }
    return 0;
}

// Only a link in the tab order shows the focus.
LRESULT Hyperlink::OnKillFocus() const
{
    if (Has(WS_TABSTOP))
        InvalidateRect(hwnd, nullptr, TRUE);
    return 0;
}

LRESULT Hyperlink::OnMouseMove()
{
    EnterHot(QHLN_HOTENTER);
    return 0;
}

LRESULT Hyperlink::OnKey(UINT message, WPARAM key)
{
    if (key != VK_SPACE || !Has(WS_TABSTOP))
        return 0;
    return message == WM_KEYDOWN ? OnPress() : OnRelease(true);
}

LRESULT Hyperlink::OnPress()
{
    if (!down) {
        if (Has(WS_TABSTOP) && GetFocus() != hwnd)
            SetFocus(hwnd);
        if (!NotifyCommand(STN_CLICKED))
            return 0;
        down = true;
    }
    TakeCapture();
    Repaint();
    return 0;
}

LRESULT Hyperlink::OnRelease(bool byKey)
{
    if (down) {
        if (byKey || IsUnderCursor()) {
            if (!NotifyCommand(STN_CLICKED))
                return 0;
            Launch();
        }
        down = false;
        Repaint();
    }
    GiveUpCapture();
    return 0;
}

LRESULT Hyperlink::OnDoubleClick(WPARAM wParam, LPARAM lParam)
{
    const LRESULT result = Default(WM_LBUTTONDBLCLK, wParam, lParam);
    NotifyCommand(STN_DBLCLK);
    return result;
}

// Cancelling ends a press without a click.
LRESULT Hyperlink::OnCancelMode()
{
    GiveUpCapture();
    if (std::exchange(down, false))
        Repaint();
    return 0;
}

// The hit-test code does not matter: the whole window is the link.
LRESULT Hyperlink::OnSetCursor(WPARAM wParam, LPARAM lParam)
{
    if (Has(QHLS_NOHANDCURSOR))
        return Default(WM_SETCURSOR, wParam, lParam);
    if (!handCursor)
        handCursor.Reset(CopyHandCursor());
    if (handCursor)
        SetCursor(handCursor);
    return 0;
}

// Opens the URL, or the text when there is no URL, with whatever the shell takes for it. A callback target is asked of
// the parent first.
void Hyperlink::Launch()
{
    const QString<CHAR> target = (url ? url : text).Snapshot<CHAR>();
    if (!target || qs::Length(target) <= 0 || !Alive())
        return;
    const LRESULT vetoed = SendParentCommandNotify(hwnd, QHLN_NAVIGATE);
    if (!Alive() || vetoed)
        return;

    SHELLEXECUTEINFOA request{sizeof request, SEE_MASK_NOCLOSEPROCESS, hwnd, "open", target, nullptr, nullptr,
                              SW_SHOWNORMAL};
    static_assert(sizeof request == 60);
    if (!ShellExecuteExA(&request))
        return;
    const KernelHandle process{request.hProcess};
    visited = true;
}
