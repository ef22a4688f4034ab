#include "edit_bar.h"

#include <controls/core/resources.h>
#include <galdry/window_class.h>

#include <algorithm>

namespace {

constexpr DWORD kVersion = MAKELONG(3, 2);
constexpr ControlClass kAnsiClass{.id = QWC_ZoEditBar, .version = kVersion, .origin = ZO_HERE};
constexpr ControlClass kWideClass{.id = QWC_ZoEditBar, .version = kVersion, .origin = ZO_HERE, .wide = true};

// The stock holders by their codes, from QEB_STOCKFACES down.
constexpr UINT kStockBitmaps[] = {QCCIDB_EDITBAR_FACE, QCCIDB_EDITBAR_SYMBOLS, QCCIDB_EDITBAR_LARGE_FACE,
                                  QCCIDB_EDITBAR_LARGE_SYMBOLS};
HIMAGEHOLDER stockHolders[std::size(kStockBitmaps)];

LRESULT CALLBACK QEditBarProcA(HWND window, UINT message, WPARAM wParam, LPARAM lParam)
{
    return RunControl<EditBar>(kAnsiClass, {window, message, wParam, lParam}, false);
}

LRESULT CALLBACK QEditBarProcW(HWND window, UINT message, WPARAM wParam, LPARAM lParam)
{
    return RunControl<EditBar>(kWideClass, {window, message, wParam, lParam}, true);
}

HIMAGEHOLDER LoadStockHolder(UINT id)
{
    int width = 0;
    COLORREF mask = CLR_NONE;
    _QCCLoadResource(id, &width, &mask, QCCLOADCMD_QUERYSIZE);
    return ImageHolder_LoadA(ResourceModule(), MAKEINTRESOURCEA(id), width, mask, IHI_NONE);
}

// A second initialisation keeps what exists, because bars and their associates are using it.
bool CreateSharedState()
{
    ZO_ASSERT(!stockHolders[0], "!sg_ihStockItems");
    ZO_ASSERT(!stockHolders[1], "!sg_ihStockHighlights");
    for (size_t holder = 0; holder < std::size(stockHolders); ++holder) {
        if (!stockHolders[holder])
            stockHolders[holder] = LoadStockHolder(kStockBitmaps[holder]);
    }
    return CreateAssociateMap();
}

template <class Char>
int Initialise(HINSTANCE module)
{
    const int result = ZO_AW(Char, InitialiseZoImageButton)(module);
    if (result <= 0)
        return result;
    if (!module) {
        if (!stockHolders[0] || !stockHolders[1])
            Trace_PrintfA("One or both of editbar image-lists is null!\n");
        ZoEditBar_Uninitialise();
        return result;
    }
    const int registered = RegisterControl(module, ZO_AW(Char, WC_ZOEDITBAR), Pick<Char>(QEditBarProcA, QEditBarProcW));
    CreateSharedState();
    return registered;
}

} // namespace

int WINAPI InitialiseZoEditBarA(HINSTANCE module) { return Initialise<CHAR>(module); }
int InitialiseZoEditBarW(HINSTANCE module) { return Initialise<WCHAR>(module); }

void ZoEditBar_Uninitialise()
{
    DestroyAssociateMap();
    for (HIMAGEHOLDER& holder : stockHolders) {
        if (holder)
            ImageHolder_Destroy(std::exchange(holder, nullptr));
    }
}

HIMAGEHOLDER StockHolder(int code)
{
    const int index = QEB_STOCKFACES - code;
    return index >= 0 && index < int(std::size(stockHolders)) ? stockHolders[index] : nullptr;
}

bool IsStockHolder(HIMAGEHOLDER holder) { return holder && std::ranges::count(stockHolders, holder); }

EditBar::EditBar(HWND hwnd, bool wide)
    : WindowRecord{hwnd}, wide{wide}, faces{StockHolder(QEB_STOCKFACES)}, symbols{StockHolder(QEB_STOCKSYMBOLS)}
{}

