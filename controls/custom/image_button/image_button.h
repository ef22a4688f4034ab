// The image button.
//
// `state` is what the button looks like, and `pressed` says that the mouse or the space bar is holding it. A press
// remembers the state that it began in, so that a sticky button can toggle from there or return to it. The button
// paints itself wholly: background, frame, focus mark, image and caption. One record serves the ANSI and the wide
// window procedure, which differ only in how the texts are kept.
#pragma once

#include <controls/core/control.h>
#include <controls/core/control_text.h>
#include <controls/core/holders.h>
#include <controls/core/hot_tracking.h>
#include <controls/core/nested_paint.h>
#include <controls/core/tooltip.h>
#include <lumret/image_button.h>

#include <array>

class ImageButton : public HotTrackingRecord {
public:
    ImageButton(HWND hwnd, bool wide) : HotTrackingRecord{hwnd}, wide{wide} { imageIndex.fill(IHI_NONE); }

    LRESULT OnMessage(UINT message, WPARAM wParam, LPARAM lParam);

private:
    enum State { kUp, kPushed, kIndeterminate, kChecked };
    enum ColourSlot { kFace, kHighlight, kShadow, kFocus, kText, kHotText, kColourSlots };

    // In the order of the QIBI_ bits.
    enum ImageSlot {
        kNormalImage,
        kPushedImage,
        kFocusedImage,
        kDisabledImage,
        kIdleImage,
        kCheckedImage,
        kIndeterminateImage,
        kImageSlots
    };

    // The colours of one painting, with the defaults filled in.
    struct Palette {
        COLORREF face, text, highlight, shadow;
    };

    bool Has(DWORD bits) const { return style & bits; }
    UINT Position() const { return style & QIBS_IMAGEMASK; }
    bool ShowsImage() const { return !(Has(QIBS_TEXT) && Has(QIBS_TEXTONLY)); }
    bool ShowsFocus() const { return hasFocus && !Has(QIBS_NOFOCUSRECT); }
    bool IsIdle() const { return Has(QIBS_HOTTRACK) && !hot; }
    bool LooksDown() const { return state == kPushed || state == kChecked; }
    bool InStickyState() const { return state == kIndeterminate || state == kChecked; }
    COLORREF Colour(ColourSlot slot) const { return ColourHolder_GetColour(colours, slot); }
    COLORREF SetColour(ColourSlot slot, COLORREF colour) { return ColourHolder_SetColour(colours, slot, colour); }

    // procedure.cpp
    LRESULT OnOwnMessage(UINT message, WPARAM wParam, LPARAM lParam);
    LRESULT Default(UINT message, WPARAM wParam, LPARAM lParam) const;
    LRESULT OnCreate(const CREATESTRUCTA& creation);
    LRESULT OnNcDestroy();
    LRESULT OnSetText(const void* caption);
    LRESULT OnSetFont(WPARAM wParam, LPARAM lParam);
    LRESULT OnNotify(NMHDR* header) const;

    // style.cpp
    static DWORD Normalised(DWORD style);
    LRESULT OnStyleChanging(int index, STYLESTRUCT& change) const;
    LRESULT OnStyleChanged(int index, const STYLESTRUCT& change);
    void AdoptStyle(const STYLESTRUCT& change);
    LRESULT SetOwnStyle(WORD bits, bool repaint);
    LRESULT SetDefaultStyle(WPARAM kind);

    // input.cpp
    LRESULT OnKey(UINT message, WPARAM wParam, LPARAM lParam);
    LRESULT OnPress(bool byMouse);
    LRESULT OnMouseMove(WPARAM wParam, LPARAM lParam);
    LRESULT OnRelease(UINT message, WPARAM wParam, LPARAM lParam);
    void ReleasePlain();
    void ReleaseSticky(UINT message);
    void Click() const;
    LRESULT OnSetFocus();
    LRESULT OnKillFocus();
    LRESULT ShowErrorFocus();

    // state.cpp
    ImageButtonState StateWord() const;
    LRESULT SetPushed(bool pushed);
    LRESULT SetStateWord(ImageButtonState word, UINT mask);
    LRESULT ToggleState();
    State DownState() const { return Has(QIBS_STICKY) ? kChecked : kPushed; }

    // layout.cpp
    RECT FocusRect() const;
    RECT ContentRect() const;
    RECT IdealRect() const;
    template <class Char>
    SIZE MeasureCaption() const;
    LRESULT CalcRect(WPARAM mode, RECT* rect) const;
    LRESULT SetMargin(int pixels);
    bool Snap();
    void SnapOrRepaint();

    // image.cpp
    LRESULT SetImageList(UINT slots, HIMAGELIST list);
    LRESULT SetPicture(HICON& member, HICON picture);
    bool UpdateImageSize();
    int CurrentImageIndex() const;
    void DrawPicture(HDC dc) const;
    void DrawImage(HDC dc, const RECT& place, COLORREF face) const;

    // paint.cpp
    LRESULT OnEraseBackground(HDC dc) const;
    LRESULT OnPaint(HDC dc) const;
    LRESULT OnPrint(HDC dc, LPARAM options) const;
    Palette CurrentPalette() const;
    void Paint(HDC dc, const Palette& palette) const;
    void DrawFocusMark(HDC dc) const;
    void DrawByOwner(HDC dc, const RECT& area, UINT item) const;
    template <class Char>
    void DrawCaption(HDC dc, const RECT& area, COLORREF colour) const;

    // frame.cpp
    void DrawFrame(HDC dc, const Palette& palette) const;

    const bool wide;
    DWORD style = 0; // as of the last WM_STYLECHANGED; showing and enabling the window do not update it
    DWORD data = 0;

    OwnedImageHolder images;
    HICON icon = nullptr;
    HCURSOR cursor = nullptr;
    std::array<int, kImageSlots> imageIndex;
    SIZE imageSize{};
    int margin = 1;

    ControlText text{hwnd, wide};
    HFONT font = nullptr;
    OwnedColourHolder colours;

    Tooltip tooltip{*this};
    ControlText tooltipText{hwnd, wide};

    State state = kUp;
    State savedState = kUp; // at the start of the press
    bool pressed = false;
    bool hasFocus = false;
    bool showFocus = false; // the background is the focus colour
    UINT focusStyle = QCCFS_NONE;
    PaintCount paints;
};
