/*
 * Receives the progress bar's window messages and turns them into reads or changes of its record.
 * OnMessage passes the system bar's messages to OnSystemMessage, answers the general window
 * messages itself and leaves the rest to OnOwnMessage, whose unknown ones end in
 * DefaultProcessing. OnCreate must succeed first, because the setters and the painting use the
 * colour holder it makes. Text kind and alignment are not copied into the record: they are read
 * from the window style whenever needed, so the filter in OnStyleChanging decides what later
 * painting sees. Most setters only change a value and invalidate the window.
 */
#include "progress.h"

#include <controls/core/stored_text.h>
#include <galdry/window.h>
#include <lumret/string_provider.h>

namespace {

constexpr ControlClass kClass{.id = QWC_ZoProgress,
                              .version = MAKELONG(2, 2),
                              .origin = ZO_HERE,
                              .selfAssertion = "!lpCtrl || lpCtrl->hmSelf == hmCtrl",
                              .shortLived = true};

// Two bits above the alignment may be set too, though they mean nothing yet.
constexpr DWORD kOwnStyles = QPCS_TEXTMASK | QPCS_DECIMALS | QPCS_CONTRASTTEXT | QPCS_ALIGNMASK | 0x0300;
constexpr DWORD kChangeableStyles = kOwnStyles | WS_VISIBLE | WS_DISABLED | WS_BORDER | WS_GROUP;
constexpr DWORD kForcedStyles = WS_CHILD | WS_CLIPSIBLINGS | WS_CLIPCHILDREN;
// The complement of the other two sets. A new style bit has to be added to kOwnStyles, or it
// counts as invalid when the style changes.
constexpr DWORD kInvalidStyles = ~(kChangeableStyles | kForcedStyles);

LRESULT CALLBACK ProgressProcA(HWND window, UINT message, WPARAM wParam, LPARAM lParam)
{
    return RunControl<Progress>(kClass, {window, message, wParam, lParam});
}

// These messages are numbered without a gap from WM_USER + 1 to WM_USER + 9. PBM_SETBKCOLOR lies
// outside them, being the same number as CCM_SETBKCOLOR, and is answered in OnMessage.
bool IsSystemMessage(UINT message) { return message >= PBM_SETRANGE && message <= PBM_SETBARCOLOR; }

} // namespace

int WINAPI InitialiseZoProgressA(HINSTANCE module) { return RegisterControl(module, WC_ZOPROGRESSA, ProgressProcA); }

LRESULT Progress::OnMessage(UINT message, WPARAM wParam, LPARAM lParam)
{
    if (IsSystemMessage(message))
        return OnSystemMessage(message, wParam, lParam);

    switch (message) {
    case WM_CREATE: return OnCreate(*As<CREATESTRUCTA*>(lParam));
    case WM_DESTROY: return 0;
    case WM_STYLECHANGING: return OnStyleChanging(wParam, *As<STYLESTRUCT*>(lParam));
    case WM_STYLECHANGED: return OnStyleChanged(wParam, *As<STYLESTRUCT*>(lParam));

    case WM_SETTEXT: return SetOwnText(As<LPCSTR>(lParam));
    case WM_GETTEXT: return text.GetTerminated(wParam, As<void*>(lParam));
    case WM_GETTEXTLENGTH: return text.Length();
    case WM_SETFONT: return OnSetFont(As<HFONT>(wParam), LOWORD(lParam));
    case WM_GETFONT: return As<LRESULT>(font);

    case WM_ERASEBKGND: return OnEraseBackground(As<HDC>(wParam));
    case WM_PAINT: return OnPaint(As<HDC>(wParam));
    // Only the text is drawn here; the bar itself comes from the erasing, which WM_PRINT supplies
    // through its callback.
    case WM_PRINTCLIENT: PaintText(As<HDC>(wParam)); return 0;
    case WM_PRINT: return PrintControl(*this, As<HDC>(wParam), lParam, [&] { OnEraseBackground(As<HDC>(wParam)); });

    case CCM_GETUNICODEFORMAT: return FALSE;
    case CCM_SETBKCOLOR:
    case QCCM_SETBKCLR: return SetColour(kEmpty, lParam, true);
    case QCCM_GETBKCLR: return Colour(kEmpty);
    // Unlike the bar colours, a new text colour does not invalidate the window, so it shows with
    // the next repaint.
    case QCCM_SETTEXTCLR: return SetColour(kTextColour, lParam, false);
    case QCCM_GETTEXTCLR: return Colour(kTextColour);

    default: return OnOwnMessage(message, wParam, lParam);
    }
}

