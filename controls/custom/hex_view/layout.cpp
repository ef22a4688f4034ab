// Lines, items and the scroll range.
#include "hex_view.h"
#include "items.h"

#include <algorithm>
#include <climits>

namespace {

constexpr LONGLONG CeilingOf(LONGLONG dividend, LONGLONG divisor) { return (dividend + divisor - 1) / divisor; }

} // namespace

RECT HexView::DrawingArea() const
{
    RECT area = ClientRect(hwnd);
    InflateRect(&area, -metrics.horizontalMargin, -metrics.verticalMargin);
    return area;
}

// A width or height below 0, from a client area smaller than the margins, is 0.
LineInfo HexView::ComputeLineInfo(HDC dc, int width, int height) const
{
    LineInfo info;
    if (!data.pv)
        return info;
    TEXTMETRICA font{};
    GetTextMetricsA(dc, &font);
    width = std::max(width, 0);
    height = std::max(height, 0);
    info.charWidth = font.tmMaxCharWidth;
    info.lineHeight = font.tmHeight + metrics.lineSpacing;
    info.lines = info.lineHeight > 0 ? static_cast<UINT>(height) / info.lineHeight : 0;
    if (info.charWidth <= 0)
        return info;

    if (Has(QHVS_TEXTONLY) || GroupCode() == QHVS_CONTINUOUS) {
        info.itemsPerLine = width / info.charWidth & ~1;
        info.itemWidth = info.charWidth;
        return info;
    }

    const LONGLONG digits = DigitsPerItem(GroupCode());
    const LONGLONG characters = digits + (Has(QHVS_0x_PREFIX) ? 2 : 0);
    const LONGLONG gap = metrics.itemGap;
    const auto fits = [&](LONGLONG count) {
        LONGLONG needed = count * characters * info.charWidth + (count - 1) * gap;
        if (Has(QHVS_SHOWTEXT))
            needed += metrics.horizontalMargin + count * digits / 2 * info.charWidth;
        return needed <= width;
    };
    const LONGLONG advance = characters * info.charWidth + gap;
    LONGLONG count = advance > 0 && digits ? std::max<LONGLONG>((width + gap) / advance, 0) : 0;
    while (count > 0 && !fits(count))
        --count;
    if (GroupCode() == QHVS_NIBBLES)
        count &= ~1;
    info.itemsPerLine = static_cast<int>(count);
    info.itemWidth = static_cast<int>(characters * info.charWidth);
    return info;
}

LineInfo HexView::CurrentLineInfo() const
{
    const WindowDc dc{hwnd};
    const Selection selection{dc, GetFont()};
    const RECT area = DrawingArea();
    return ComputeLineInfo(dc, GetRectWidth(area), GetRectHeight(area));
}

int HexView::BytesPerLine(const LineInfo& info) const
{
    if (Has(QHVS_TEXTONLY))
        return info.itemsPerLine;
    if (GroupCode() == QHVS_CONTINUOUS)
        return info.itemsPerLine / 2;
    return info.itemsPerLine * DigitsPerItem(GroupCode()) / 2;
}

// Items are counted as twice the whole items of the block, so a block may seem a line longer than it is.
void HexView::Layout()
{
    GetStyle();
    const LineInfo info = HasData() ? CurrentLineInfo() : LineInfo{};
    if (!info.itemsPerLine) {
        HideScrollBars();
        Repaint();
        return;
    }

    const LONGLONG bytes = data.cb;
    const LONGLONG perLine = info.itemsPerLine;
    LONGLONG total;
    if (Has(QHVS_TEXTONLY))
        total = CeilingOf(bytes, perLine);
    else if (GroupCode() == QHVS_CONTINUOUS)
        total = CeilingOf(2 * bytes, perLine);
    else
        total = CeilingOf(2 * CeilingOf(bytes, DigitsPerItem(GroupCode())), perLine);

    linesPerPage = info.lines;
    if (linesPerPage < total) {
        const bool outer = !std::exchange(showingBar, true);
        SetScrollRange(hwnd, SB_VERT, 0, static_cast<int>(std::min<LONGLONG>(total - linesPerPage, INT_MAX)), FALSE);
        SetScrollPos(hwnd, SB_VERT, 0, TRUE);
        if (outer)
            showingBar = false;
    } else {
        HideScrollBars();
    }
    Repaint();
}

// While the layout is showing the scroll bar, hiding it would lay the window out again, which would show it again: a
// bar that has no use then is only disabled.
void HexView::HideScrollBars() const
{
    if (showingBar) {
        SCROLLINFO empty{sizeof empty, SIF_RANGE | SIF_POS | SIF_DISABLENOSCROLL};
        SetScrollInfo(hwnd, SB_VERT, &empty, TRUE);
        return;
    }
    SetScrollRange(hwnd, SB_VERT, 0, 0, TRUE);
    ShowScrollBar(hwnd, SB_BOTH, FALSE);
}
