// The bar is painted on erasing, and the text over it on painting.
#include "contrast.h"
#include "progress.h"

#include <galdry/paint.h>
#include <incpriv/gdi.h>

#include <optional>

namespace {

// The parent's colours for a static control, with the system's where it gives none.
struct ParentColours {
    explicit ParentColours(HWND control)
    {
        GetParentCtlColours(control, nullptr, WM_CTLCOLORSTATIC, &text, &background);
        text = ColourOr(text, GetSysColor(COLOR_WINDOWTEXT));
        background = ColourOr(background, GetSysColor(COLOR_BTNFACE));
    }

    // Invalid until the parent answers, so a colour it leaves alone is recognised and replaced.
    COLORREF text = CLR_INVALID;
    COLORREF background = CLR_INVALID;
};

// Both alignment bits together name no side. OnStyleChanging clears the pair, but OnCreate does
// not check for it, so a creation style can still bring it here.
DWORD CheckedAlignment(DWORD alignment)
{
    return ZO_ASSERT(alignment != QPCS_ALIGNMASK, "!\"Invalid alignment style\"") ? alignment : QPCS_CENTRE;
}

} // namespace

LRESULT Progress::OnEraseBackground(HDC dc) const
{
    COLORREF empty = Colour(kEmpty);
    COLORREF filled = Colour(kFilled);
    if (!IsValidColour(empty) || !IsValidColour(filled)) {
        const ParentColours parent{hwnd};
        empty = ColourOr(empty, parent.background);
        filled = ColourOr(filled, parent.text);
    }
    const ProgressBarDesc bar{dc, ClientRect(hwnd), empty,         filled,        from,
                              to, position,         gradientWidth, gradientSteps, drawFlags};
    // Asking the parent for its colours can run code that destroys this window, so life is checked
    // again before drawing.
    if (Alive())
        DrawProgressBar(&bar);
    return 0;
}

LRESULT Progress::OnPaint(HDC dc)
{
    if (dc) {
        PaintText(dc);
        return 0;
    }
    // BeginPaint sends WM_ERASEBKGND before it returns, so the bar is drawn while PaintDc is
    // constructed. The flag must be set before that and cleared right after, or other erasing
    // would carry it too.
    drawFlags |= ZOPBDF_CLIP;
    const PaintDc paint{hwnd};
    drawFlags &= ~ZOPBDF_CLIP;
    PaintText(paint);
    return 0;
}

void Progress::PaintText(HDC dc) const
{
    constexpr DWORD kTextStyles = QPCS_TEXTMASK | QPCS_DECIMALS | QPCS_CONTRASTTEXT;
    const DWORD style = Style();
    if (!(style & kTextStyles) || !dc)
        return;

    // These three may call on the parent, for colours, a callback text or a font. They run first,
    // so that one check of Alive() covers them all before anything is drawn.
    const TextColours colours = ResolveColours();
    const TextBuffer shown = FormatText();
    const HFONT textFont = TextFont();
    if (!Alive() || !shown[0])
        return;

    const RECT client = ClientRect(hwnd);
    const DWORD alignment = CheckedAlignment(style & QPCS_ALIGNMASK);
    if (IsValidColour(colours.other)) {
        // NUMCOLORS is -1 on a device with more than 8 bits per pixel, so a count from 0 up means
        // a paletted one.
        const bool paletted = GetDeviceCaps(dc, NUMCOLORS) >= 0;
        // In a client 200 pixels wide, position 40 in the range 0 to 100 gives a proportion of
        // 400, and the split falls at 200 * 400 / 1000 = 80 pixels.
        DrawContrastText(dc, client, shown.data(), textFont, alignment, {colours.text, colours.other},
                         MulDiv(GetRectWidth(client), Proportion(), kProportionScale), paletted);
        return;
    }

    RECT rect = client;
    UINT format = DT_VCENTER | DT_SINGLELINE | DT_CENTER;
    if (alignment == QPCS_LEFT) {
        format = DT_VCENTER | DT_SINGLELINE | DT_LEFT;
        rect.left += kTextIndent;
    } else if (alignment == QPCS_RIGHT) {
        format = DT_VCENTER | DT_SINGLELINE | DT_RIGHT;
        rect.right -= kTextIndent;
    }
    const TextColourScope textColour{dc, colours.text};
    const BackModeScope backMode{dc, TRANSPARENT};
    const BackColourScope backColour{dc, colours.back};
    const Selection selection{dc, textFont};
    ::DrawTextA(dc, shown.data(), -1, &rect, format);
}

// A text in one of the bar's colours is drawn in contrast: it takes the other colour over the part in its own.
Progress::TextColours Progress::ResolveColours() const
{
    const COLORREF stored = Colour(kTextColour);
    const COLORREF empty = Colour(kEmpty);
    const COLORREF filled = Colour(kFilled);
    const bool contrast = Style() & QPCS_CONTRASTTEXT;

    // Filled on first need, so one drawing asks the parent at most once, and not at all when the
    // stored colours suffice.
    std::optional<ParentColours> parent;
    const auto parentColours = [&]() -> const ParentColours& {
        if (!parent)
            parent.emplace(hwnd);
        return *parent;
    };

    TextColours colours{stored, CLR_INVALID, empty};
    if (!IsValidColour(colours.text))
        colours.text = parentColours().text;
    if (!IsValidColour(colours.back))
        colours.back = parentColours().background;
    // The text colour is resolved by now, so a parent's colour can match a bar colour too. If
    // neither bar colour matches, `other` stays invalid and PaintText draws plain text.
    if (contrast && colours.text == filled)
        colours.other = ColourOr(empty, parentColours().background);
    if (contrast && colours.text == empty)
        colours.other = ColourOr(filled, parentColours().background);
    return colours;
}

HFONT Progress::TextFont() const { return font ? font : GetFont(Parent()); }