LRESULT Progress::OnOwnMessage(UINT message, WPARAM wParam, LPARAM lParam)
{
    switch (message) {
    case QPCM_SETRANGE: return SetRange(wParam, lParam);
    // A nonzero wParam asks for the upper end here, whereas in PBM_GETRANGE it asks for the lower
    // one.
    case QPCM_GETRANGE: return wParam ? to : from;
    case QPCM_SETFROM: return SetFrom(wParam);
    case QPCM_SETTO: return SetTo(wParam);
    case QPCM_SETINC: return Exchange(increment, wParam);
    case QPCM_GETINC: return increment;
    case QPCM_SETPOS: return SetPosition(wParam);
    case QPCM_GETPOS: return position;
    case QPCM_STEP: return Step(wParam);

    case QPCM_SETFROMCLR: return SetColour(kEmpty, lParam, true);
    case QPCM_SETTOCLR: return SetColour(kFilled, lParam, true);
    case QPCM_SETCOLOURS: return SetColours(wParam, lParam);
    case QPCM_GETCOLOURS: return Colour(wParam ? kFilled : kEmpty);

    case QPCM_SETTEXTSTYLE: return SetTextStyle(wParam);
    case QPCM_GETTEXTSTYLE: return Style() & QPCS_TEXTMASK;
    case QPCM_SETGRADUATION: return SetGradient(wParam, lParam);
    // The cast makes both arguments LONG. SetAndRepaint is defined in range.cpp and instantiated
    // there for LONG alone, so another type would not link from here.
    case QPCM_SETGRADWIDTH: return SetAndRepaint(gradientWidth, As<LONG>(wParam));
    case QPCM_GETGRADWIDTH: return gradientWidth;
    case QPCM_SETGRADGRAN: return SetAndRepaint(gradientSteps, As<LONG>(wParam));
    case QPCM_GETGRADGRAN: return gradientSteps;

    case QPCM_SETTEXTA: return SetOwnText(As<LPCSTR>(lParam));
    case QPCM_SETTEXTW: return SetOwnText(As<LPCWSTR>(lParam));
    case QPCM_GETTEXTA: return GetOwnText(wParam, As<LPSTR>(lParam));
    case QPCM_GETTEXTW: return GetOwnText(wParam, As<LPWSTR>(lParam));

    default: return DefaultProcessing(kClass, {hwnd, message, wParam, lParam});
    }
}

// The translation of the system progress bar's messages.
LRESULT Progress::OnSystemMessage(UINT message, WPARAM wParam, LPARAM lParam)
{
    switch (message) {
    // The two words are signed: 0xFFF6 must become -10, not 65526, for a range that begins below
    // zero.
    case PBM_SETRANGE: return SetRange(static_cast<SHORT>(LOWORD(lParam)), static_cast<SHORT>(HIWORD(lParam)));
    case PBM_SETRANGE32: return SetRangeInWords(wParam, lParam);
    case PBM_SETPOS: return SetPosition(wParam);
    case PBM_DELTAPOS: return Step(wParam);
    case PBM_SETSTEP: return Exchange(increment, wParam);
    // A step of 0 makes Step use the stored increment; PBM_DELTAPOS with 0 therefore does the
    // same.
    case PBM_STEPIT: return Step(0);
    case PBM_GETRANGE: return GetRange(wParam, As<PBRANGE*>(lParam));
    case PBM_GETPOS: return position;
    case PBM_SETBARCOLOR: return SetColour(kFilled, lParam, true);
    default: return DefaultProcessing(kClass, {hwnd, message, wParam, lParam});
    }
}