LRESULT EditBar::OnMessage(UINT message, WPARAM wParam, LPARAM lParam)
{
    switch (message) {
    case WM_NCCREATE: return Default(message, wParam, lParam);
    case WM_CREATE: return OnCreate(*As<CREATESTRUCTA*>(lParam));
    case WM_NCDESTROY: return OnNcDestroy();
    case WM_STYLECHANGING: return OnStyleChanging(wParam, *As<STYLESTRUCT*>(lParam));
    case WM_STYLECHANGED: return OnStyleChanged(wParam, *As<STYLESTRUCT*>(lParam));

    case WM_SETTEXT: return OnSetText(As<void*>(lParam));
    case WM_GETTEXT: return text.GetTerminated(wParam, As<void*>(lParam));
    case WM_GETTEXTLENGTH: return text.Length();
    case WM_SETFONT: return OnSetFont(As<HFONT>(wParam), LOWORD(lParam));
    case WM_GETFONT: return As<LRESULT>(font);
    case WM_SETICON: return OnSetIcon(wParam, As<HICON>(lParam));
    case WM_GETICON: return As<LRESULT>(wParam == ICON_SMALL ? smallIcon : bigIcon);
    case WM_SETFOCUS: return OnSetFocus();
    case WM_ENABLE: return OnEnable(wParam, lParam);
    case WM_SIZE: return OnSize(wParam, lParam);
    case WM_COMMAND: return OnCommand(LOWORD(wParam), HIWORD(wParam), As<HWND>(lParam));
    case WM_NOTIFY: return OnNotify(As<NMHDR*>(lParam));
    case WM_CTLCOLORBTN: return OnButtonColour(As<HDC>(wParam), As<HWND>(lParam));
    case WM_ERASEBKGND: return OnEraseBackground(As<HDC>(wParam));
    case WM_PAINT:
    case WM_PRINTCLIENT: return OnPaint(As<HDC>(wParam));
    case WM_PRINT: return OnPrint(As<HDC>(wParam), lParam);
    case WM_DRAWITEM: return OnDrawItem(wParam, *As<DRAWITEMSTRUCT*>(lParam));
    case CCM_GETUNICODEFORMAT: return 0;
    case CCM_SETBKCOLOR: return SetBackgroundColour(lParam);
    case QCCM_P_SENDMESSAGE: return OnRelayed(wParam, lParam);
    default: return OnOwnMessage(message, wParam, lParam);
    }
}

LRESULT EditBar::OnOwnMessage(UINT message, WPARAM wParam, LPARAM lParam)
{
    switch (message) {
    case QEBM_SETBTNSTATE: return SetButtonState(wParam, lParam);
    case QEBM_GETBTNSTATE: return GetButtonState(wParam);
    case QEBM_SETITEMDATA: return SetItemData(wParam, lParam);
    case QEBM_GETITEMDATA: return GetItemData(wParam);
    case QEBM_SETSTICKY: return SetSticky(wParam);
    case QEBM_GETSTICKY: return sticky;
    case QEBM_ENABLETOOLTIPS: return std::exchange(tooltips, wParam & 1);
    case QEBM_GETTTENABLE: return tooltips;
    case QEBM_SETTOOLTIPTEXT: return SetTipText(wParam, As<void*>(lParam));
    case QEBM_GETTOOLTIPTEXT: return GetTipText(wParam, As<void*>(lParam));
    case QEBM_GETTOOLTIPTEXTLEN: return GetTipText(wParam, nullptr);
    case QEBM_SETASSOCIATE: return SetAssociate(As<HWND>(wParam));
    case QEBM_GETASSOCIATE: return As<LRESULT>(associate);
    case QEBM_INVALIDATEBUTTONS: return InvalidateButtons(As<HWND>(wParam), lParam);
    case QEBM_SETBTNACCELERATOR: return SetAccelerator(wParam, As<const ACCEL*>(lParam));
    case QEBM_GETBTNACCELERATOR: return GetAccelerator(wParam, As<ACCEL*>(lParam));
    case QEBM_GETRECT: return GetRect(wParam, As<RECT*>(lParam));
    case QEBM_SETNOTIFYASSOCIATE: return std::exchange(notifyAssociate, wParam);
    case QEBM_GETNOTIFYASSOCIATE: return notifyAssociate;
    case QCCM_SETIMAGELIST: return SetImages(faces, StockHolder(QEB_STOCKFACES), wParam, As<HIMAGELIST>(lParam));
    case QEBM_SETHIGHLIGHTIMAGELIST:
        return SetImages(symbols, StockHolder(QEB_STOCKSYMBOLS), wParam, As<HIMAGELIST>(lParam));
    case QCCM_GETIMAGELIST: return ReportImages(faces);
    case QEBM_GETHIGHLIGHTIMAGELIST: return ReportImages(symbols);
    case QCCM_SETTEXTCLR: return SetTextColour(lParam);
    case QCCM_GETTEXTCLR: return Colour(kText);
    case QCCM_SETBKCLR: return SetBackgroundColour(lParam);
    case QCCM_GETBKCLR: return Colour(kBackground);
    default: return Default(message, wParam, lParam);
    }
}

