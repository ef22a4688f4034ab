#include "edit_cell.h"
#include "parent_subclass.h"

#include <controls/core/control.h>
#include <controls/core/resources.h>
#include <galdry/messages.h>
#include <galdry/window.h>

namespace {

constexpr DWORD kUnusedEditStyles = 0x8200;
constexpr DWORD kImmutableStyles = ES_CENTER | ES_RIGHT;
constexpr DWORD kInvalidStyles = WS_POPUP | WS_MINIMIZE | WS_MAXIMIZE | WS_DLGFRAME | WS_VSCROLL | WS_HSCROLL |
                                 WS_SYSMENU | WS_THICKFRAME | kUnusedEditStyles;
constexpr DWORD kFixedStyles = WS_CHILD | WS_CLIPSIBLINGS | WS_CLIPCHILDREN;
constexpr DWORD kMutableStyles = ~(kImmutableStyles | kInvalidStyles | kFixedStyles);
static_assert(kMutableStyles == 0x18837DFC && kInvalidStyles == 0xA17C8200);

} // namespace

LRESULT EditCell::OnMessage(UINT message, WPARAM wParam, LPARAM lParam)
{
    // The parent may answer ECN_DESTROYED with more messages, or with another destruction.
    if (stage == Stage::Destroyed)
        return CallBase(message, wParam, lParam);

    switch (message) {
    case WM_CREATE: return OnCreate(wParam, lParam);
    case WM_DESTROY: return OnDestroy();
    case WM_NCDESTROY: return OnNcDestroy();
    case WM_NOTIFY: return OnNotify(wParam, lParam);
    case WM_WINDOWPOSCHANGING: return OnWindowPosChanging(wParam, lParam);
    case WM_STYLECHANGING: return OnStyleChanging(wParam, *As<STYLESTRUCT*>(lParam));
    case WM_STYLECHANGED: return OnStyleChanged(wParam, *As<STYLESTRUCT*>(lParam));
    case WM_SETCURSOR: return OnSetCursor(wParam, lParam);
    case WM_SETFOCUS: return OnSetFocus(wParam);
    case WM_KILLFOCUS: return OnKillFocus(wParam);
    case WM_GETDLGCODE: return uDlgCode | DLGC_WANTCHARS | DLGC_HASSETSEL;
    case WM_KEYDOWN: return OnKeyDown(wParam, lParam);
    case WM_SYSKEYDOWN: return OnSysKeyDown(wParam, lParam);
    case WM_KEYUP: return OnKeyUp(wParam, lParam);
    case WM_CHAR: return OnChar(wParam, lParam);
    case WM_CONTEXTMENU: return OnContextMenu(wParam, lParam);
    case CCM_GETUNICODEFORMAT: return unicode;

    case QECM_SETMODE: return SetMode(lParam);
    case QECM_GETMODE: return nMode;
    case QECM_SETMODEMASK: return SetModeBits(LOWORD(lParam), HIWORD(lParam));
    case QECM_GETMODEMASK: return nMode & lParam;
    case QECM_SETFORMATMASK: return SetFormatMask(As<LPCSTR>(lParam));
    case QECM_GETFORMATMASK: return QSTRING_GetA(hmstrFormat, wParam, As<LPSTR>(lParam));
    case QECM_SETDATETIME: return SetFileTime(As<FILETIME*>(lParam));
    case QECM_GETDATETIME: return GetFileTime(As<FILETIME*>(lParam));
    case QECM_SETLONG: return SetLong(lParam);
    case QECM_GETLONG: return GetLong(As<LONG*>(lParam));
    case QECM_SETDOUBLE: return SetDouble(As<double*>(lParam));
    case QECM_GETDOUBLE: return GetDouble(As<double*>(lParam));
    case QECM_VALIDATE: return Validate(As<int*>(lParam));
    case QECM_SETDLGCODE: return SetDialogCode(wParam);

    case QECM_SETDATA:
    case QCCM_SETCUSTOMDATA: return Exchange(dwData, lParam);
    case QECM_GETDATA:
    case QCCM_GETCUSTOMDATA: return dwData;
    case QCCM_SETFOCUSSTYLE: return Exchange(nFocusStyle, wParam);
    case QCCM_GETFOCUSSTYLE: return nFocusStyle;
    case QCCM_ERRORFOCUS: return OnErrorFocus();

    case QCCM_P_SENDMESSAGE: return OnRelayed(RelayedMessage(wParam, lParam));
    case kEditCellGetHighlight: return As<LRESULT>(HighlightBrush());
    case kEditCellSubclassParent: return OnSubclassParent();
    default: return ToEdit(message, wParam, lParam);
    }
}

