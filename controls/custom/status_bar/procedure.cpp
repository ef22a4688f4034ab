#include "status_bar.h"

#include <controls/core/stored_text.h>
#include <galdry/fonts.h>
#include <galdry/window.h>

namespace {

constexpr ControlClass kClass{.id = QWC_ZoStatusBar,
                              .version = MAKELONG(1, 2),
                              .origin = ZO_HERE,
                              .selfAssertion = "!lpCtrl || lpCtrl->hmSelf == hmCtrl"};

// The bar is always a clipping child.
constexpr DWORD kOwnStyles = QSBS_PLACEMASK | QSBS_NOPLACE | QSBS_TRAY | QSBS_CLOCK | QSBS_PROGRESS |
                             QSBS_NOVBORDERHEIGHT | QSBS_HIDEPROGRESS | QSBS_SIZEGRIP | QSBS_NOTEXTFRAME |
                             QSBS_CLOCKDBLCLK;
constexpr DWORD kChangeableStyles = kOwnStyles | WS_VISIBLE | WS_DISABLED | WS_BORDER | WS_GROUP;
constexpr DWORD kForcedStyles = WS_CHILD | WS_CLIPSIBLINGS | WS_CLIPCHILDREN;
constexpr DWORD kInvalidStyles = ~(kChangeableStyles | kForcedStyles);

// Those of the creation style that the system has already given a frame.
constexpr DWORD kFrameStyles = WS_CAPTION | WS_THICKFRAME;

// A change of these needs a new layout.
constexpr DWORD kLayoutStyles = QSBS_TRAY | QSBS_CLOCK | QSBS_NOVBORDERHEIGHT | QSBS_HIDEPROGRESS | QSBS_SIZEGRIP;

LRESULT CALLBACK StatusBarProcA(HWND window, UINT message, WPARAM wParam, LPARAM lParam)
{
    return RunControl<StatusBar>(kClass, {window, message, wParam, lParam});
}

int HorizontalBorder(DWORD style) { return style & QSBS_SIZEGRIP ? 1 : 2; }

struct FontSearch {
    HFONT font;
    bool found;
};

BOOL CALLBACK CompareFont(HWND window, LPARAM state)
{
    auto& search = *As<FontSearch*>(state);
    search.found = GetFont(window) == search.font;
    return !search.found;
}

// Whether the window or one of its descendants has the font.
bool FontIsFound(HWND top, HFONT font)
{
    FontSearch search{font, GetFont(top) == font};
    if (!search.found)
        EnumChildWindows(top, CompareFont, As<LPARAM>(&search));
    return search.found;
}

} // namespace

int WINAPI InitialiseZoStatusBarA(HINSTANCE module) { return RegisterControl(module, WC_ZOSTATUSBARA, StatusBarProcA); }

int WINAPI InitialiseZoStatusBarW(HINSTANCE)
{
    Trace_PrintfW(L"InitialiseZoStatusBarW not currently supported");
    return 0;
}

