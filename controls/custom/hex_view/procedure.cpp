#include "hex_view.h"

#include <dostal/data_object.h>

namespace {

constexpr ControlClass kClass{.id = QWC_ZoHexView,
                              .version = MAKELONG(0, 1),
                              .origin = ZO_HERE,
                              .selfAssertion = "NULL == lpCtrl || lpCtrl->hmThis == hmCtrl",
                              .missingAssertion = "WM_NCCREATE == uMsg || NULL != lpCtrl"};

LRESULT CALLBACK HexViewProc(HWND window, UINT message, WPARAM wParam, LPARAM lParam)
{
    return RunControl<HexView>(kClass, {window, message, wParam, lParam});
}

} // namespace

int WINAPI InitialiseZoHexViewA(HINSTANCE module)
{
    const int result = RegisterControl(module, WC_ZOHEXVIEWA, HexViewProc);
    if (result)
        InitialiseZoDataObject();
    return result;
}

HexView::HexView(HWND hwnd) : ControlBase{hwnd}, clipboardFormat{RegisterClipboardFormatA(QHV_BINARY_CLIPBOARD_FORMAT)}
{}

LRESULT HexView::OnMessage(UINT message, WPARAM wParam, LPARAM lParam)
{
    switch (message) {
    case WM_NCCREATE: return OnNcCreate(*As<CREATESTRUCTA*>(lParam));
    case WM_CREATE: return OnCreate(*As<CREATESTRUCTA*>(lParam));
    case WM_DESTROY: return OnDestroy();
    case WM_NCDESTROY: return 0;
    case WM_SIZE: Layout(); return DefWindowProcA(hwnd, message, wParam, lParam);
    case WM_STYLECHANGING:
    case WM_STYLECHANGED: return OnStyleMessage(message, wParam, *As<STYLESTRUCT*>(lParam));

    case WM_SETFOCUS: OnSetFocus(As<HWND>(wParam)); return DefWindowProcA(hwnd, message, wParam, lParam);
    case WM_KILLFOCUS: OnKillFocus(As<HWND>(wParam)); return DefWindowProcA(hwnd, message, wParam, lParam);
    case WM_GETDLGCODE: return DLGC_WANTARROWS;
    case WM_KEYDOWN: return OnKeyDown(wParam);
    case WM_VSCROLL: return OnVScroll(wParam);
    case WM_LBUTTONDOWN:
    case WM_LBUTTONDBLCLK: return OnClick();
    case WM_SETCURSOR: return OnSetCursor(wParam, lParam);
    case WM_COMMAND: return 0;
    case WM_NOTIFY: Trace_Nfy(QWC_ZoHexView, hwnd, As<NMHDR*>(lParam)); return 0;

    case WM_SETFONT: SetFont(As<HFONT>(wParam), LOWORD(lParam)); return 0;
    case WM_GETFONT: return As<LRESULT>(GetFont());

    case WM_ERASEBKGND: Erase(As<HDC>(wParam)); return 1;
    case WM_PAINT:
    case WM_PRINTCLIENT: return OnPaint(As<HDC>(wParam));
    case WM_PRINT: return OnPrint(As<HDC>(wParam), lParam);

    default: return OnOwnMessage(message, wParam, lParam);
    }
}

LRESULT HexView::OnOwnMessage(UINT message, WPARAM wParam, LPARAM lParam)
{
    switch (message) {
    case QCCM_P_SENDMESSAGE: return OnRelayed(wParam, lParam);
    case QCCM_SETCUSTOMDATA: return SetCustomData(lParam);
    case QCCM_GETCUSTOMDATA: return GetCustomData();
    case QCCM_SETTEXTCLR: return SetTextColour(static_cast<int>(wParam), lParam);
    case QCCM_GETTEXTCLR: return GetTextColour();
    case QCCM_SETBKCLR:
    case CCM_SETBKCOLOR: return SetBkColour(lParam);
    case QCCM_GETBKCLR: return GetBkColour();

    case QCCM_SETTEXTBKCLR:
    case QCCM_GETTEXTBKCLR:
    case QCCM_SETFOCUSCLR:
    case QCCM_GETFOCUSCLR:
    case QCCM_SETIMAGELIST:
    case QCCM_GETIMAGELIST:
    case QCCM_DELETEALLSELECTEDITEMS:
    case QCCM_GETSELECTEDCOUNT:
    case QCCM_GETITEMRECT:
    case QCCM_GETTEXTRECT:
    case QCCM_GETIMAGERECT:
    case QCCM_MOVEITEMUP:
    case QCCM_MOVEITEMDOWN:
    case QCCM_SORTITEMS:
    case QCCM_GETONLYSEL:
    case QCCM_GETASIDATAOBJECT:
    case QCCM_COPYTOCLIPBOARD:
    case CCM_SETUNICODEFORMAT:
    case CCM_GETUNICODEFORMAT: return 0;

    case QHVM_SETDATA: return lParam && SetData(*As<HexViewData*>(lParam));
    case QHVM_GETDATA: return GetData(As<HexViewData*>(lParam));
    case QHVM_SETMETRICS: return SetMetrics(As<HexViewMetrics*>(lParam));
    case QHVM_GETMETRICS: return GetMetrics(As<HexViewMetrics*>(lParam));
    case QHVM_COPYTOCLIPBOARD: return CopyToClipboard(wParam, As<LPCSTR>(lParam));
    case QHVM_LOADFILEA: return LoadFile(As<LPCSTR>(lParam));
    case QHVM_LOADFILEW: return LoadFile(As<LPCWSTR>(lParam));

    default: return DefWindowProcA(hwnd, message, wParam, lParam);
    }
}

