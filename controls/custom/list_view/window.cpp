// The outer window: its life, its styles and size, and what the child gets of them.
#define ZO_UNIT "ListView"

#include "list_view.h"

#include <brenvik/version_info.h>
#include <galdry/fonts.h>
#include <galdry/window.h>

namespace {

// The styles that the child takes from the control's creation style: the frame, visibility and the list view's own,
// which are the low word.
constexpr DWORD kListViewStyles = 0xFFFF;
constexpr DWORD kChildStyles = kFrameStyles | WS_VISIBLE | kListViewStyles;

// What a change of the control's styles may bring.
constexpr DWORD kInvalidStyles = kInvalidWindowStyles | LVS_OWNERDATA;
constexpr DWORD kChangeableStyles = ~(kInvalidStyles | kFixedStyles);
constexpr DWORD kChangeableExStyles = WS_EX_NOPARENTNOTIFY | WS_EX_ACCEPTFILES | WS_EX_TRANSPARENT | WS_EX_RIGHT |
                                      WS_EX_RTLREADING | WS_EX_LEFTSCROLLBAR | WS_EX_CONTROLPARENT;
static_assert(kChildStyles == 0x10B0FFFF && kChangeableStyles == 0x1883EFFF && kInvalidStyles == 0xA37C1000 &&
              kChangeableExStyles == 0x17034);

} // namespace

ListViewCtrl::ListViewCtrl(HWND hwnd) : DirectoryControl{hwnd, QLVMENU_DEFAULT} {}

LRESULT ListViewCtrl::OnNcCreate(const CREATESTRUCTA&)
{
    dwComCtlVersion = LibVer_GetVersionA("comctl32.dll", 0);
    RemoveFrame();
    return TRUE;
}

// The child is always visible, whatever the control is: it is shown and hidden with the control.
LRESULT ListViewCtrl::OnCreate(const CREATESTRUCTA& creation)
{
    if (creation.style & LVS_EDITLABELS)
        flags = (flags & ~QLVF_EDITCELLSTYLE) | QLVECS_EDITCELL;
    const DWORD ownStyles = creation.style & kChildStyles & ~(kSortStyles | LVS_OWNERDATA);
    const DWORD childStyles = kFixedStyles | WS_VISIBLE | ownStyles;
    exStyleChild = creation.dwExStyle;
    RemoveFrame();
    styleCtrl = GetStyle(hwnd);

    hColours.Reset(ColourHolder_Create(kColourSlots));
    if (!hColours)
        return -1;
    ColourHolder_SetColour(hColours, kFocusSlot, GetSysColor(COLOR_INFOBK));

    const RECT size = WindowRect(hwnd);
    styleChild = childStyles;
    hwndChild = CreateWindowExA(exStyleChild, kListViewChildClass, nullptr, styleChild, 0, 0, GetRectWidth(size),
                                GetRectHeight(size), hwnd, As<HMENU>(Id()), creation.hInstance, nullptr);
    if (!hwndChild || !Alive())
        return -1;

    LOGFONTA font{};
    GetWindowLogFontA(hwndChild, nullptr, &font);
    Trace_PrintfA("ListView child: %s\n", font.lfFaceName);
    if (IsReport())
        HookHeader();
    return 0;
}

// The child's last notifications release the rows; nothing is refreshed while the control goes, and it hears no more
// afterwards.
LRESULT ListViewCtrl::OnDestroy()
{
    hwndEditBar = nullptr;
    const bool shared = styleCtrl & LVS_SHAREIMAGELISTS;
    for (const int kind : {LVSIL_NORMAL, LVSIL_SMALL, LVSIL_STATE}) {
        if (hilColumn && !shared && As<HIMAGELIST>(SendToChild(LVM_GETIMAGELIST, kind)) == hilColumn)
            hilColumn = nullptr;
    }
    if (!Flag(QLVF_HIDEITEMIMAGES)) {
        SendToChild(LVM_SETIMAGELIST, LVSIL_NORMAL, As<LPARAM>(hilNormal));
        SendToChild(LVM_SETIMAGELIST, LVSIL_SMALL, As<LPARAM>(hilSmall));
        flags |= QLVF_HIDEITEMIMAGES;
    }
    if (!Flag(QLVF_HIDESTATEIMAGES)) {
        SendToChild(LVM_SETIMAGELIST, LVSIL_STATE, As<LPARAM>(hilState));
        flags |= QLVF_HIDESTATEIMAGES;
    }
    hwndHeader = nullptr;
    DestroyWindowAndClear(&hwndChild);
    if (hilColumn && !shared)
        ImageList_Destroy(std::exchange(hilColumn, nullptr));
    ControlSlot::Retire(*this);
    return 0;
}

LRESULT ListViewCtrl::OnStyleChanging(int index, STYLESTRUCT& styles) const
{
    if (index == GWL_STYLE)
        styles.styleNew =
            MergeStyle(styles.styleOld, styles.styleNew, 0, kChangeableStyles, kInvalidStyles, kFixedStyles);
    else if (index == GWL_EXSTYLE)
        styles.styleNew = MergeStyle(styles.styleOld, styles.styleNew, 0, kChangeableExStyles, ~kChangeableExStyles, 0);
    return 0;
}

