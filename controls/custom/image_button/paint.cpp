#include "image_button.h"

#include <galdry/paint.h>
#include <hoskel/text.h>
#include <incpriv/gdi.h>

#include <algorithm>

namespace {

constexpr UINT kImageItem = 0;
constexpr UINT kBackgroundItem = UINT_MAX;
constexpr int kCornerMarkLength = 2;
constexpr COLORREF kWhite = RGB(255, 255, 255);

void Fill(HDC dc, const RECT& area, HBRUSH brush)
{
    const Selection selection{dc, brush};
    PatBlt(dc, area.left, area.top, GetRectWidth(area), GetRectHeight(area), PATCOPY);
}

void FillChequered(HDC dc, const RECT& area, COLORREF background, COLORREF highlight)
{
    static constexpr WORD kRows[8] = {0x5555, 0xAAAA, 0x5555, 0xAAAA, 0x5555, 0xAAAA, 0x5555, 0xAAAA};

    // The sums wrap round; they are not a mean.
    if (highlight != kWhite && GetDeviceCaps(dc, NUMCOLORS) < 0) {
        highlight = RGB(GetRValue(highlight) + GetRValue(background), GetGValue(highlight) + GetGValue(background),
                        GetBValue(highlight) + GetBValue(background));
    }

    const GdiObject pattern{CreateBitmap(8, 8, 1, 1, kRows)};
    const GdiObject brush{CreatePatternBrush(pattern)};
    const BackColourScope backColour{dc, background};
    const TextColourScope textColour{dc, highlight};
    Fill(dc, area, brush);
}

// Gives the image its place in the content, and leaves the rest of that for the caption.
RECT TakeImagePlace(RECT& content, UINT position, SIZE image)
{
    if (position == QIBS_IMAGESTRETCH)
        return content;

    const LONG width = std::clamp<LONG>(GetRectWidth(content), 0, image.cx);
    const LONG height = std::clamp<LONG>(GetRectHeight(content), 0, image.cy);
    LONG x = content.left + (GetRectWidth(content) - width) / 2;
    LONG y = content.top + (GetRectHeight(content) - height) / 2;
    switch (position) {
    case QIBS_IMAGELEFT: x = std::exchange(content.left, content.left + width); break;
    case QIBS_IMAGERIGHT: x = content.right -= width; break;
    case QIBS_IMAGETOP: y = std::exchange(content.top, content.top + height); break;
    case QIBS_IMAGEBOTTOM: y = content.bottom -= height; break;
    }
    return {x, y, x + width, y + height};
}

// The caption keeps to the side opposite the image.
UINT CaptionFormat(UINT position)
{
    switch (position) {
    case QIBS_IMAGELEFT: return DT_SINGLELINE | DT_VCENTER | DT_RIGHT;
    case QIBS_IMAGERIGHT: return DT_SINGLELINE | DT_VCENTER | DT_LEFT;
    case QIBS_IMAGETOP: return DT_SINGLELINE | DT_BOTTOM | DT_CENTER;
    case QIBS_IMAGEBOTTOM: return DT_SINGLELINE | DT_TOP | DT_CENTER;
    default: return DT_SINGLELINE | DT_VCENTER | DT_CENTER;
    }
}

} // namespace

LRESULT ImageButton::OnEraseBackground(HDC dc) const
{
    const RECT client = ClientRect(hwnd);
    if (Has(QIBS_OWNERERASE)) {
        DrawByOwner(dc, client, kBackgroundItem);
        return TRUE;
    }

    COLORREF background = showFocus ? ColourOr(Colour(kFocus), Colour(kFace)) : Colour(kFace);
    if (!IsValidColour(background))
        GetParentCtlColours(hwnd, dc, WM_CTLCOLORBTN, nullptr, &background);
    if (!Alive())
        return TRUE;
    background = ColourOr(background, GetSysColor(COLOR_BTNFACE));

    if (InStickyState())
        FillChequered(dc, client, background, ColourOr(Colour(kHighlight), GetSysColor(COLOR_BTNHIGHLIGHT)));
    else
        Fill(dc, client, GdiObject{CreateSolidBrush(background)});
    return TRUE;
}

LRESULT ImageButton::OnPaint(HDC dc) const
{
    paints.Run(*this, [&] {
        const Palette palette = CurrentPalette();
        if (!Alive())
            return;
        if (dc)
            Paint(dc, palette);
        else
            Paint(PaintDc{hwnd}, palette);
    });
    return TRUE;
}

LRESULT ImageButton::OnPrint(HDC dc, LPARAM options) const
{
    if ((options & PRF_CHECKVISIBLE) && !IsWindowVisible(hwnd))
        return FALSE;
    OnEraseBackground(dc);
    return (options & PRF_CLIENT) && Alive() ? OnPaint(dc) : FALSE;
}

