#include "image_button.h"

namespace {

constexpr DWORD kVersion = MAKELONG(1, 2);
constexpr ControlClass kAnsiClass{.id = QWC_ZoImageButton, .version = kVersion, .origin = ZO_HERE};
constexpr ControlClass kWideClass{.id = QWC_ZoImageButton, .version = kVersion, .origin = ZO_HERE, .wide = true};

LRESULT CALLBACK ImageButtonProcA(HWND window, UINT message, WPARAM wParam, LPARAM lParam)
{
    return RunControl<ImageButton>(kAnsiClass, {window, message, wParam, lParam}, false);
}

LRESULT CALLBACK ImageButtonProcW(HWND window, UINT message, WPARAM wParam, LPARAM lParam)
{
    return RunControl<ImageButton>(kWideClass, {window, message, wParam, lParam}, true);
}

void TraceDrawItem(const DRAWITEMSTRUCT* item)
{
    if (item)
        Trace_PrintfA("WM_DRAWITEM Item: %d, action: %u, state: %u\n", item->itemID, item->itemAction, item->itemState);
}

} // namespace

int WINAPI InitialiseZoImageButtonA(HINSTANCE module)
{
    return RegisterControl(module, WC_ZOIMAGEBUTTONA, ImageButtonProcA);
}

int WINAPI InitialiseZoImageButtonW(HINSTANCE module)
{
    return RegisterControl(module, WC_ZOIMAGEBUTTONW, ImageButtonProcW);
}

LRESULT ImageButton::OnMessage(UINT message, WPARAM wParam, LPARAM lParam)
{
    switch (message) {
    case WM_NCCREATE: return TRUE;
    case WM_CREATE: return OnCreate(*As<CREATESTRUCTA*>(lParam));
    case WM_NCDESTROY: return OnNcDestroy();
    case WM_STYLECHANGING: return OnStyleChanging(wParam, *As<STYLESTRUCT*>(lParam));
    case WM_STYLECHANGED: return OnStyleChanged(wParam, *As<STYLESTRUCT*>(lParam));

    case WM_SETTEXT: return OnSetText(As<void*>(lParam));
    case WM_GETTEXT: return text.GetTerminated(wParam, As<void*>(lParam));
    case WM_GETTEXTLENGTH: return text.Length();
    case WM_SETFONT: return OnSetFont(wParam, lParam);
    case WM_GETFONT: return As<LRESULT>(font);
    case WM_SETICON: return SetPicture(icon, As<HICON>(lParam));
    case WM_GETICON: return As<LRESULT>(icon);
    case WM_NOTIFY: return OnNotify(As<NMHDR*>(lParam));
    case CCM_GETUNICODEFORMAT: return wide;

    case WM_ERASEBKGND: return OnEraseBackground(As<HDC>(wParam));
    case WM_PAINT:
    case WM_PRINTCLIENT: return OnPaint(As<HDC>(wParam));
    case WM_PRINT: return OnPrint(As<HDC>(wParam), lParam);
    case WM_ENABLE: Repaint(); return 0;
    case WM_DRAWITEM: TraceDrawItem(As<DRAWITEMSTRUCT*>(lParam)); return Default(message, wParam, lParam);

    case WM_SETFOCUS: return OnSetFocus();
    case WM_KILLFOCUS: return OnKillFocus();
    case WM_CANCELMODE: GiveUpCapture(); return Default(message, wParam, lParam);
    case WM_GETDLGCODE: return DLGC_BUTTON | (Has(QIBS_DEFAULT) ? DLGC_DEFPUSHBUTTON : DLGC_UNDEFPUSHBUTTON);
    case WM_KEYDOWN:
    case WM_KEYUP: return OnKey(message, wParam, lParam);
    case WM_MOUSEMOVE: return OnMouseMove(wParam, lParam);
    case WM_LBUTTONDOWN: return OnPress(true);
    case WM_LBUTTONUP: return OnRelease(message, wParam, lParam);
    case WM_LBUTTONDBLCLK: NotifyCommand(BN_DOUBLECLICKED); return 0;
    case WM_TIMER: return PollHot(wParam, pressed, QIBN_HOTLEAVE);

    case BM_GETCHECK: return BST_UNCHECKED;
    case BM_GETSTATE: return StateWord();
    case BM_SETSTATE: return SetPushed(wParam);
    case BM_SETSTYLE: return SetDefaultStyle(wParam);

    default: return OnOwnMessage(message, wParam, lParam);
    }
}

