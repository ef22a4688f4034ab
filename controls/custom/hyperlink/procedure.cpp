#include "hyperlink.h"

#include <galdry/window.h>

namespace {

constexpr ControlClass kClass{.id = QWC_ZoHyperlink,
                              .version = MAKELONG(2, 2),
                              .origin = ZO_HERE,
                              .selfAssertion = "!pCtrl || pCtrl->hmSelf == hmCtrl"};

// The low word holds the static control's styles and the link's own.
constexpr DWORD kChangeableStyles =
    0xFFFF | WS_VISIBLE | WS_DISABLED | WS_BORDER | WS_THICKFRAME | WS_GROUP | WS_TABSTOP;
constexpr DWORD kForcedStyles = WS_CHILD | WS_CLIPSIBLINGS;
constexpr DWORD kInvalidStyles = ~(kChangeableStyles | kForcedStyles);
constexpr UINT kFrameChange = SWP_NOSIZE | SWP_NOMOVE | SWP_NOZORDER | SWP_FRAMECHANGED | SWP_NOCOPYBITS;

LRESULT CALLBACK HyperlinkProc(HWND window, UINT message, WPARAM wParam, LPARAM lParam)
{
    return RunControl<Hyperlink>(kClass, {window, message, wParam, lParam});
}

bool IsMouseMessage(UINT message) { return message >= WM_MOUSEFIRST && message <= WM_MBUTTONDBLCLK; }

// The colour messages come in pairs, a setter and then its getter, slot by slot.
bool IsColourMessage(UINT message) { return message >= QHLM_SETLINKCLR && message <= QHLM_GETBKCLR; }

} // namespace

int WINAPI InitialiseZoHyperlinkA(HINSTANCE module) { return RegisterControl(module, WC_ZOHYPERLINKA, HyperlinkProc); }

LRESULT Hyperlink::OnMessage(UINT message, WPARAM wParam, LPARAM lParam)
{
    if (IsMouseMessage(message))
        tooltip.Relay(message, wParam, lParam);

    switch (message) {
    case WM_NCCREATE: return TRUE;
    case WM_CREATE: return OnCreate(*As<CREATESTRUCTA*>(lParam));
    case WM_DESTROY: return OnDestroy();
    case WM_NCDESTROY: return 0;
    case WM_STYLECHANGING: return OnStyleChanging(wParam, *As<STYLESTRUCT*>(lParam));
    case WM_STYLECHANGED: return OnStyleChanged(wParam, *As<STYLESTRUCT*>(lParam));
    case WM_ENABLE: return OnEnable(wParam, lParam);

    case WM_SETTEXT: return SetText(As<LPCSTR>(lParam));
    case WM_GETTEXT: return text.GetTerminated(wParam, As<void*>(lParam));
    case WM_GETTEXTLENGTH: return text.Length();
    case WM_SETFONT: return OnSetFont(As<HFONT>(wParam), LOWORD(lParam));
    case WM_GETFONT: return As<LRESULT>(font.Get());
    case WM_NOTIFY: return OnNotify(As<NMHDR*>(lParam));
    case CCM_GETUNICODEFORMAT: return FALSE;

    case WM_ERASEBKGND: return OnEraseBackground(As<HDC>(wParam));
    case WM_PAINT:
    case WM_PRINTCLIENT: return OnPaint(As<HDC>(wParam));
    case WM_PRINT: return PrintControl(*this, As<HDC>(wParam), lParam, [&] { OnEraseBackground(As<HDC>(wParam)); });

    case WM_SETFOCUS: return OnSetFocus();
    case WM_KILLFOCUS: return OnKillFocus();
    case WM_SETCURSOR: return OnSetCursor(wParam, lParam);
    case WM_CANCELMODE: return OnCancelMode();
    case WM_MOUSEMOVE: return OnMouseMove();
    case WM_TIMER: return PollHot(wParam, down, QHLN_HOTLEAVE);
    case WM_LBUTTONDOWN: return OnPress();
    case WM_LBUTTONUP: return OnRelease(false);
    case WM_KEYDOWN:
    case WM_KEYUP: return OnKey(message, wParam);
    case WM_LBUTTONDBLCLK: return OnDoubleClick(wParam, lParam);

    default: return OnOwnMessage(message, wParam, lParam);
    }
}

