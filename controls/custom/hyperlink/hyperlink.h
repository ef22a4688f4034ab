// The hyperlink.
//
// The link is normal, hot while the mouse is over it, down while the button or the space bar holds it, and visited
// once it has been opened, until a new URL is set. Each state has a colour slot. The control draws a text in the slot's
// colour, or an image of its own, or asks its parent to draw. It owns its image, its underlined copy of the font and
// its copy of the hand cursor.
#pragma once

#include <controls/core/control.h>
#include <controls/core/control_text.h>
#include <controls/core/holders.h>
#include <controls/core/hot_tracking.h>
#include <controls/core/nested_paint.h>
#include <controls/core/tooltip.h>
#include <incpriv/gdi.h>
#include <lumret/hyperlink.h>

using OwnedCursor = Owner<HCURSOR, DestroyCursor>;

class Hyperlink : public HotTrackingRecord {
public:
    using HotTrackingRecord::HotTrackingRecord;

    LRESULT OnMessage(UINT message, WPARAM wParam, LPARAM lParam);

    enum ColourSlot { kLink, kHot, kDown, kVisited, kPlainText, kBackground, kColourSlots };

    // Reads a colour the way the web browser writes it: "red,green,blue", each number in any base that C knows.
    static COLORREF ParseColour(LPCSTR text);

    // The colour of a slot that holds no RGB value: CLR_INVALID for the plain text and the background.
    static COLORREF DefaultColour(ColourSlot slot);

private:
    bool Has(DWORD bits) const { return style & bits; }
    DWORD Type() const { return style & SS_TYPEMASK; }
    COLORREF Colour(ColourSlot slot) const { return ColourHolder_GetColour(colours, slot); }

    // procedure.cpp
    LRESULT OnOwnMessage(UINT message, WPARAM wParam, LPARAM lParam);
    LRESULT Default(UINT message, WPARAM wParam, LPARAM lParam) const;
    LRESULT OnCreate(const CREATESTRUCTA& creation);
    LRESULT OnDestroy();
    LRESULT OnStyleChanging(int index, STYLESTRUCT& change) const;
    LRESULT OnStyleChanged(int index, const STYLESTRUCT& change);
    LRESULT OnEnable(WPARAM wParam, LPARAM lParam);
    LRESULT OnNotify(NMHDR* header);
    LRESULT SetColour(ColourSlot slot, COLORREF colour);

    // text.cpp
    LRESULT SetText(LPCSTR value);
    LRESULT SetUrl(LPCSTR value);
    LRESULT SetTipText(LPCSTR value);

    // colours.cpp
    void FillColours();

    // input.cpp
    LRESULT OnSetFocus();
    LRESULT OnKillFocus() const;
    LRESULT OnMouseMove();
    LRESULT OnKey(UINT message, WPARAM key);
    LRESULT OnPress();
    LRESULT OnRelease(bool byKey);
    LRESULT OnDoubleClick(WPARAM wParam, LPARAM lParam);
    LRESULT OnCancelMode();
    LRESULT OnSetCursor(WPARAM wParam, LPARAM lParam);
    void Launch();

    // image.cpp
    LRESULT SetImage(UINT type, HANDLE handle);
    LRESULT GetImage(UINT* type) const;
    void ReleaseImage();
    void FitToImage();

    // paint.cpp
    LRESULT OnEraseBackground(HDC dc) const;
    LRESULT OnPaint(HDC dc) const;
    void Paint(HDC dc) const;
    void PaintText(HDC dc) const;
    COLORREF TextColour() const;
    LRESULT OnSetFont(HFONT given, bool redraw);
    void CopyFont(HFONT source);

    DWORD style = 0;
    ControlText text{hwnd, false, QHLNM_GETTEXT};
    ControlText url{hwnd, false, QHLNM_GETURL};
    UINT imageType = QHLIMAGE_NONE;
    HANDLE image = nullptr;
    SIZE imageSize{};
    GdiObject<HFONT> font;
    OwnedCursor handCursor;
    Tooltip tooltip{*this};
    ControlText tipText{hwnd};
    OwnedColourHolder colours;
    bool down = false;
    bool visited = false;
    bool passingFocus = false;
    PaintCount paints;
};