LRESULT StatusBar::OnMessage(UINT message, WPARAM wParam, LPARAM lParam)
{
    switch (message) {
    case WM_NCCREATE: return OnNcCreate(*As<CREATESTRUCTA*>(lParam), wParam);
    case WM_CREATE: return OnCreate(*As<CREATESTRUCTA*>(lParam));
    case WM_DESTROY: return OnDestroy();
    case WM_NCDESTROY: return OnNcDestroy();
    case WM_STYLECHANGING: return OnStyleChanging(wParam, *As<STYLESTRUCT*>(lParam));
    case WM_STYLECHANGED: return OnStyleChanged(wParam, *As<STYLESTRUCT*>(lParam));
    case WM_WINDOWPOSCHANGING: return OnWindowPosChanging(*As<WINDOWPOS*>(lParam), wParam);
    case WM_WINDOWPOSCHANGED: LayOut(); return 0;

    case WM_SETTEXT:
    case SB_SETTEXTA: return SetMainText(As<LPCSTR>(lParam));
    case WM_GETTEXT: return mainText.GetTerminated(wParam, As<void*>(lParam));
    case WM_GETTEXTLENGTH: return mainText.Length();
    case WM_SETFONT: return OnSetFont(wParam, lParam);
    case WM_GETFONT: return As<LRESULT>(font);
    case CCM_GETUNICODEFORMAT: return FALSE;

    case WM_ERASEBKGND: return OnEraseBackground(As<HDC>(wParam));
    case WM_PAINT:
    case WM_PRINTCLIENT: return OnPaint(As<HDC>(wParam));
    case WM_PRINT: return PrintControl(*this, As<HDC>(wParam), lParam, [&] { OnEraseBackground(As<HDC>(wParam)); });
    case WM_NCHITTEST: return OnNcHitTest(lParam);
    case WM_SETCURSOR: return OnSetCursor();
    case WM_NCLBUTTONDOWN: return OnNcLeftButtonDown(wParam, lParam);

    case WM_TIMER: return OnTimer();
    case WM_NOTIFY: return OnNotify(As<NMHDR*>(lParam));
    case WM_MOUSEMOVE: return OnMouseMove(wParam, lParam);
    case WM_LBUTTONDOWN:
    case WM_LBUTTONUP:
    case WM_LBUTTONDBLCLK:
    case WM_RBUTTONDOWN:
    case WM_RBUTTONUP:
    case WM_RBUTTONDBLCLK: return OnMouseButton(message, wParam, lParam);

    // Of the system bar's own messages, these do nothing here.
    case SB_GETTEXTA:
    case SB_GETTEXTLENGTHA:
    case SB_SETPARTS:
    case SB_GETPARTS:
    case SB_SIMPLE:
    case SB_GETRECT: return 0;
    case SB_GETBORDERS: return GetBorders(As<int*>(lParam));
    case SB_SETMINHEIGHT: return SetMinimumHeight(wParam);

    default: return OnOwnMessage(message, wParam, lParam);
    }
}

LRESULT StatusBar::OnOwnMessage(UINT message, WPARAM wParam, LPARAM lParam)
{
    switch (message) {
    case QSBM_INSERTTRAYITEM: return InsertTrayItem(wParam, As<const QSBTrayItem*>(lParam));
    case QSBM_SETTRAYITEM: return SetTrayItem(wParam, As<const QSBTrayItem*>(lParam));
    case QSBM_GETTRAYITEM: return GetTrayItem(wParam);
    case QSBM_GETTRAYITEMCOUNT: return tray.Count();
    case QSBM_DELETETRAYITEM: return DeleteTrayItem(wParam);
    case QSBM_INVALIDATECLOCK: return InvalidateClock(LOWORD(lParam));

    case QSBM_GETPROGRESSWND: return As<LRESULT>(progress);
    case QSBM_SHOWPROGRESS: return ShowProgress(wParam);
    case QSBM_GETPROGRESSWIDTH: return progressWidth;
    case QSBM_SETPROGRESSWIDTH: return SetProgressWidth(wParam);

    case QSBM_SETAREATEXT: return SetAreaText(wParam, As<LPCSTR>(lParam));
    case QSBM_GETAREATEXTLENGTH: return GetAreaText(wParam, nullptr);
    case QSBM_GETAREATEXT: return GetAreaText(wParam, As<LPSTR>(lParam));
    case QSBM_GETBORDERS: return GetBorders(As<int*>(lParam));
    case QSBM_SETBORDERS: return SetBorders(As<const int*>(lParam));
    case QSBM_SETINDICATOR: return SetIndicator(wParam, lParam);
    case QSBM_REMOVEINDICATOR: return RemoveIndicator(wParam);
    case QSBM_SETMINHEIGHT: return SetMinimumHeight(wParam);

    default: return Default(message, wParam, lParam);
    }
}

LRESULT StatusBar::Default(UINT message, WPARAM wParam, LPARAM lParam) const
{
    return DefaultProcessing(kClass, {hwnd, message, wParam, lParam});
}

// Until the bar has a font of its own, the parent's decides its height.
LRESULT StatusBar::OnNcCreate(const CREATESTRUCTA& creation, WPARAM wParam)
{
    creationStyle = creation.style;
    borders.horizontal = HorizontalBorder(creationStyle);
    showsSeconds = ClockShowsSeconds();
    minimumHeight = MeasureMinimumHeight(GetFont(creation.hwndParent));
    return Default(WM_NCCREATE, wParam, As<LPARAM>(&creation));
}