// Most handlers come here after a notification, which the window may not have survived.
LRESULT EditCell::ToEdit(UINT message, WPARAM wParam, LPARAM lParam) const
{
    return Alive() ? CallBase(message, wParam, lParam) : 0;
}

// Sends the parent an ECN_ code, and returns its answer.
LRESULT EditCell::Command(UINT code) const { return Alive() ? SendParentCommandNotify(hwnd, code) : 0; }

LRESULT EditCell::OnCreate(WPARAM wParam, LPARAM lParam)
{
    const LRESULT result = ToEdit(WM_CREATE, wParam, lParam);
    if (result >= 0) {
        SendToSelf(kEditCellSubclassParent);
        hbrFocus.Reset(CreateSolidBrush(GetSysColor(kHighlightColour)));
    }
    return result;
}

// A cell holds its parent's subclass once, and not at all when memory was short.
LRESULT EditCell::OnSubclassParent()
{
    if (!holdsParent)
        holdsParent = HoldParentSubclass(Parent());
    return 0;
}

LRESULT EditCell::OnDestroy()
{
    // A parent that answers by destroying us, or itself, has the message sent again, and that one does the rest.
    if (std::exchange(stage, Stage::Destroying) == Stage::Living)
        Command(ECN_DESTROYING);
    if (!Alive())
        return 0;

    hmstrFormat.Reset();
    hbrFocus.Reset();
    const LRESULT result = ToEdit(WM_DESTROY, 0, 0);
    if (std::exchange(holdsParent, false))
        ReleaseParentSubclass(Parent());
    return result;
}

LRESULT EditCell::OnNcDestroy()
{
    const LRESULT result = ToEdit(WM_NCDESTROY, 0, 0);
    stage = Stage::Destroyed;
    Command(ECN_DESTROYED);
    return result;
}

LRESULT EditCell::OnNotify(WPARAM wParam, LPARAM lParam) const
{
    const auto header = As<const NMHDR*>(lParam);
    Trace_Nfy(QWC_ZoEditCell, hwnd, header);
    return header->code == QCCNM_MENUSELECT ? 0 : ToEdit(WM_NOTIFY, wParam, lParam);
}

LRESULT EditCell::OnWindowPosChanging(WPARAM wParam, LPARAM lParam) const
{
    EditCellPosInfo info{Header(QECNM_POSCHANGING), {}};
    FormatMSG(&info.msg, hwnd, WM_WINDOWPOSCHANGING, wParam, lParam);
    Notify(info.hdr);
    return ToEdit(WM_WINDOWPOSCHANGING, wParam, lParam);
}

LRESULT EditCell::OnStyleChanging(int index, STYLESTRUCT& styles) const
{
    if (index == GWL_STYLE) {
        styles.styleNew = MergeStyle(styles.styleOld, styles.styleNew, kImmutableStyles, kMutableStyles, kInvalidStyles,
                                     kFixedStyles);
    }
    return 0;
}

LRESULT EditCell::OnStyleChanged(int index, const STYLESTRUCT& styles) const
{
    const DWORD changed = styles.styleOld ^ styles.styleNew;
    if ((index == GWL_STYLE && (changed & WS_BORDER)) || (index == GWL_EXSTYLE && (changed & WS_EX_CLIENTEDGE)))
        SetWindowPos(hwnd, HWND_TOP, 0, 0, 0, 0, SWP_NOSIZE | SWP_NOMOVE | SWP_NOACTIVATE | SWP_FRAMECHANGED);
    return 0;
}

// The cursor is the class's, so each window puts its own choice there when the mouse comes to it.
LRESULT EditCell::OnSetCursor(WPARAM wParam, LPARAM lParam)
{
    if (const LRESULT taken = SendToParent(WM_SETCURSOR, wParam, lParam))
        return taken;

    if (!hcursor)
        hcursor = LoadStock<HCURSOR>(QCCIDCUR_EDITCELL);
    const bool shown = As<HCURSOR>(GetClassLongA(hwnd, GCL_HCURSOR)) == hcursor;
    if (hcursor && shown != ownCursor)
        SetClassLongA(hwnd, GCL_HCURSOR, As<LONG>(ownCursor ? hcursor : LoadCursorA(nullptr, IDC_ARROW)));
    return ToEdit(WM_SETCURSOR, wParam, lParam);
}