// The child draws its rows itself unless the application draws them (the control's own LVS_OWNERDRAWFIXED) or, in
// the extended report, the control does: an owner drawing that neither wants any more goes, whatever view the
// extended report was left in. SetChildStyle keeps the child's frame and visibility.
LRESULT ListViewCtrl::OnStyleChanged(int index, const STYLESTRUCT& styles)
{
    if (index == GWL_STYLE) {
        const DWORD before = styles.styleOld;
        const DWORD after = styles.styleNew;
        ZO_ASSERT(!(after & (WS_HSCROLL | WS_VSCROLL)), "!(lpStyles->styleNew & (WS_HSCROLL|WS_VSCROLL))");
        if ((before ^ after) & LVS_EDITLABELS)
            flags = (flags & ~QLVF_EDITCELLSTYLE) | (after & LVS_EDITLABELS ? QLVECS_EDITCELL : QLVECS_NOEDITCELL);

        const bool report = (after & LVS_TYPEMASK) == LVS_REPORT;
        const bool intoReport = report && (before & LVS_TYPEMASK) != LVS_REPORT;
        if (hwndChild && report && (intoReport || !hwndHeader)) {
            HookHeader();
            if (!Alive())
                return 0;
            ZO_ASSERT(hwndHeader || !nCols, "pCtrl->hwndHeader || !pCtrl->nCols");
        }
        DWORD child = after & ~(LVS_OWNERDATA | LVS_OWNERDRAWFIXED);
        if ((after & LVS_OWNERDRAWFIXED) || (report && Flag(QLVF_EXTENDEDREPORT)))
            child |= LVS_OWNERDRAWFIXED;
        styleCtrl = after;
        if (hwndChild)
            SetChildStyle(child);
    }
    InvalidateRect(hwnd, nullptr, TRUE);
    return 0;
}

// The child keeps its frame, the scroll bars that it shows and hides itself, and its visibility, whatever the style
// it is given. The system list view learns of a new LVS_OWNERDRAWFIXED only when it is resized: the rows need
// measuring again.
void ListViewCtrl::SetChildStyle(DWORD style)
{
    const DWORD before = styleChild;
    styleChild = (style & ~(kSortStyles | kFrameStyles)) | (GetStyle(hwndChild) & kFrameStyles) | WS_VISIBLE;
    SetStyle(hwndChild, styleChild);
    if ((before ^ styleChild) & LVS_OWNERDRAWFIXED)
        RefreshChildLayout();
}

void ListViewCtrl::RefreshChildLayout() const
{
    const RECT rect = MapRect(nullptr, hwnd, WindowRect(hwndChild));
    WINDOWPOS position{.hwnd = hwndChild,
                       .x = rect.left,
                       .y = rect.top,
                       .cx = GetRectWidth(rect),
                       .cy = GetRectHeight(rect),
                       .flags = SWP_NOZORDER | SWP_NOACTIVATE | SWP_NOMOVE};
    SendToChild(WM_WINDOWPOSCHANGED, 0, As<LPARAM>(&position));
    InvalidateChild();
}

LRESULT ListViewCtrl::OnWindowPosChanged(const WINDOWPOS& position) const
{
    if (hwndChild && !(position.flags & SWP_NOSIZE))
        SetWindowPos(hwndChild, nullptr, 0, 0, position.cx, position.cy, SWP_NOMOVE | SWP_NOZORDER | SWP_NOACTIVATE);
    return 0;
}

LRESULT ListViewCtrl::OnSetCursor(WPARAM wParam, LPARAM lParam) const
{
    if (DefWindowProcA(hwnd, WM_SETCURSOR, wParam, lParam))
        return 1;
    SetCursor(LoadCursorA(nullptr, bBusy ? IDC_WAIT : IDC_ARROW));
    return 1;
}

LRESULT ListViewCtrl::OnRelayed(WPARAM wParam, LPARAM lParam) const
{
    const MSG* relayed = RelayedMessage(wParam, lParam);
    return relayed && relayed->message == WM_MENUSELECT ? ShowMenuHelp(hwnd, relayed->wParam) : 0;
}

LRESULT ListViewCtrl::OnSetFocus() const
{
    SetFocus(hwndChild);
    return 0;
}

LRESULT ListViewCtrl::OnSetFont(WPARAM font, LPARAM redraw) const
{
    Trace_PrintfA("%s: WM_SETFONT\n", kClassName);
    return SendToChild(WM_SETFONT, font, redraw);
}

LRESULT ListViewCtrl::OnEnable(BOOL enable) const
{
    EnableWindow(hwndChild, enable);
    return DefWindowProcA(hwnd, WM_ENABLE, enable, 0);
}

LRESULT ListViewCtrl::SetBackground(COLORREF colour) const
{
    const LRESULT previous = SendToChild(LVM_GETBKCOLOR);
    SendToChild(LVM_SETBKCOLOR, 0, colour);
    return previous;
}

LRESULT ListViewCtrl::SetDirStyle(DWORD style)
{
    const LRESULT old = Exchange(dirStyle, style);
    RepaintChild();
    return old;
}

// Painting may send the parent the rows and the header items that it draws, and the parent may destroy the control.
void ListViewCtrl::RepaintChild(const RECT* area) const
{
    if (hwndChild && Alive())
        InvalidateAndUpdate(hwndChild, area);
}

LRESULT ListViewCtrl::OnlySelected() const
{
    return SendToChild(LVM_GETSELECTEDCOUNT) == 1 ? SendToSelf(LVM_GETNEXTITEM, -1, LVNI_SELECTED) : -1;
}
