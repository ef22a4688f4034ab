// The context menu. A context handler owns it while it is tracked, and relays its help and the chosen command to us.
#include "edit_cell.h"

#include <galdry/window.h>
#include <hoskel/trace.h>
#include <incpriv/window.h>
#include <lumret/context_handler.h>
#include <lumret/resource_ids.h>

namespace {

bool ClipboardHasText(HWND owner)
{
    if (!OpenClipboard(owner))
        return false;
    const ScopeExit close{[] { CloseClipboard(); }};

    SetLastError(ERROR_SUCCESS);
    for (UINT format = 0; (format = EnumClipboardFormats(format));) {
        if (format == CF_TEXT || format == CF_OEMTEXT)
            return true;
    }
    if (const DWORD error = GetLastError())
        Trace_Win32Error(error);
    return false;
}

// In screen coordinates: the middle of the window when the keyboard asked, and nothing outside the client area.
std::optional<POINT> MenuPosition(HWND window, POINT requested)
{
    const RECT area = MapRect(window, nullptr, ClientRect(window));
    if (requested.x < 0 || requested.y < 0)
        requested = {area.left + GetRectWidth(area) / 2, area.top + GetRectHeight(area) / 2};
    return PtInRect(&area, requested) ? std::optional{requested} : std::nullopt;
}

} // namespace

LRESULT EditCell::OnContextMenu(WPARAM wParam, LPARAM lParam)
{
    SetFocus(hwnd);
    const auto position = MenuPosition(hwnd, UnpackPoint(lParam));
    return position && ShowMenu(*position) ? TRUE : ToEdit(WM_CONTEXTMENU, wParam, lParam);
}

// False when there is no menu of ours. One that is cancelled counts as shown.
bool EditCell::ShowMenu(POINT screenPoint)
{
    const ContextMenu menu{QCCIDR_EDITCELL_MENU};
    if (!menu)
        return false;
    AdaptMenu(menu);
    if (!menu.Offer(*this, menuRange))
        return true;

    if (!hwndContext)
        hwndContext =
            CreateWindowExA(0, WC_QCONTEXTHANDLERA, "", WS_CHILD, 0, 0, 0, 0, hwnd, nullptr, nullptr, nullptr);
    if (hwndContext)
        menu.Track(screenPoint, hwndContext);
    return true;
}

void EditCell::AdaptMenu(const ContextMenu& menu) const
{
    if (!SendToSelf(EM_GETMODIFY))
        menu.Grey({QCCIDM_UNDO});
    if (const LRESULT selection = SendToSelf(EM_GETSEL); HIWORD(selection) <= LOWORD(selection))
        menu.Grey({QCCIDM_CUT, QCCIDM_COPY, QCCIDM_DELETE});
    if (!ClipboardHasText(hwnd))
        menu.Grey({QCCIDM_PASTE});
    if (GetWindowTextLengthA(hwnd) == 0)
        menu.Grey({QCCIDM_EMPTY, QCCIDM_SELECT_ALL});

    if (Type() != QCCIT_TIME)
        menu.Remove({QCCIDM_CURRENT_TIME});
    if (Type() != QCCIT_DATE)
        menu.Remove({QCCIDM_CURRENT_DATE});
    if (Type() != QCCIT_DATETIME && Type() != QCCIT_TIMEDATE)
        menu.Remove({QCCIDM_CURRENT_DATETIME});
    menu.Remove({QCCIDM_CELL_CURSOR});
}

LRESULT EditCell::OnRelayed(const MSG* message)
{
    switch (message ? message->message : WM_NULL) {
    case WM_DESTROY: return ForgetContextHandler();
    case WM_COMMAND: return OnRelayedCommand(message->wParam, message->lParam);
    case WM_MENUSELECT: return OnMenuSelect(message->wParam);
    default: return 0;
    }
}

LRESULT EditCell::ForgetContextHandler()
{
    hwndContext = nullptr;
    return 0;
}

LRESULT EditCell::OnMenuSelect(WPARAM wParam) const
{
    ShowMenuHelp(hwnd, wParam);
    return 0;
}

LRESULT EditCell::OnRelayedCommand(WPARAM wParam, LPARAM lParam)
{
    const UINT id = LOWORD(wParam);
    if (const UINT code = HIWORD(wParam)) {
        Trace_Cmd(QWC_ZoEditCell, hwnd, id, As<HWND>(lParam), code);
    } else {
        InvalidateRect(hwnd, nullptr, TRUE);
        if (menuRange.Contains(id))
            RunMenuCommand(id);
        else
            SendParentCommandNotifyId(hwnd, 0, id);
    }
    return ToEdit(WM_COMMAND, wParam, lParam);
}

void EditCell::RunMenuCommand(UINT id)
{
    switch (id) {
    case QCCIDM_UNDO: SendToSelf(EM_UNDO); break;
    case QCCIDM_CUT: SendToSelf(WM_CUT); break;
    case QCCIDM_COPY: SendToSelf(WM_COPY); break;
    case QCCIDM_PASTE: SendToSelf(WM_PASTE); break;
    case QCCIDM_DELETE: SendToSelf(WM_CLEAR); break;
    case QCCIDM_SELECT_ALL: SendToSelf(EM_SETSEL, 0, -1); break;
    case QCCIDM_EMPTY: SetWindowTextA(hwnd, ""); break;
    case QCCIDM_CURRENT_DATE:
    case QCCIDM_CURRENT_TIME:
    case QCCIDM_CURRENT_DATETIME: SetCurrentTime(); break;
    case QCCIDM_CELL_CURSOR: ownCursor = !ownCursor; break;
    }
}

void EditCell::SetCurrentTime() const
{
    ZO_ASSERT(nMode & _ECM_FILETIME, "lpcell->nMode & _ECM_FILETIME");
    SYSTEMTIME now;
    GetLocalTime(&now);
    FILETIME value;
    if (SystemTimeToFileTime(&now, &value))
        SetFileTime(&value);
}
