// The window style: what a change may set, and how the style copy compares with the window's own.
#include "hex_view.h"

#include <galdry/window.h>

// WS_CHILD and WS_CLIPSIBLINGS are always set; the frame bits, the scroll bars and the display styles follow the
// request; the rest is always clear.
void HexView::OnStyleChanging(STYLESTRUCT& change)
{
    constexpr DWORD kDisplayStyles = QHVS_GROUPMASK | QHVS_0x_PREFIX | QHVS_SHOWTEXT | QHVS_TEXTONLY |
                                     QHVS_UPPERCASE_HEX | QHVS_TEXTALIGNMASK | QHVS_PADLASTITEM | QHVS_EBCDIC;
    constexpr DWORD kFollowing = kDisplayStyles | WS_VISIBLE | WS_DISABLED | WS_BORDER | WS_VSCROLL | WS_HSCROLL |
                                 WS_THICKFRAME | WS_GROUP | WS_TABSTOP;
    constexpr DWORD kSet = WS_CHILD | WS_CLIPSIBLINGS;
    constexpr DWORD kCleared = ~(kFollowing | kSet);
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
