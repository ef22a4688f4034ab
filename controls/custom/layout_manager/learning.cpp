// Learning where the siblings stand, when the parent measures itself.
#include "layout_manager.h"

#include <galdry/geometry.h>

#include <algorithm>
#include <cstdlib>

namespace {

// The edge counts as being at the target when it is there or, with a gap, that near it; it then takes its place.
bool Snap(LONG& edge, LONG target, int gap)
{
    if (edge != target && (gap == 0 || std::abs(edge - target) > gap))
        return false;
    edge = target;
    return true;
}

// Lowers an indent, which is negative while it has no value, to the distance when that lies within the client area.
void Lower(LONG& indent, LONG distance, LONG edge, LONG extent)
{
    if (edge >= 0 && edge <= extent && (indent < 0 || distance < indent))
        indent = distance;
}

void TraceChild(HWND child)
{
    CHAR name[64]{};
    CHAR text[64]{};
    GetClassNameA(child, name, std::size(name));
    GetWindowTextA(child, text, std::size(text));
    RECT rect{};
    GetChildRect(GetParent(child), child, &rect);
    Trace_PrintfA("Window: (%08X) %s (%08X) %d, %d, %d, %d %s\n", child, name, GetDlgCtrlID(child), rect.left, rect.top,
                  rect.right, rect.bottom, text);
}

} // namespace

SiblingInfo* LayoutManager::Find(HWND sibling) const
{
    for (SiblingInfo& info : siblings.Items()) {
        if (info.hwnd == sibling)
            return &info;
    }
    return nullptr;
}

// NULL when the array cannot grow.
SiblingInfo* LayoutManager::Register(HWND sibling)
{
    SiblingInfo info{sibling, KindOf(sibling)};
    GetChildRect(Parent(), sibling, &info.rect);
    return siblings.Append(info);
}

bool LayoutManager::IsSibling(HWND window) const
{
    return window != hwnd && GetParent(window) == Parent() && !IsLayoutManager(window);
}

SIZE LayoutManager::IndentedArea(SIZE client) const
{
    return {client.cx - indents.left - indents.right, client.cy - indents.top - indents.bottom};
}

// Registers the children that have come and forgets those that have gone. When any is new, all are measured afresh
// where they stand now: those measured before keep their anchors, and their cells are taken anew, so that they stay
// where they are.
void LayoutManager::Learn()
{
    const HWND parent = Parent();
    const auto gone = [&](const SiblingInfo& info) { return !IsWindow(info.hwnd) || GetParent(info.hwnd) != parent; };
    for (auto stale = std::ranges::find_if(siblings.Items(), gone); stale != siblings.Items().end();
         stale = std::ranges::find_if(siblings.Items(), gone))
        siblings.Remove(*stale);

    Trace_PrintfA("Counting siblings:\n");
    int count = 0;
    for (HWND child = GetWindow(parent, GW_CHILD); child; child = GetWindow(child, GW_HWNDNEXT)) {
        if (!IsSibling(child))
            continue;
        TraceChild(child);
        ++count;
        if (!Find(child))
            Register(child);
    }
    const auto unmeasured = [](const SiblingInfo& info) { return !info.proportionsSet; };
    if (count == 0 || std::ranges::none_of(siblings.Items(), unmeasured))
        return;

    for (SiblingInfo& info : siblings.Items())
        GetChildRect(parent, info.hwnd, &info.rect);
    const RECT client = ClientRect(parent);
    const SIZE clientSize{client.right, client.bottom};
    MeasureIndents(clientSize);
    const SIZE area = IndentedArea(clientSize);
    for (SiblingInfo& info : siblings.Items())
        info.brc = NearestGaps(info, area);
    for (SiblingInfo& info : siblings.Items())
        Pin(info, area);
}