LRESULT Hyperlink::OnOwnMessage(UINT message, WPARAM wParam, LPARAM lParam)
{
    if (IsColourMessage(message)) {
        const auto slot = static_cast<ColourSlot>((message - QHLM_SETLINKCLR) / 2);
        return (message - QHLM_SETLINKCLR) % 2 ? Colour(slot) : SetColour(slot, lParam);
    }

    switch (message) {
    case STM_SETICON: return SetImage(QHLIMAGE_ICON, As<HANDLE>(wParam));
    case STM_GETICON: return imageType == QHLIMAGE_ICON ? As<LRESULT>(image) : 0;
    case STM_SETIMAGE: return SetImage(wParam + 1, As<HANDLE>(lParam));
    case STM_GETIMAGE:
    case QHLM_GETIMAGE: return GetImage(As<UINT*>(lParam));
    case QHLM_SETIMAGE: return SetImage(wParam, As<HANDLE>(lParam));

    case QHLM_SETURL: return SetUrl(As<LPCSTR>(lParam));
    case QHLM_GETURL: return url.Get(wParam, As<void*>(lParam));
    case QHLM_GETURLLENGTH: return url.Get(0, nullptr);
    case QHLM_SETTIPTEXT: return SetTipText(As<LPCSTR>(lParam));
    case QHLM_GETTIPTEXT: return GetTipText(*this, tipText, wParam, As<void*>(lParam));
    case QHLM_GETTIPTEXTLENGTH: return GetTipText(*this, tipText, wParam, nullptr);

    default: return Default(message, wParam, lParam);
    }
}

LRESULT Hyperlink::Default(UINT message, WPARAM wParam, LPARAM lParam) const
{
    return DefaultProcessing(kClass, {hwnd, message, wParam, lParam});
}

LRESULT Hyperlink::OnCreate(const CREATESTRUCTA& creation)
{
    DWORD exStyle = creation.dwExStyle;
    if ((exStyle & WS_EX_CLIENTEDGE) && !(exStyle & WS_EX_STATICEDGE))
        exStyle = (exStyle & ~WS_EX_CLIENTEDGE) | WS_EX_STATICEDGE;
    SetStyleKeepingState(hwnd, creation.style);
    SetExStyle(hwnd, exStyle);
    style = GetStyle(hwnd);

    // Without a colour holder every slot reads as CLR_INVALID, and painting takes the built-in colours.
    colours.Reset(ColourHolder_Create(kColourSlots));
    FillColours();
    if (creation.lpszName && *creation.lpszName)
        SetText(creation.lpszName);
    return 0;
}

LRESULT Hyperlink::OnDestroy()
{
    ReleaseImage();
    tooltip.Destroy();
    return 0;
}

LRESULT Hyperlink::OnStyleChanging(int index, STYLESTRUCT& change) const
{
    if (index == GWL_STYLE) {
        change.styleNew =
            MergeStyle(change.styleOld, change.styleNew, 0, kChangeableStyles, kInvalidStyles, kForcedStyles);
    }
    return 0;
}

LRESULT Hyperlink::OnStyleChanged(int index, const STYLESTRUCT& change)
{
    if (index == GWL_EXSTYLE) {
        SetWindowPos(hwnd, nullptr, 0, 0, 0, 0, kFrameChange);
        Repaint();
        return 0;
    }
    if (index != GWL_STYLE)
        return 0;

    const DWORD previous = std::exchange(style, change.styleNew);
    if ((previous ^ style) & QHLS_NOUNDERLINE)
        CopyFont(font);
    if (previous != style)
        Repaint();
    return 0;
}

// The style copy takes the new WS_DISABLED. Nothing is repainted: the system does that.
LRESULT Hyperlink::OnEnable(WPARAM wParam, LPARAM lParam)
{
    const LRESULT result = Default(WM_ENABLE, wParam, lParam);
    if (NotifyCommand(wParam ? STN_ENABLE : STN_DISABLE))
        style = GetStyle(hwnd);
    return result;
}

LRESULT Hyperlink::OnNotify(NMHDR* header)
{
    if (!header)
        return 0;
    Trace_Nfy(QWC_ZoHyperlink, hwnd, header);
    if (tooltip.Supply(*header, tipText ? tipText : text))
        return 0;
    return Default(WM_NOTIFY, header->idFrom, As<LPARAM>(header));
}

LRESULT Hyperlink::SetColour(ColourSlot slot, COLORREF colour)
{
    const COLORREF previous = ColourHolder_SetColour(colours, slot, colour);
    if (previous != colour)
        Repaint();
    return previous;
}