// A group code that the creation style cannot give is left in the window's style, and the display is continuous.
LRESULT HexView::OnNcCreate(const CREATESTRUCTA& creation)
{
    style = creation.style;
    if (GroupCode() > QHVS_QWORDS) {
        Trace_PrintfA("%s: Unrecognised group style: 0x%04x; adjusting to QHVS_CONTINUOUS\n", WC_ZOHEXVIEWA,
                      GroupCode());
        style &= ~QHVS_GROUPMASK;
    }
    return DefWindowProcA(hwnd, WM_NCCREATE, 0, As<LPARAM>(&creation));
}

LRESULT HexView::OnCreate(const CREATESTRUCTA& creation)
{
    SetFont(As<HFONT>(GetStockObject(DEFAULT_GUI_FONT)), false);
    ZO_ASSERT(0 == data.flags, "0 == this->data.flags");
    ZO_ASSERT(!data.pv, "NULL == this->data.pv");
    ZO_ASSERT(0 == data.cb, "0 == this->data.cb");
    ZO_ASSERT(!data.reserved, "NULL == this->data.reserved");

    if (const auto* given = As<const HexViewData*>(creation.lpCreateParams); given && !SetData(*given))
        return -1;
    colours.Reset(ColourHolder_Create(kColourSlots));
    if (!colours) {
        Trace_PrintfA("Failed to allocate the colour holder");
        ReleaseData();
        return -1;
    }
    ColourHolder_SetColour(colours, kBackgroundSlot, GetSysColor(COLOR_WINDOW));
    ColourHolder_SetColour(colours, kTextSlot, GetSysColor(COLOR_WINDOWTEXT));
    return DefWindowProcA(hwnd, WM_CREATE, 0, As<LPARAM>(&creation));
}

LRESULT HexView::OnDestroy()
{
    ReleaseData();
    colours.Reset();
    images.Reset();
    return 0;
}

LRESULT HexView::OnSetCursor(WPARAM wParam, LPARAM lParam) const
{
    if (!DefWindowProcA(hwnd, WM_SETCURSOR, wParam, lParam))
        SetCursor(LoadCursorA(nullptr, IDC_ARROW));
    return DefWindowProcA(hwnd, WM_SETCURSOR, wParam, lParam);
}

// Another control may pass on its window-position and key messages; they need nothing here.
LRESULT HexView::OnRelayed(WPARAM wParam, LPARAM lParam) const
{
    const auto relayed = As<const MSG*>(lParam);
    if (!ZO_ASSERT(relayed, "lParam") || !ZO_ASSERT(relayed->message == wParam, "((LPMSG)lParam)->message == wParam"))
        return 0;
    switch (wParam) {
    case WM_WINDOWPOSCHANGING:
    case WM_WINDOWPOSCHANGED:
    case WM_KEYDOWN:
    case WM_CHAR: return 0;
    default: ZO_FAIL("0"); return 0;
    }
}

LRESULT HexView::OnClick()
{
    if (GetFocus() != hwnd)
        SetFocus(hwnd);
    return 0;
}

// Answers 0, as it always has.
LRESULT HexView::SetMetrics(const HexViewMetrics* values)
{
    if (values) {
        metrics = *values;
        Layout();
    }
    return 0;
}

LRESULT HexView::GetMetrics(HexViewMetrics* values) const
{
    if (!values)
        return 0;
    *values = metrics;
    return 1;
}

LRESULT HexView::GetData(HexViewData* description) const
{
    if (description)
        *description = data;
    return 0;
}

bool HexView::OnFontChanged(HFONT)
{
    Layout();
    return true;
}

void HexView::OnTextColourChanged(COLORREF, COLORREF) { Layout(); }

COLORREF HexView::SetItemTextColour(int, COLORREF)
{
    ZO_FAIL("(\"HexView does not store per-item text colours!\", 0)");
    return CLR_INVALID;
}

void HexView::OnBkColourChanged(COLORREF, COLORREF) { Layout(); }

void HexView::OnStyleChanged(const STYLESTRUCT&) { Layout(); }

void HexView::OnExStyleChanged(const STYLESTRUCT&) { Layout(); }

void HexView::OnCustomDataChanged(LPARAM, LPARAM) {}
