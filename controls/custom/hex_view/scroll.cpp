// Scrolling by whole lines, with the scroll bar and the keys. Dragging the thumb scrolls only when it is let go.
#include "hex_view.h"

#include <algorithm>

namespace {

struct ScrollCode {
    LPCSTR trace;
    enum Move { kUp, kDown, kPageUp, kPageDown, kThumb, kStay, kTop, kBottom } move;
};

constexpr ScrollCode kScrollCodes[] = {
    {"SB_LINEUP: %d\n", ScrollCode::kUp},
    {"SB_LINEDOWN: %d\n", ScrollCode::kDown},
    {"SB_PAGEUP: %d\n", ScrollCode::kPageUp},
    {"SB_PAGEDOWN: %d\n", ScrollCode::kPageDown},
    {"SB_THUMBPOSITION: %d\n", ScrollCode::kThumb},
    {"SB_THUMBTRACK: %d\n", ScrollCode::kStay},
    {"SB_TOP: %d\n", ScrollCode::kTop},
    {"SB_BOTTOM: %d\n", ScrollCode::kBottom},
    {"SB_ENDSCROLL: %d\n", ScrollCode::kStay},
};

// The message carries 16 bits of the thumb's position. Beyond them, the scroll bar's own position is taken when it
// agrees with them.
LONGLONG ThumbPosition(HWND window, WORD carried, int maximum)
{
    if (maximum > 0xFFFF) {
        SCROLLINFO info{sizeof info, SIF_TRACKPOS};
        if (GetScrollInfo(window, SB_VERT, &info) && LOWORD(info.nTrackPos) == carried)
            return info.nTrackPos;
    }
    return carried;
}

} // namespace

LRESULT HexView::OnVScroll(WPARAM wParam)
{
    const WORD code = LOWORD(wParam);
    if (code >= std::size(kScrollCodes))
        return 0;
    const LONGLONG position = ScrollPosition();
    Trace_PrintfA(kScrollCodes[code].trace, static_cast<int>(position));
    switch (kScrollCodes[code].move) {
    case ScrollCode::kUp: ScrollTo(position - 1); break;
    case ScrollCode::kDown: ScrollTo(position + 1); break;
    case ScrollCode::kPageUp: ScrollTo(position - linesPerPage); break;
    case ScrollCode::kPageDown: ScrollTo(position + linesPerPage); break;
    case ScrollCode::kThumb: ScrollTo(ThumbPosition(hwnd, HIWORD(wParam), ScrollMaximum())); break;
    case ScrollCode::kStay: break;
    case ScrollCode::kTop: ScrollTo(0); break;
    case ScrollCode::kBottom: ScrollTo(ScrollMaximum()); break;
    }
    return 0;
}

LRESULT HexView::OnKeyDown(WPARAM key)
{
    const LONGLONG position = ScrollPosition();
    switch (key) {
    case VK_PRIOR: ScrollTo(position - linesPerPage); break;
    case VK_NEXT: ScrollTo(position + linesPerPage); break;
    case VK_END: ScrollTo(ScrollMaximum()); break;
    case VK_HOME: ScrollTo(0); break;
    case VK_UP: ScrollTo(position - 1); break;
    case VK_DOWN: ScrollTo(position + 1); break;
    default: break;
    }
    return 0;
}

void HexView::ScrollTo(LONGLONG position)
{
    const int target = static_cast<int>(std::clamp<LONGLONG>(position, 0, ScrollMaximum()));
    if (target == ScrollPosition())
        return;
    SetScrollPos(hwnd, SB_VERT, target, TRUE);
    Repaint();
}
