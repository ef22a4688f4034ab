// Where the content lies, and how large the button would like to be.
#include "image_button.h"

#include <incpriv/gdi.h>

#include <algorithm>

namespace {

// Beside a caption that has no image.
constexpr int kCaptionPadding = 3;

int FrameWidth(DWORD style)
{
    const int outline = style & QIBS_DEFAULT ? 1 : 0;
    if (style & QIBS_THINFRAME)
        return outline + 1;
    return style & QIBS_3DFRAME ? outline + 2 : outline;
}

// From the edge of the client area to the focus rectangle, and to the content.
int FocusInset(DWORD style, int margin) { return FrameWidth(style) + margin; }
int ContentInset(DWORD style, int margin)
{
    return FocusInset(style, margin) + (style & QIBS_NOFOCUSRECT ? 0 : 1 + margin);
}

RECT Inflated(RECT rect, int distance)
{
    InflateRect(&rect, distance, distance);
    return rect;
}

} // namespace

RECT ImageButton::FocusRect() const { return Inflated(ClientRect(hwnd), -FocusInset(style, margin)); }

RECT ImageButton::ContentRect() const
{
    RECT content = Inflated(ClientRect(hwnd), -ContentInset(style, margin));
    if (LooksDown() && !Has(QIBS_NOPUSHSHIFT))
        OffsetRect(&content, 1, 1);
    return content;
}

// With its distance from the image, if there is one.
template <class Char>
SIZE ImageButton::MeasureCaption() const
{
    const QString<Char> caption = text.Snapshot<Char>();
    if (!caption || !Alive())
        return {};

    const WindowDc dc{hwnd};
    const Selection selection{dc, GetFont(hwnd)};
    SIZE size;
    if (!ZO_AW(Char, GetTextExtentPoint)(dc, caption, qs::Length(caption), &size))
        return {};
    return ShowsImage() ? SIZE{size.cx + margin, size.cy + margin} : size;
}

// It always has room for the default button's outline, which comes and goes with the dialog's focus.
RECT ImageButton::IdealRect() const
{
    SIZE caption{};
    if (Has(QIBS_TEXT))
        caption = wide ? MeasureCaption<WCHAR>() : MeasureCaption<CHAR>();
    const SIZE image = ShowsImage() ? imageSize : SIZE{};
    const int padding = ShowsImage() ? 0 : kCaptionPadding;

    const bool sideBySide = Position() == QIBS_IMAGELEFT || Position() == QIBS_IMAGERIGHT;
    const RECT content = sideBySide ? RECT{0, 0, image.cx + caption.cx + padding, std::max(image.cy, caption.cy)}
                                    : RECT{0, 0, std::max(image.cx, caption.cx), image.cy + caption.cy + padding};
    return Inflated(content, ContentInset(style | QIBS_DEFAULT, margin));
}

LRESULT ImageButton::CalcRect(WPARAM mode, RECT* rect) const
{
    if (!rect)
        return FALSE;
    if (LOWORD(mode) == QIBCR_IDEAL) {
        *rect = IdealRect();
        return TRUE;
    }

    // A derived class may have a margin of its own.
    const int inset = ContentInset(style, SendToSelf(QIBM_GETMARGIN));
    *rect = Inflated(*rect, mode == QIBCR_CONTENTTOWINDOW ? inset : -inset);
    return TRUE;
}

LRESULT ImageButton::SetMargin(int pixels)
{
    if (pixels < 0 || pixels > QIB_MAXMARGIN || pixels == margin)
        return margin;
    const int previous = std::exchange(margin, pixels);
    SnapOrRepaint();
    return previous;
}

// Gives a QIBS_SNAPSIZE button its ideal size. FALSE for any other, and when that is vetoed.
bool ImageButton::Snap()
{
    if (!Has(QIBS_SNAPSIZE))
        return false;

    RECT frame = IdealRect();
    AdjustWindowRectEx(&frame, GetStyle(hwnd), FALSE, GetExStyle(hwnd));

    NMHDR header = Header(QIBNM_SNAPPING);
    if (Notify(header) || SendToSelf(WM_NOTIFY, header.idFrom, As<LPARAM>(&header)) || !Alive())
        return false;
    SetWindowPos(hwnd, nullptr, 0, 0, GetRectWidth(frame), GetRectHeight(frame), SWP_NOMOVE | SWP_NOZORDER);

    header = Header(QIBNM_SNAPPED);
    Notify(header);
    SendToSelf(WM_NOTIFY, header.idFrom, As<LPARAM>(&header));
    return true;
}

void ImageButton::SnapOrRepaint()
{
    // A resize repaints only when the size really changes, and a new caption may be as wide as the old.
    if (!Snap())
        Repaint();
    else if (Alive())
        InvalidateRect(hwnd, nullptr, TRUE);
}
