#include "control_base.h"

#include <galdry/paint.h>

void ControlBase::OnStyleChanging(STYLESTRUCT&) {}

void ControlBase::OnStyleChanged(const STYLESTRUCT& change)
{
    if (change.styleOld != change.styleNew)
        Repaint();
}

void ControlBase::OnExStyleChanged(const STYLESTRUCT& change)
{
    if (change.styleOld != change.styleNew)
        Repaint();
}

void ControlBase::OnExStyleChanging(STYLESTRUCT&) {}

void ControlBase::OnSetFocus(HWND)
{
    hasFocus = true;
    Repaint();
}

void ControlBase::OnKillFocus(HWND)
{
    hasFocus = false;
    Repaint();
}

void ControlBase::SetFont(HFONT requested, bool)
{
    if (requested == font)
        return;
    ownedFont.Reset();
    font = requested;

    LOGFONTA description;
    if (GetObjectA(requested, sizeof description, &description) == sizeof description &&
        (description.lfPitchAndFamily & 3) != FIXED_PITCH) {
        description.lfPitchAndFamily = (description.lfPitchAndFamily & ~3) | FIXED_PITCH;
        description.lfFaceName[0] = '\0';
        ownedFont.Reset(CreateFontIndirectA(&description));
        if (ownedFont)
            font = ownedFont;
    }
    OnFontChanged(font);
}

COLORREF ControlBase::SetTextColour(int item, COLORREF colour)
{
    if (item >= 0)
        return SetItemTextColour(item, colour);
    const COLORREF previous = ColourHolder_SetColour(colours, kTextSlot, colour);
    if (previous != colour)
        OnTextColourChanged(previous, colour);
    return previous;
}

COLORREF ControlBase::SetBkColour(COLORREF colour)
{
    const COLORREF previous = ColourHolder_SetColour(colours, kBackgroundSlot, colour);
    if (previous != colour)
        OnBkColourChanged(previous, colour);
    return previous;
}

LPARAM ControlBase::SetCustomData(LPARAM value)
{
    const LPARAM previous = std::exchange(customData, value);
    if (previous != value)
        OnCustomDataChanged(previous, value);
    return previous;
}

DWORD ControlBase::GetStyle() const
{
    ZO_ASSERT(((Comparable(::GetStyle(hwnd)) ^ style) & ~kUntrackedStyles) == 0, "style_ == thisStyle_");
    return style;
}

LRESULT ControlBase::OnStyleMessage(UINT message, int index, STYLESTRUCT& change)
{
    const bool changing = message == WM_STYLECHANGING;
    if (index == GWL_EXSTYLE) {
        changing ? OnExStyleChanging(change) : OnExStyleChanged(change);
    } else if (index == GWL_STYLE) {
        if (changing) {
            OnStyleChanging(change);
        } else {
            style = change.styleNew;
            OnStyleChanged(change);
        }
    } else if (changing) {
        ZO_FAIL("(\"Unrecognised style type (wParam of WM_STYLECHANGING)\", 0)");
    } else {
        ZO_FAIL("(\"Unrecognised style type (wParam of WM_STYLECHANGED)\", 0)");
    }
    return 0;
}

int ControlBase::ScrollMaximum() const
{
    int minimum = 0;
    int maximum = 0;
    GetScrollRange(hwnd, SB_VERT, &minimum, &maximum);
    return maximum;
}

void ControlBase::Erase(HDC dc) const
{
    const RECT client = ClientRect(hwnd);
    FillSolidRect(dc, &client, ColourOr(GetBkColour(), GetSysColor(COLOR_WINDOW)));
}

LRESULT ControlBase::OnPaint(HDC given)
{
    std::optional<PaintDc> painting;
    if (!given)
        given = painting.emplace(hwnd);

    const COLORREF text =
        IsWindowEnabled(hwnd) ? ColourOr(GetTextColour(), GetSysColor(COLOR_WINDOWTEXT)) : GetSysColor(COLOR_GRAYTEXT);
    const Selection selection{given, font};
    const TextColourScope colour{given, text};
    const BackModeScope mode{given, TRANSPARENT};
    DoPaint(given);
    return 0;
}
