// Where the areas lie, and how high the bar must be.
#include "status_bar.h"

#include <algorithm>

namespace {

constexpr int kGripWidth = 16;
constexpr int kTextPadding = 4;
constexpr int kLabelPadding = 2;

// Between two areas. The third border value is only stored.
constexpr int kGap = 2;

} // namespace

bool StatusBar::ShowsGrip() const { return Has(QSBS_SIZEGRIP) && !IsZoomed(Parent()); }

bool StatusBar::ShowsProgress() const
{
    // With QSBS_HIDEPROGRESS the area exists only while the progress control has its visible
    // style; without it the room is kept even when there is no control.
    return Has(QSBS_PROGRESS) && (!Has(QSBS_HIDEPROGRESS) || (progress && HasStyle(progress, WS_VISIBLE)));
}

// The areas are cut from the right, in this order.
void StatusBar::LayOut()
{
    if (creating || !Alive())
        return;

    // Clearing first leaves an empty rectangle for whatever is not cut below.
    layout = {};
    RECT work = ClientRect(hwnd);
    InflateRect(&work, -borders.horizontal, -borders.vertical);
    LONG right = work.right;
    // With `right` at 300, a width of 16 takes 284 to 300, and the next area ends at 300 - 16 - 2
    // = 282.
    const auto cut = [&](RECT& area, int width) {
        area = {right - width, work.top, right, work.bottom};
        right -= width + kGap;
    };
    const auto cutAreas = [&](int first, int last) {
        for (int index = first; index < last; ++index) {
            if (areas[index].text)
                cut(layout.areas[index], areas[index].width + kLabelPadding);
        }
    };

    if (ShowsGrip())
        cut(layout.grip, kGripWidth);
    if (ShowsTray()) {
        cut(layout.tray, TrayWidth());
        UpdateTipArea();
    }
    if (Has(QSBS_CLOCK))
        cut(layout.clock, ClockWidth());
    for (int index = 0; index < indicatorCount; ++index) {
        const LPCSTR label = IndicatorLabel(indicators[index].id);
        cut(layout.indicators[index], Extent(label, lstrlenA(label)).cx + kLabelPadding);
    }
    // The first half of the areas lies to the right of the progress bar, the second half to its
    // left.
    cutAreas(0, kAreaCount / 2);
    if (ShowsProgress())
        cut(layout.progress, progressWidth);
    cutAreas(kAreaCount / 2, kAreaCount);
    // The main area gets what is left. If the others used up the whole width, `right` has passed
    // the left edge, and the limit makes the area empty rather than inverted.
    layout.main = {work.left, work.top, std::max(right, work.left), work.bottom};

    PlaceProgress();
    Repaint();
}

int StatusBar::MeasureMinimumHeight(HFONT measured) const
{
    const WindowDc dc{hwnd};
    const Selection selection{dc, measured};
    TEXTMETRICA metrics{};
    GetTextMetricsA(dc, &metrics);

    // A font 13 high, with no tray and a vertical border of 2, gives 13 + 4 = 17, then 17 + 2 * 2
    // = 21 unless QSBS_NOVBORDERHEIGHT is set.
    int height = metrics.tmHeight;
    if (ShowsTray())
        height = std::max<int>(height, TrayIconSize().cy);
    height += kTextPadding;
    return Has(QSBS_NOVBORDERHEIGHT) ? height : height + 2 * borders.vertical;
}

// In the bar's font, in which the text is drawn.
SIZE StatusBar::Extent(LPCSTR text, int length) const
{
    const WindowDc dc{hwnd};
    // Declared after the DC, so the old font is selected back before the DC is released.
    const Selection selection{dc, font};
    SIZE size{};
    GetTextExtentPoint32A(dc, text, length, &size);
    return size;
}

void StatusBar::FollowParent() const
{
    if (placement == kNoPlacement || !Alive())
        return;
    const HWND parent = Parent();
    const RECT client = ClientRect(parent);
    // Screen coordinates are turned into the parent's, which MoveWindow expects for a child. A
    // placement other than top or bottom keeps this top and follows only the width.
    const RECT bar = MapRect(nullptr, parent, WindowRect(hwnd));
    const int height = GetRectHeight(bar);
    int top = bar.top;
    if (placement == kBottom)
        top = client.bottom - height;
    else if (placement == kTop)
        top = client.top;
    MoveWindow(hwnd, 0, top, client.right, height, TRUE);
}