LRESULT EditBar::Default(UINT message, WPARAM wParam, LPARAM lParam) const
{
    return DefaultProcessing(wide ? kWideClass : kAnsiClass, {hwnd, message, wParam, lParam});
}

// A disabled bar disables its buttons, unless the parent decides otherwise.
LRESULT EditBar::OnEnable(WPARAM wParam, LPARAM lParam)
{
    InvalidateButtons(associate, true);
    return Default(WM_ENABLE, wParam, lParam);
}

LRESULT EditBar::OnSize(WPARAM wParam, LPARAM lParam)
{
    Default(WM_SIZE, wParam, lParam);
    LayOut();
    return 0;
}

LRESULT EditBar::OnSetText(const void* caption)
{
    text.Set(caption);
    InvalidateAndUpdate(hwnd);
    return TRUE;
}

LRESULT EditBar::OnSetFont(HFONT newFont, bool redraw)
{
    font = newFont;
    for (const HWND button : buttons) {
        if (button)
            SetFont(button, font, FALSE);
    }
    if (redraw)
        InvalidateAndUpdate(hwnd);
    return 0;
}

LRESULT EditBar::OnSetIcon(WPARAM kind, HICON icon)
{
    const LRESULT previous = As<LRESULT>(std::exchange(kind == ICON_SMALL ? smallIcon : bigIcon, icon));
    Repaint();
    return previous;
}

// The focus goes on at once. A bar without an associate keeps it when the next in its group hands it straight back.
LRESULT EditBar::OnSetFocus()
{
    if (passingFocus)
        return 0;
    passingFocus = true;
    if (IsWindow(associate))
        SetFocus(associate);
    else if (const HWND next = GetNextDlgGroupItem(Parent(), hwnd, FALSE); next && next != hwnd)
        SetFocus(next);
    passingFocus = false;
    return 0;
}

LRESULT EditBar::SetTextColour(COLORREF colour)
{
    const COLORREF previous = ColourHolder_SetColour(colours, kText, colour);
    if (previous != colour)
        InvalidateAndUpdate(hwnd);
    return previous;
}

LRESULT EditBar::SetBackgroundColour(COLORREF colour)
{
    const COLORREF previous = ColourHolder_SetColour(colours, kBackground, colour);
    if (previous == colour)
        return previous;
    background.Reset(CreateSolidBrush(colour));
    ColourHolder_SetColour(colours, kBrushColour, colour);
    InvalidateAndUpdate(hwnd);
    for (const HWND button : buttons) {
        if (button)
            InvalidateRect(button, nullptr, TRUE);
    }
    return previous;
}