ImageButton::Palette ImageButton::CurrentPalette() const
{
    const COLORREF face = Colour(kFace);
    const COLORREF caption = Colour(kText);
    COLORREF parentFace = CLR_INVALID;
    COLORREF parentCaption = CLR_INVALID;
    if (!IsValidColour(face) || !IsValidColour(caption))
        GetParentCtlColours(hwnd, nullptr, WM_CTLCOLORBTN, &parentCaption, &parentFace);

    return {ColourOr(face, ColourOr(parentFace, GetSysColor(COLOR_BTNFACE))),
            ColourOr(caption, ColourOr(parentCaption, GetSysColor(COLOR_BTNTEXT))),
            ColourOr(Colour(kHighlight), GetSysColor(COLOR_BTNHIGHLIGHT)),
            ColourOr(Colour(kShadow), GetSysColor(COLOR_BTNSHADOW))};
}

void ImageButton::Paint(HDC dc, const Palette& palette) const
{
    // BeginPaint erases, which asks the parent.
    if (!Alive() || !ZO_ASSERT(dc, "hDC != NULL"))
        return;
    DrawFrame(dc, palette);
    DrawFocusMark(dc);

    RECT content = ContentRect();
    if (Position() == QIBS_OWNERDRAW)
        DrawByOwner(dc, content, kImageItem);
    else if (ShowsImage())
        DrawImage(dc, TakeImagePlace(content, Position(), imageSize), palette.face);

    if (!Has(QIBS_TEXT) || !Alive())
        return;
    const COLORREF colour = Has(QIBS_HOTTRACK) && hot ? ColourOr(Colour(kHotText), palette.text) : palette.text;
    if (wide)
        DrawCaption<WCHAR>(dc, content, colour);
    else
        DrawCaption<CHAR>(dc, content, colour);
}

// Corner marks stand in for the focus rectangle. Only the wide procedure leaves them out with QIBS_NOFOCUSRECT.
void ImageButton::DrawFocusMark(HDC dc) const
{
    const RECT rect = FocusRect();
    if (ShowsFocus() && !IsIdle())
        DrawFocusRect(dc, &rect);
    else if (!wide || !Has(QIBS_NOFOCUSRECT))
        DrawRectCorners(dc, &rect, kCornerMarkLength);
}

// The parent draws on a copy of the area, which is shown if it says that it drew and the button is still there.
void ImageButton::DrawByOwner(HDC dc, const RECT& area, UINT item) const
{
    constexpr UINT kItemStates[] = {0, ODS_SELECTED, ODS_CHECKED, ODS_SELECTED | ODS_CHECKED};

    const int width = GetRectWidth(area);
    const int height = GetRectHeight(area);
    const GdiObject bitmap{CreateCompatibleBitmap(dc, width, height)};
    const MemoryDc memory{dc};
    const Selection selection{memory, bitmap};
    if (!selection)
        return;
    BitBlt(memory, 0, 0, width, height, dc, area.left, area.top, SRCCOPY);

    const UINT itemState =
        kItemStates[state] | (IsWindowEnabled(hwnd) ? 0 : ODS_DISABLED) | (ShowsFocus() ? ODS_FOCUS : 0);
    DRAWITEMSTRUCT request{ODT_BUTTON, Id(), item, ODA_DRAWENTIRE, itemState, hwnd, memory, {0, 0, width, height},
                           data};
    if (SendToParent(WM_DRAWITEM, request.CtlID, As<LPARAM>(&request)) && Alive())
        BitBlt(dc, area.left, area.top, width, height, memory, 0, 0, SRCCOPY);
}

template <class Char>
void ImageButton::DrawCaption(HDC dc, const RECT& area, COLORREF colour) const
{
    const QString<Char> caption = text.Snapshot<Char>();
    if (!caption || !Alive())
        return;

    const Selection selection{dc, font};
    const BackModeScope backMode{dc, TRANSPARENT};
    const auto write = [&](COLORREF ink, int offset) {
        RECT rect = area;
        OffsetRect(&rect, offset, offset);
        const TextColourScope textColour{dc, ink};
        ZO_AW(Char, SqueezeWrite)(dc, caption, qs::Length(caption), &rect, CaptionFormat(Position()), nullptr);
    };

    if (IsWindowEnabled(hwnd)) {
        write(colour, 0);
    } else {
        write(GetSysColor(COLOR_BTNHIGHLIGHT), 1);
        write(GetSysColor(COLOR_GRAYTEXT), 0);
    }
}