void LayoutManager::MeasureIndents(SIZE client)
{
    indents = {-1, -1, -1, -1};
    for (const SiblingInfo& info : siblings.Items()) {
        const RECT& r = info.rect;
        Lower(indents.left, r.left, r.left, client.cx);
        Lower(indents.top, r.top, r.top, client.cy);
        Lower(indents.right, client.cx - r.right, r.right, client.cx);
        Lower(indents.bottom, client.cy - r.bottom, r.bottom, client.cy);
    }
    for (LONG* indent : {&indents.left, &indents.top, &indents.right, &indents.bottom})
        *indent = std::max<LONG>(*indent, 0);
    for (SiblingInfo& info : siblings.Items())
        OffsetRect(&info.rect, -indents.left, -indents.top);
}

// Half the free distance to the nearest visible neighbour on each side, or to the edge of the area.
RECT LayoutManager::NearestGaps(const SiblingInfo& sibling, SIZE area) const
{
    const RECT& s = sibling.rect;
    RECT nearest{s.left, s.top, area.cx - s.right, area.cy - s.bottom};
    for (const SiblingInfo& other : siblings.Items()) {
        const RECT& n = other.rect;
        RECT overlap;
        if (other.hwnd == sibling.hwnd || !IsWindowVisible(other.hwnd) || IntersectRect(&overlap, &s, &n))
            continue;

        LONG gap = 0;
        LONG* side = nullptr;
        if (s.top < n.bottom && n.top < s.bottom) {
            side = s.left < n.right ? &nearest.right : &nearest.left;
            gap = s.left < n.right ? n.left - s.right : s.left - n.right;
        } else if (s.left <= n.right && n.left <= s.right) {
            side = s.top < n.bottom ? &nearest.bottom : &nearest.top;
            gap = s.top < n.bottom ? n.top - s.bottom : s.top - n.bottom;
        } else {
            continue;
        }
        ZO_ASSERT(gap >= 0, "cxyGap >= 0");
        *side = std::min(*side, gap);
    }
    ZO_ASSERT(nearest.left >= 0 && nearest.top >= 0 && nearest.right >= 0 && nearest.bottom >= 0,
              "lpInfo->brc.toleft >= 0 && lpInfo->brc.above >= 0 && lpInfo->brc.toright >= 0 && "
              "lpInfo->brc.below >= 0");
    return {nearest.left / 2, nearest.top / 2, nearest.right / 2, nearest.bottom / 2};
}

// Takes the anchors of the sibling's kind, unless they were set, and turns an edge that touches the area's edge into
// an anchor. Then the sibling's cell becomes proportions of the area.
void LayoutManager::Pin(SiblingInfo& sibling, SIZE area) const
{
    RECT edges = sibling.rect;
    if (!sibling.anchorsSet) {
        UINT anchors = DefaultAnchors(sibling.kind);
        const auto snapTo = [&](LONG& edge, LONG target, UINT anchor, UINT opposite) {
            if (Snap(edge, target, gap) && !(anchors & anchor))
                anchors = (anchors & ~opposite) | anchor;
        };
        snapTo(edges.left, 0, QLMA_LEFT, QLMA_RIGHT);
        snapTo(edges.top, 0, QLMA_TOP, QLMA_BOTTOM);
        snapTo(edges.right, area.cx, QLMA_RIGHT, QLMA_LEFT);
        snapTo(edges.bottom, area.cy, QLMA_BOTTOM, QLMA_TOP);
        sibling.anchors = anchors;
        sibling.anchorsSet = true;
    }

    const RECT& brc = sibling.brc;
    const auto fraction = [](LONG value, LONG extent) { return extent ? static_cast<float>(value) / extent : 0.0f; };
    sibling.left = fraction(edges.left - brc.left, area.cx);
    sibling.right = fraction(edges.right + brc.right, area.cx);
    sibling.top = fraction(edges.top - brc.top, area.cy);
    sibling.bottom = fraction(edges.bottom + brc.bottom, area.cy);
    sibling.proportionsSet = true;
}
