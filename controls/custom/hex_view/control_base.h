// What a control built as a class with virtual operations needs: its style, font, colours and custom data, and the
// focus. The base turns the window messages about them into calls of the operations, which a derived control fills in.
#pragma once

#include <controls/core/control.h>
#include <controls/core/holders.h>
#include <incpriv/gdi.h>

class ControlBase : public WindowRecord {
public:
    explicit ControlBase(HWND hwnd) : WindowRecord{hwnd} {}

    // Called after the font, a colour or the custom data changed.
    virtual bool OnFontChanged(HFONT font) = 0;
    virtual void OnTextColourChanged(COLORREF previous, COLORREF colour) = 0;
    virtual COLORREF SetItemTextColour(int item, COLORREF colour) = 0;
    virtual void OnBkColourChanged(COLORREF previous, COLORREF colour) = 0;

    // GWL_STYLE and GWL_EXSTYLE. OnStyleChanging filters the requested style, and the style copy is up to date when
    // OnStyleChanged is called.
    virtual void OnStyleChanging(STYLESTRUCT& change);
    virtual void OnStyleChanged(const STYLESTRUCT& change);
    virtual void OnExStyleChanged(const STYLESTRUCT& change);
    virtual void OnExStyleChanging(STYLESTRUCT& change);

    virtual void OnSetFocus(HWND previous);
    virtual void OnKillFocus(HWND next);
    virtual void OnCustomDataChanged(LPARAM previous, LPARAM value) = 0;

    // Paints the content with the font, the text colour and a transparent background already set.
    virtual void DoPaint(HDC dc) = 0;

    // Does nothing for the font in use. A font that is not of fixed pitch is replaced by a fixed-pitch copy, which the
    // control owns. Whatever `redraw` says, the control lays itself out and repaints.
    void SetFont(HFONT font, bool redraw);
    HFONT GetFont() const { return font; }

    // A negative item is the whole control.
    COLORREF SetTextColour(int item, COLORREF colour);
    COLORREF SetBkColour(COLORREF colour);
    COLORREF GetTextColour() const { return ColourHolder_GetColour(colours, kTextSlot); }
    COLORREF GetBkColour() const { return ColourHolder_GetColour(colours, kBackgroundSlot); }

    LPARAM SetCustomData(LPARAM value);
    LPARAM GetCustomData() const { return customData; }

    // The style copy, which asserts that the window's own style agrees with it.
    DWORD GetStyle() const;

    // WM_STYLECHANGING and WM_STYLECHANGED.
    LRESULT OnStyleMessage(UINT message, int index, STYLESTRUCT& change);

    bool HasFocus() const { return hasFocus; }

    // The vertical scroll bar.
    int ScrollPosition() const { return GetScrollPos(hwnd, SB_VERT); }
    int ScrollMaximum() const;

protected:
    // The holder has room for more colours than the base uses.
    enum ColourSlot { kBackgroundSlot = 0, kTextSlot = 2, kColourSlots = 5 };

    // The bits that the window changes without telling its style copy: showing, enabling and scroll bars.
    static constexpr DWORD kUntrackedStyles = WS_VISIBLE | WS_DISABLED | WS_HSCROLL | WS_VSCROLL;

    // What the window's style should be to agree with the copy: a derived class may adjust its creation style.
    virtual DWORD Comparable(DWORD windowStyle) const { return windowStyle; }

    // The client area, erased and painted again at once.
    void Erase(HDC dc) const;
    LRESULT OnPaint(HDC dc);

    DWORD style = 0;
    OwnedColourHolder colours;
    OwnedImageHolder images; // never made here, released all the same

private:
    HFONT font = nullptr;
    GdiObject<HFONT> ownedFont; // when `font` is a copy of the control's own
    LPARAM customData = 0;
    bool hasFocus = false;
};