LRESULT ImageButton::OnOwnMessage(UINT message, WPARAM wParam, LPARAM lParam)
{
    switch (message) {
    case QCCM_SETFOCUSSTYLE: return Exchange(focusStyle, wParam & QCCFS_MASK);
    case QCCM_GETFOCUSSTYLE: return focusStyle;
    case QCCM_ERRORFOCUS: return ShowErrorFocus();
    case QCCM_SUPPORTFOCUSSTYLE: return TRUE;
    case QCCM_SETCUSTOMDATA:
    case QIBM_SETDATA: return Exchange(data, lParam);
    case QCCM_GETCUSTOMDATA:
    case QIBM_GETDATA: return data;

    case QIBM_SETFACECLR: return SetColour(kFace, lParam);
    case QIBM_GETFACECLR: return Colour(kFace);
    case QIBM_SETHIGHLIGHTCLR: return SetColour(kHighlight, lParam);
    case QIBM_GETHIGHLIGHTCLR: return Colour(kHighlight);
    case QIBM_SETSHADOWCLR: return SetColour(kShadow, lParam);
    case QIBM_GETSHADOWCLR: return Colour(kShadow);
    case QCCM_SETFOCUSCLR: return SetColour(kFocus, lParam);
    case QCCM_GETFOCUSCLR: return Colour(kFocus);
    case QCCM_SETTEXTCLR: return SetColour(kText, lParam);
    case QCCM_GETTEXTCLR: return Colour(kText);
    case QIBM_SETTBAR97TEXTCLR: return SetColour(kHotText, lParam);
    case QIBM_GETTBAR97TEXTCLR: return Colour(kHotText);

    case QCCM_SETIMAGELIST: return SetImageList(wParam, As<HIMAGELIST>(lParam));
    case QCCM_GETIMAGELIST: return As<LRESULT>(ImageHolder_GetImageList(images, nullptr, As<BOOL*>(lParam)));
    case QIBM_SETCURSOR: return SetPicture(cursor, As<HCURSOR>(lParam));
    case QIBM_GETCURSOR: return As<LRESULT>(cursor);

    case QIBM_SETSTYLE: return SetOwnStyle(LOWORD(wParam), LOWORD(lParam));
    case QIBM_GETSTYLE: return LOWORD(style);
    case QIBM_SETSTATE: return SetStateWord(wParam, lParam);
    case QIBM_TOGGLESTATE: return ToggleState();
    case QIBM_CALCRECT: return CalcRect(wParam, As<RECT*>(lParam));
    case QIBM_SETMARGIN: return SetMargin(wParam);
    case QIBM_GETMARGIN: return margin;

    case QIBM_SETTOOLTIPTEXT: tooltipText.Set(As<void*>(lParam)); return TRUE;
    case QIBM_GETTOOLTIPTEXT: return GetTipText(*this, tooltipText, wParam, As<void*>(lParam));
    case QIBM_GETTOOLTIPTEXTLEN: return GetTipText(*this, tooltipText, wParam, nullptr);

    default: return Default(message, wParam, lParam);
    }
}

LRESULT ImageButton::Default(UINT message, WPARAM wParam, LPARAM lParam) const
{
    return DefaultProcessing(wide ? kWideClass : kAnsiClass, {hwnd, message, wParam, lParam});
}

// A button whose holders cannot be had still works, without colours or images of its own.
LRESULT ImageButton::OnCreate(const CREATESTRUCTA& creation)
{
    colours.Reset(ColourHolder_Create(kColourSlots));
    images.Reset(ImageHolder_Create());
    if (const LPCSTR caption = creation.lpszName; caption && (wide ? *As<LPCWSTR>(caption) : *caption))
        text.Set(caption);

    // Not the creation style: its WS_VISIBLE would show the window early, and cost it the first WM_PAINT.
    SetStyle(hwnd, Normalised(GetStyle(hwnd)));
    if (Has(QIBS_TOOLTIP))
        tooltip.Create(wide);
    if (Has(QIBS_DEFAULT))
        SendToParent(DM_SETDEFID, Id(), 0);
    return 0;
}

LRESULT ImageButton::OnNcDestroy()
{
    if (data) {
        DELETEITEMSTRUCT item{ODT_BUTTON, Id(), 0, hwnd, data};
        SendToParent(WM_DELETEITEM, item.CtlID, As<LPARAM>(&item));
    }
    tooltip.Destroy();
    return 0;
}

LRESULT ImageButton::OnSetText(const void* caption)
{
    text.Set(caption);
    SnapOrRepaint();
    return TRUE;
}

LRESULT ImageButton::OnSetFont(WPARAM wParam, LPARAM lParam)
{
    if (tooltip)
        SendMessageA(tooltip, WM_SETFONT, wParam, lParam);
    const LRESULT previous = Exchange(font, wParam);
    Snap();
    return previous;
}

LRESULT ImageButton::OnNotify(NMHDR* header) const
{
    if (header) {
        Trace_Nfy(QWC_ZoImageButton, hwnd, header);
        tooltip.Supply(*header, tooltipText ? tooltipText : text);
    }
    return 0;
}
