// The window style: what a change may set, and how the style copy compares with the window's own.
#include "hex_view.h"

#include <galdry/window.h>

// WS_CHILD and WS_CLIPSIBLINGS are always set; the frame bits, the scroll bars and the display styles follow the
// request; the rest is always clear.
void HexView::OnStyleChanging(STYLESTRUCT& change)
{
    constexpr DWORD kFollowing = 0x18B733FF;
    constexpr DWORD kCleared = 0xA348CC00;
    constexpr DWORD kSet = WS_CHILD | WS_CLIPSIBLINGS;
    DWORD requested = change.styleNew;
    if ((requested & QHVS_GROUPMASK) > QHVS_HWORDS)
        requested = (requested & ~QHVS_GROUPMASK) | QHVS_BYTES;
    change.styleNew = MergeStyle(change.styleOld, requested, 0, kFollowing, kCleared, kSet);
}

// A creation style whose group code had to be adjusted keeps it in the window, where the copy has none.
DWORD HexView::Comparable(DWORD windowStyle) const
{
    if ((windowStyle & QHVS_GROUPMASK) > QHVS_QWORDS && GroupCode() == QHVS_CONTINUOUS)
        return windowStyle & ~QHVS_GROUPMASK;
    return windowStyle;
}
