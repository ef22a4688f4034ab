// The progress bar.
//
// WM_ERASEBKGND paints the bar, and WM_PAINT the text over it, so that every repaint erases. The record is made at
// WM_CREATE and freed at WM_DESTROY. The system progress bar's messages are translated into the control's own before
// they are handled, so both share one set of rules.
#pragma once

#include <controls/core/control.h>
#include <controls/core/control_text.h>
#include <controls/core/holders.h>
#include <lumret/progress.h>

#include <array>

class Progress : public WindowRecord {
public:
    using WindowRecord::WindowRecord;

    LRESULT OnMessage(UINT message, WPARAM wParam, LPARAM lParam);

    // The colours of one drawing of the text, with the parent's answers in place of those that are no RGB values.
    struct TextColours {
        COLORREF text;
        COLORREF other; // CLR_INVALID: no contrast drawing
        COLORREF back;  // the empty colour, behind a plain text
    };

private:
    enum ColourSlot { kEmpty, kFilled, kTextColour, kColourSlots };

    DWORD Style() const { return GetStyle(hwnd); }

    // Repainting waits for the next WM_PAINT, as the system's bar does.
    void Invalidate() const
    {
        if (Alive())
            InvalidateRect(hwnd, nullptr, TRUE);
    }
    COLORREF Colour(ColourSlot slot) const { return ColourHolder_GetColour(colours, slot); }

    // procedure.cpp
    LRESULT OnOwnMessage(UINT message, WPARAM wParam, LPARAM lParam);
    LRESULT OnSystemMessage(UINT message, WPARAM wParam, LPARAM lParam);
    LRESULT OnCreate(const CREATESTRUCTA& creation);
    LRESULT OnSetFont(HFONT given, bool redraw);
    LRESULT OnStyleChanging(int index, STYLESTRUCT& change) const;
    LRESULT OnStyleChanged(int index, const STYLESTRUCT& change) const;
    LRESULT SetColour(ColourSlot slot, COLORREF colour, bool repaint);
    LRESULT SetColours(COLORREF empty, COLORREF filled);
    LRESULT SetGradient(LONG width, LONG steps);
    LRESULT SetTextStyle(WPARAM kind) const;
    template <class Char>
    LRESULT SetOwnText(const Char* text);
    template <class Char>
    LRESULT GetOwnText(int size, Char* buffer) const;

    // range.cpp
    static constexpr int kProportionScale = 1000;
    int Proportion() const; // the position in thousandths of the range
    LRESULT SetRange(LONG newFrom, LONG newTo);
    LRESULT SetRangeInWords(LONG newFrom, LONG newTo);
    LRESULT GetRange(bool lower, PBRANGE* range) const;
    LRESULT SetFrom(LONG value);
    LRESULT SetTo(LONG value);
    LRESULT SetPosition(LONG value);
    LRESULT Step(LONG delta);
    template <class Value>
    LRESULT SetAndRepaint(Value& member, Value value);

    // text.cpp
    using TextBuffer = std::array<CHAR, 101>;
    TextBuffer FormatText() const;

    // paint.cpp
    LRESULT OnEraseBackground(HDC dc) const;
    LRESULT OnPaint(HDC dc);
    void PaintText(HDC dc) const;
    TextColours ResolveColours() const;
    HFONT TextFont() const;

    OwnedColourHolder colours;
    LONG from = 0;
    LONG to = 100;
    LONG position = 40;
    LONG increment = 2;
    LONG gradientWidth = 0;
    LONG gradientSteps = 0;
    ControlText text{hwnd};
    HFONT font = nullptr;
    DWORD drawFlags = 0; // ZOPBDF_CLIP while the control's own BeginPaint erases
};
