// The progress bar in the bar, which the application drives directly.
#include "status_bar.h"

#include <lumret/progress.h>

#include <algorithm>

namespace {

constexpr char kProgressText[] = "Progress bar for ZoStatusBar";

} // namespace

// The library's own progress bar when the application has registered it, else the system's.
bool StatusBar::CreateProgress()
{
    const DWORD visible = Has(QSBS_HIDEPROGRESS) ? 0 : WS_VISIBLE;
    const auto create = [&](LPCSTR className, DWORD ownStyle) {
        return CreateWindowExA(0, className, kProgressText, WS_CHILD | visible | ownStyle, 2, 2, 10, 10, hwnd,
                               As<HMENU>(QSB_PROGRESSID), Module(), nullptr);
    };
    progress = create(WC_ZOPROGRESSA, QPCS_CONTRASTTEXT);
    if (!progress)
        progress = create(PROGRESS_CLASSA, 0);
    if (!progress)
        return false;

    SetExStyle(progress, GetExStyle(progress) & ~kEdgeExStyles);
    SendMessageA(progress, WM_SETFONT, As<WPARAM>(font), FALSE);
    return true;
}

// Only a bar with QSBS_HIDEPROGRESS hides it. Whether it is shown is its own style, as the layout takes it: a hidden
// bar or parent must not make a request to hide it look met. The answer is whether it could be seen.
LRESULT StatusBar::ShowProgress(bool show)
{
    const bool seen = progress && IsWindowVisible(progress);
    const bool shown = progress && HasStyle(progress, WS_VISIBLE);
    if (show == shown)
        return seen;
    if (show && progress)
        ShowWindow(progress, SW_SHOWNOACTIVATE);
    else if (!show && Has(QSBS_HIDEPROGRESS))
        ShowWindow(progress, SW_HIDE);
    LayOut();
    return seen;
}

LRESULT StatusBar::SetProgressWidth(int width)
{
    const int previous = std::exchange(progressWidth, std::max(width, kLeastProgressWidth));
    LayOut();
    return previous;
}

// An area that was left out has no room for it.
void StatusBar::PlaceProgress() const
{
    if (!progress)
        return;
    RECT area = layout.progress;
    InflateRect(&area, -1, -1);
    MoveWindow(progress, area.left, area.top, std::max<int>(GetRectWidth(area), 0),
               std::max<int>(GetRectHeight(area), 0), TRUE);
}
