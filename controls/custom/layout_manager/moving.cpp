// Placing the siblings when the parent has been resized.
#include "layout_manager.h"

namespace {

// A proportion is a float, so the extent times it can fall a hair short of a whole number that it stands for, and the
// sibling would jump a pixel when nothing has changed. The fraction is dropped after this much is added.
constexpr double kRoundingSlack = 0.001;

LONG Scale(LONG extent, float share) { return static_cast<LONG>(extent * static_cast<double>(share) + kRoundingSlack); }

struct Span {
    LONG low, high;
};

// One direction: the extent of the indented area, the anchors at the low and the high edge, the cell's proportions,
// the free distances beside it and where it was measured.
Span Place(LONG extent, bool lowAnchored, bool highAnchored, float lowShare, float highShare, LONG lowGap, LONG highGap,
           Span stored)
{
    const LONG low = Scale(extent, lowShare) + lowGap;
    const LONG high = Scale(extent, highShare) - highGap;
    const LONG size = stored.high - stored.low;
    if (lowAnchored && highAnchored)
        return {low, high};
    if (lowAnchored)
        return {low, low + size};
    if (highAnchored)
        return {high - size, high};
    return stored;
}

// The parent's children as they stand before any moves. A move sends messages that may destroy children or change
// their order, so a walk from one child to the next could end early or skip some.
ItemVector<HWND> Children(HWND parent)
{
    ItemVector<HWND> children;
    for (HWND child = GetWindow(parent, GW_CHILD); child; child = GetWindow(child, GW_HWNDNEXT))
        children.Append(child);
    return children;
}

} // namespace

// A sibling that has not been measured yet stays where it is. The siblings' moves and painting send the parent
// messages, which pass through the layout manager and may destroy it; children that have gone are skipped.
void LayoutManager::MoveSiblings() const
{
    const HWND parent = Parent();
    const RECT client = ClientRect(parent);
    const SIZE area = IndentedArea({client.right, client.bottom});
    const ItemVector<HWND> children = Children(parent);
    const auto stays = [parent](HWND child) { return IsWindow(child) && GetParent(child) == parent; };
    for (const HWND child : children.Items()) {
        const SiblingInfo* info = stays(child) ? Find(child) : nullptr;
        if (!info || !info->proportionsSet)
            continue;
        const UINT anchors = info->anchors;
        const Span across = Place(area.cx, anchors & QLMA_LEFT, anchors & QLMA_RIGHT, info->left, info->right,
                                  info->brc.left, info->brc.right, {info->rect.left, info->rect.right});
        const Span down = Place(area.cy, anchors & QLMA_TOP, anchors & QLMA_BOTTOM, info->top, info->bottom,
                                info->brc.top, info->brc.bottom, {info->rect.top, info->rect.bottom});
        MoveWindow(child, across.low + indents.left, down.low + indents.top, across.high - across.low,
                   down.high - down.low, TRUE);
        if (!Alive())
            return;
    }
    for (const HWND child : children.Items()) {
        if (!Alive())
            return;
        if (stays(child)) {
            InvalidateRect(child, nullptr, TRUE);
            UpdateWindow(child);
        }
    }
}