LRESULT StatusBar::OnCreate(const CREATESTRUCTA& creation)
{
    creating = true;
    clockInterval = showsSeconds ? kSecondsInterval : kMinutesInterval;
    if (Has(QSBS_CLOCK))
        StartClock();
    AdoptDialogFont();
    CreateTooltip();

    const bool failed = Has(QSBS_PROGRESS) && !CreateProgress();
    if (failed) {
        Trace_PrintfA("Could not create a progress bar control for status bar!\n");
        ZO_FAIL("lpCtrl->hwndProgress != NULL");
    }
    SendToSelf(WM_SETTEXT, 0, As<LPARAM>(creation.lpszName));
    if (!Alive())
        return -1;

    DWORD applied = creationStyle;
    if (JoinParent(creation.hwndParent, hwnd))
        followed = creation.hwndParent;
    else
        applied &= ~QSBS_PLACEMASK;
    SetStyleKeepingState(hwnd, applied);
    creating = false;
    if ((creationStyle ^ style) & kFrameStyles)
        RecalculateFrame(hwnd);

    if (creation.cy < minimumHeight) {
        SetWindowPos(hwnd, nullptr, 0, 0, creation.cx, minimumHeight,
                     SWP_NOMOVE | SWP_NOZORDER | SWP_NOACTIVATE | SWP_NOREDRAW);
    }
    LayOut();
    return failed ? -1 : 0;
}

LRESULT StatusBar::OnDestroy()
{
    tooltip.Destroy();
    mainText.Set(nullptr);
    for (Area& area : areas)
        stored::Release(std::exchange(area.text, nullptr));
    tray.Clear();
    return 0;
}

// The parent's subclass goes with the bar, unless a later subclass stands in front of it.
LRESULT StatusBar::OnNcDestroy()
{
    if (followed)
        LeaveParent(followed, hwnd);
    return 0;
}

LRESULT StatusBar::OnStyleChanging(int index, STYLESTRUCT& change) const
{
    if (index == GWL_STYLE) {
        change.styleNew =
            MergeStyle(change.styleOld, change.styleNew, 0, kChangeableStyles, kInvalidStyles, kForcedStyles);
    }
    return 0;
}

LRESULT StatusBar::OnStyleChanged(int index, const STYLESTRUCT& change)
{
    const DWORD previous = std::exchange(style, GetStyle(hwnd));
    borders.horizontal = HorizontalBorder(style);
    if (index == GWL_STYLE) {
        const DWORD changed = previous ^ style;
        if (changed & kLayoutStyles)
            LayOut();
        if (changed & QSBS_CLOCK) {
            if (Has(QSBS_CLOCK))
                StartClock();
            else
                KillTimer(hwnd, kClockTimer);
        }
    }

    if (Has(QSBS_NOPLACE))
        placement = kNoPlacement;
    else
        placement = std::array{kBottom, kTop, kKeepVertical, kBottom}[style & QSBS_PLACEMASK];
    RefreshFrame(index, change);
    return 0;
}

// A plain move has no size in it.
LRESULT StatusBar::OnWindowPosChanging(WINDOWPOS& position, WPARAM wParam)
{
    if (!(position.flags & SWP_NOSIZE) && position.cy < minimumHeight) {
        if (placement == kBottom)
            position.y -= minimumHeight - position.cy;
        position.cy = minimumHeight;
    }
    return Default(WM_WINDOWPOSCHANGING, wParam, As<LPARAM>(&position));
}

LRESULT StatusBar::OnSetFont(WPARAM wParam, LPARAM lParam)
{
    font = As<HFONT>(wParam);
    const int height = MeasureMinimumHeight(font);
    if (LOWORD(lParam) || height != minimumHeight) {
        minimumHeight = height;
        LayOut();
    }
    if (progress)
        SendMessageA(progress, WM_SETFONT, wParam, lParam);
    return 0;
}

LRESULT StatusBar::SetMinimumHeight(int height)
{
    if (height >= MeasureMinimumHeight(font)) {
        minimumHeight = height;
        LayOut();
    }
    return 0;
}

// The dialog font is usually another window's, and only one that was made for the bar is the bar's to delete.
void StatusBar::AdoptDialogFont()
{
    const HFONT dialogFont = GetDefaultDialogFont(hwnd);
    if (dialogFont && !FontIsFound(GetAncestor(hwnd, GA_ROOT), dialogFont))
        ownFont.Reset(dialogFont);
    OnSetFont(As<WPARAM>(dialogFont), FALSE);
}