// The record lives from here to WM_DESTROY. Without its colours the control cannot draw, so it is not made.
LRESULT Progress::OnCreate(const CREATESTRUCTA& creation)
{
    colours.Reset(ColourHolder_Create(kColourSlots));
    // Answering WM_CREATE with -1 makes the window's creation fail, and the creator gets a null
    // handle.
    if (!colours)
        return -1;
    ColourHolder_SetColour(colours, kEmpty, GetSysColor(COLOR_WINDOW));
    ColourHolder_SetColour(colours, kFilled, GetSysColor(COLOR_HIGHLIGHT));
    ColourHolder_SetColour(colours, kTextColour, GetSysColor(COLOR_HIGHLIGHTTEXT));

    DWORD style = creation.style;
    // The low word holds the class's own styles. When none is given the default applies, and the
    // local copy is updated too because the choice of text below reads it.
    if (LOWORD(style) == 0) {
        style |= QPCS_DEFAULT;
        SetStyleKeepingState(hwnd, style);
    }
    // The window's name becomes the text only for this kind. For the callback kind the marker is
    // stored instead, and the name is ignored.
    if ((style & QPCS_TEXTMASK) == QPCS_WINDOWTEXT)
        text.Set(creation.lpszName);
    else if ((style & QPCS_TEXTMASK) == QPCS_CALLBACKTEXT)
        text.Set(LPSTR_TEXTCALLBACKA);
    return 0;
}

// The handle is kept but not owned, so the caller must keep the font alive while the control uses
// it. Null brings back the parent's font, through TextFont().
LRESULT Progress::OnSetFont(HFONT given, bool redraw)
{
    font = given;
    if (redraw)
        Invalidate();
    return 0;
}

LRESULT Progress::OnStyleChanging(int index, STYLESTRUCT& change) const
{
    // Changes of the extended style pass through untouched.
    if (index != GWL_STYLE)
        return 0;
    // What is left in styleNew is what the window receives, so correcting it here keeps unwanted
    // bits out of the style altogether.
    change.styleNew = MergeStyle(change.styleOld, change.styleNew, 0, kChangeableStyles, kInvalidStyles, kForcedStyles);
    if ((change.styleNew & QPCS_ALIGNMASK) == QPCS_ALIGNMASK)
        change.styleNew &= ~QPCS_ALIGNMASK;
    return 0;
}

LRESULT Progress::OnStyleChanged(int index, const STYLESTRUCT& change) const
{
    Invalidate();
    RefreshFrame(index, change);
    return 0;
}

LRESULT Progress::SetColour(ColourSlot slot, COLORREF colour, bool repaint)
{
    const COLORREF previous = ColourHolder_SetColour(colours, slot, colour);
    if (repaint)
        Invalidate();
    return previous;
}

// The first call leaves out the repaint and the second asks for it, so the pair costs one
// invalidation.
LRESULT Progress::SetColours(COLORREF empty, COLORREF filled)
{
    SetColour(kEmpty, empty, false);
    SetColour(kFilled, filled, true);
    return TRUE;
}

LRESULT Progress::SetGradient(LONG width, LONG steps)
{
    gradientWidth = width;
    gradientSteps = steps;
    Invalidate();
    return TRUE;
}

// The style change repaints.
LRESULT Progress::SetTextStyle(WPARAM kind) const { return ModifyStyle(hwnd, QPCS_TEXTMASK, kind & QPCS_TEXTMASK); }

// The control keeps its text in ANSI.
template <class Char>
LRESULT Progress::SetOwnText(const Char* value)
{
    if constexpr (kIsWide<Char>) {
        // Only real characters are converted. Other values go to text.Set below as they are. If
        // the conversion gives nothing, the earlier text stays.
        if (stored::HasCharacters(value)) {
            const QString<CHAR> converted{qs::CreateConverted<CHAR>(value)};
            if (converted)
                text.Set(converted.Get());
            return TRUE;
        }
    }
    text.Set(value);
    return TRUE;
}

template <class Char>
LRESULT Progress::GetOwnText(int size, Char* buffer) const
{
    // A callback text has no stored characters to copy, and -1 tells that apart from an empty
    // text's length.
    if (text.IsCallback())
        return -1;
    if constexpr (kIsWide<Char>) {
        const QString<CHAR> stored = text.Snapshot<CHAR>();
        const QString<WCHAR> converted{qs::CreateConverted<WCHAR>(stored.Get())};
        // Nothing converted from a stored text is a failure and answers 0. Where no text is
        // stored, the null goes on to StrPrv_GetTextW.
        if (stored && !converted)
            return 0;
        return StrPrv_GetTextW(hwnd, converted.Get(), size, buffer, LPSTR_TEXTCALLBACKW, 0);
    } else {
        return text.Get(size, buffer);
    }
}
