// The background, the text in the colour of the state, the image, and the font copy.
#include "hyperlink.h"

#include <galdry/paint.h>
#include <hoskel/bitmap.h>

namespace {

// A format without any of these has the text centred vertically by SS_CENTERIMAGE.
constexpr UINT kPlacingFormats = DT_CENTER | DT_RIGHT | DT_VCENTER | DT_BOTTOM | DT_WORDBREAK;

// Round a text that SS_CENTERIMAGE centres in both directions.
constexpr int kCentredTextMargin = 2;

// Moves the measured text into place in the client area, as the format would have placed it.
void PlaceMeasured(RECT& text, const RECT& client, UINT format)
{
    const int width = GetRectWidth(text);
    const int height = GetRectHeight(text);
    int x = text.left;
    int y = text.top;
    if (format & DT_RIGHT)
        x = client.right - width;
    else if (format & DT_CENTER)
        x = client.left + (GetRectWidth(client) - width) / 2;
    if (format & DT_BOTTOM)
        y = client.bottom - height;
    else if (format & DT_VCENTER)
        y = client.top + (GetRectHeight(client) - height) / 2;
    text = {x, y, x + width, y + height};
}

// A focus rectangle that sticks out of the client area on one side only is moved in, and the text with it.
void KeepInside(LONG& low, LONG& high, LONG& textLow, LONG& textHigh, LONG clientLow, LONG clientHigh)
{
    const bool outLow = low < clientLow;
    const bool outHigh = high > clientHigh;
    const int shift = outLow && !outHigh ? 1 : outHigh && !outLow ? -1 : 0;
    low += shift, high += shift, textLow += shift, textHigh += shift;
}

// The alignment types are DrawText's formats by their values.
UINT TextFormat(DWORD type)
{
    switch (type) {
    case SS_LEFT:
    case SS_CENTER:
    case SS_RIGHT: return type;
    case SS_LEFTNOWORDWRAP: return DT_SINGLELINE;
    default: return 0;
    }
}

} // namespace

LRESULT Hyperlink::OnEraseBackground(HDC dc) const
{
    COLORREF background = Colour(kBackground);
    if (!IsValidColour(background))
        GetParentCtlColours(hwnd, nullptr, WM_CTLCOLORSTATIC, nullptr, &background);
    background = ColourOr(background, GetSysColor(COLOR_BTNFACE));
    const RECT client = ClientRect(hwnd);
    if (Alive())
        FillSolidRect(dc, &client, background);
    return 0;
}

LRESULT Hyperlink::OnPaint(HDC dc) const
{
    paints.Run(*this, [&] {
        if (dc)
            Paint(dc);
        else
            Paint(PaintDc{hwnd});
    });
    return 0;
}

void Hyperlink::Paint(HDC dc) const
{
    const RECT client = ClientRect(hwnd);
    switch (Type()) {
    case SS_LEFT:
    case SS_CENTER:
    case SS_RIGHT:
    case SS_LEFTNOWORDWRAP:
    case SS_ETCHEDHORZ:
    case SS_ETCHEDVERT:
    case SS_ETCHEDFRAME: PaintText(dc); break;
    case SS_ICON: DrawIcon(dc, 0, 0, As<HICON>(image)); break;
    case SS_OWNERDRAW: {
        DRAWITEMSTRUCT item{ODT_STATIC, Id(), UINT(-1), ODA_DRAWENTIRE, ODS_DEFAULT, hwnd, dc, client, 0};
        SendToParent(WM_DRAWITEM, item.CtlID, As<LPARAM>(&item));
        break;
    }
    case SS_BITMAP:
        Bitmap_DrawTransparent(dc, As<HBITMAP>(image), 0, 0, 0, 0, GetRectWidth(client), GetRectHeight(client),
                               ROPT_OPAQUE, CLR_INVALID);
        break;
    case SS_ENHMETAFILE: PlayEnhMetaFile(dc, As<HENHMETAFILE>(image), &client); break;
    default: ZO_FAIL("0"); PaintText(dc);
    }
}

void Hyperlink::PaintText(HDC dc) const
{
    if (!text)
        return;
    // The parent answers a callback text, and may change the font or the style meanwhile: what the text is drawn with
    // and where, is read only once it has answered.
    const QString<CHAR> shown = text.Snapshot<CHAR>();
    if (!shown || !Alive())
        return;
    UINT format = TextFormat(Type());
    const HFONT textFont = As<HFONT>(SendToSelf(WM_GETFONT));
    const COLORREF colour = TextColour();
    const RECT client = ClientRect(hwnd);

    const SavedDc saved{dc};
    const Selection selection{dc, textFont};
    if (Has(SS_NOPREFIX))
        format |= DT_NOPREFIX;

    RECT rect = client;
    if (Has(SS_CENTERIMAGE) && !(format & kPlacingFormats)) {
        format |= DT_VCENTER;
    } else if (Has(SS_CENTERIMAGE)) {
        SIZE extent{};
        GetTextExtentPointA(dc, shown, qs::Length(shown), &extent);
        if (extent.cx < GetRectWidth(client) + 2 * kCentredTextMargin) {
            InflateRect(&rect, -((GetRectWidth(client) - extent.cx) / 2 - kCentredTextMargin),
                        -((GetRectHeight(client) - extent.cy) / 2 - kCentredTextMargin));
        }
    }

    SetBkMode(dc, TRANSPARENT);
    SetTextColor(dc, colour);
    if (const COLORREF background = Colour(kBackground); IsValidColour(background))
        SetBkColor(dc, background);

    if (!Has(WS_TABSTOP)) {
        DrawTextA(dc, shown, -1, &rect, format);
        return;
    }

    DrawTextA(dc, shown, -1, &rect, format | DT_CALCRECT);
    PlaceMeasured(rect, client, format);
    RECT focus = rect;
    InflateRect(&focus, 1, 1);
    KeepInside(focus.left, focus.right, rect.left, rect.right, client.left, client.right);
    KeepInside(focus.top, focus.bottom, rect.top, rect.bottom, client.top, client.bottom);
    if (IsSameOrChild(hwnd, GetFocus()))
        DrawFocusRect(dc, &focus);
    DrawTextA(dc, shown, -1, &rect, format);
}

// The state's colour, or the built-in one, or at last the button text colour.
COLORREF Hyperlink::TextColour() const
{
    ColourSlot slot = kLink;
    if (!IsWindowEnabled(hwnd) || Has(QHLS_TEXTCOLOUR))
        slot = kPlainText;
    else if (down)
        slot = kDown;
    else if (hot)
        slot = kHot;
    else if (visited)
        slot = kVisited;
    return ColourOr(Colour(slot), ColourOr(DefaultColour(slot), GetSysColor(COLOR_BTNTEXT)));
}

LRESULT Hyperlink::OnSetFont(HFONT given, bool redraw)
{
    CopyFont(given);
    if (redraw)
        Repaint();
    return 0;
}

// The copy is underlined unless the style says otherwise. The source may be the copy itself.
void Hyperlink::CopyFont(HFONT source)
{
    LOGFONTA description{};
    const bool described = source && GetObjectA(source, sizeof description, &description);
    font.Reset();
    if (!described)
        return;
    description.lfUnderline = !Has(QHLS_NOUNDERLINE);
    font.Reset(CreateFontIndirectA(&description));
}
