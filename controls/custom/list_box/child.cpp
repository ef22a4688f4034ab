// The inner window. It sends its input to the list box, and acts on it only when it is handed back.
#include "list_box.h"

#include <controls/core/window_map.h>
#include <galdry/list_box.h>
#include <galdry/window.h>
#include <lumret/edit_cell.h>

namespace {

constexpr ControlClass kClass{.id = QWC_QListBoxChild};

// Every list-box style but LBS_NOREDRAW stays as it was at creation.
constexpr DWORD kImmutableStyles = WS_BORDER | (0x7FFF & ~LBS_NOREDRAW);

// How long a second click waits, beyond the double-click time, before it begins an edit.
constexpr UINT kBeginEditMargin = 55;

class ListBoxChild : public DerivedRecord {
public:
    using DerivedRecord::DerivedRecord;

    LRESULT OnMessage(UINT message, WPARAM wParam, LPARAM lParam);

    HWND listBox = nullptr;

private:
    LRESULT OnRelayed(WPARAM wParam, LPARAM lParam);
    LRESULT OnKeyDown(const MSG& input) const;
    LRESULT OnChar(const MSG& input) const;
    LRESULT OnLeftButton(const MSG& input);
    LRESULT OnTimer(WPARAM timer, LPARAM lParam);
    LRESULT OnNotify(WPARAM wParam, const NMHDR& header) const;
    LRESULT OnWindowPosChanged(WINDOWPOS& position);
    LRESULT SetParentState(WPARAM moving);
    LRESULT PassOn(UINT message, WPARAM wParam, LPARAM lParam);
    void ForgetSecondClick();

    bool bSecondClick = false; // the left button went down on the selected item that has the caret
    bool bParentMoving = true; // the system list box may learn of moves and sizes
};

WindowMap<ListBoxChild> sg_wndMap;
WNDPROC systemProcedure;

LRESULT OnStyleChanging(int index, STYLESTRUCT& styles)
{
    if (index == GWL_STYLE)
        styles.styleNew = MergeListBoxStyle(styles, kImmutableStyles);
    return 0;
}

LRESULT ListBoxChild::OnMessage(UINT message, WPARAM wParam, LPARAM lParam)
{
    if (const auto answer = PassToOuterWindow({hwnd, message, wParam, lParam}))
        return *answer;

    switch (message) {
    case QCCM_P_SENDMESSAGE: return OnRelayed(wParam, lParam);
    case QCCM_P_SETPARENTSTATE: return SetParentState(wParam);
    case WM_NOTIFY: return OnNotify(wParam, *As<NMHDR*>(lParam));
    case WM_MOVE:
    case WM_SIZE: return bParentMoving ? CallBase(message, wParam, lParam) : 0;
    case WM_WINDOWPOSCHANGED: return OnWindowPosChanged(*As<WINDOWPOS*>(lParam));
    case WM_STYLECHANGING: return OnStyleChanging(wParam, *As<STYLESTRUCT*>(lParam));
    case WM_TIMER: return OnTimer(wParam, lParam);
    default: return PassOn(message, wParam, lParam);
    }
}

// Whoever changes the items, the list box counts the change.
LRESULT ListBoxChild::PassOn(UINT message, WPARAM wParam, LPARAM lParam)
{
    const auto outer = FindControl<ListBoxCtrl>(listBox);
    return CallRecorded(outer ? &*outer : nullptr, {hwnd, message, wParam, lParam},
                        [&] { return CallBase(message, wParam, lParam); });
}

LRESULT ListBoxChild::OnRelayed(WPARAM wParam, LPARAM lParam)
{
    const MSG* input = As<MSG*>(lParam);
    if (!ZO_ASSERT(input, "lpmsg"))
        return 0;
    ZO_ASSERT(wParam == input->message, "wParam==lpmsg->message");
    ZO_ASSERT(input->message != QCCM_P_SETPARENTSTATE, "0");

    switch (input->message) {
    case WM_KEYDOWN: return OnKeyDown(*input);
    case WM_CHAR: return OnChar(*input);
    case WM_LBUTTONDOWN:
    case WM_LBUTTONUP:
    case WM_LBUTTONDBLCLK: return OnLeftButton(*input);
    case QCCM_P_SETPARENTSTATE: return SetParentState(input->wParam);
    default: return CallBase(input->message, input->wParam, input->lParam);
    }
}

LRESULT ListBoxChild::OnKeyDown(const MSG& input) const
{
    const BYTE key = input.wParam;
    if (key == VK_F2)
        NotifyCommand(kBeginEditCommand);
    else if ((key == VK_LEFT || key == VK_RIGHT) && IsKeyPressed(VK_CONTROL))
        SendToSelf(WM_HSCROLL, key == VK_LEFT ? SB_PAGELEFT : SB_PAGERIGHT);
    else
        return CallBase(WM_KEYDOWN, input.wParam, input.lParam);
    return 0;
}

// Wine's list box sends WM_CHARTOITEM only with LBS_WANTKEYBOARDINPUT, where Windows sends it for every list without
// strings. Sending it here serves both.
LRESULT ListBoxChild::OnChar(const MSG& input) const
{
    SendToParent(WM_CHARTOITEM, MAKEWPARAM(input.wParam, SendToSelf(LB_GETCARETINDEX)), As<LPARAM>(hwnd));
    return 0;
}

LRESULT ListBoxChild::OnLeftButton(const MSG& input)
{
    if (input.message == WM_LBUTTONDOWN) {
        const int caret = SendToSelf(LB_GETCARETINDEX);
        bSecondClick = GetFocus() == hwnd && !IsKeyPressed(VK_MENU) && !IsKeyPressed(VK_CONTROL) &&
                       LOWORD(SendToSelf(LB_ITEMFROMPOINT, 0, input.lParam)) == LOWORD(caret) &&
                       ListBox_IsItemSelected(hwnd, caret) == 1;
        if (!bSecondClick)
            ForgetSecondClick();
    } else if (input.message == WM_LBUTTONDBLCLK) {
        ForgetSecondClick();
    } else if (bSecondClick) {
        SetTimer(hwnd, TimerId(), GetDoubleClickTime() + kBeginEditMargin, nullptr);
    }
    return CallBase(input.message, input.wParam, input.lParam);
}

void ListBoxChild::ForgetSecondClick()
{
    KillTimer(hwnd, TimerId());
    bSecondClick = false;
}

// The timer goes first, since the parent may pump messages when the edit begins.
LRESULT ListBoxChild::OnTimer(WPARAM timer, LPARAM lParam)
{
    ForgetSecondClick();
    if (timer == TimerId() && !NotifyCommand(kBeginEditCommand))
        return 0;
    return CallBase(WM_TIMER, timer, lParam);
}

// What the edit cell says reaches the list box under the list box's own name.
LRESULT ListBoxChild::OnNotify(WPARAM wParam, const NMHDR& header) const
{
    if (header.code != QCCNM_MENUSELECTA && header.code != QCCNM_MENUSELECTW && header.code != QECNM_CHARKEYPRESS)
        return CallBase(WM_NOTIFY, wParam, As<LPARAM>(&header));

    static_assert(sizeof(MenuHelpNotifyA) == sizeof(EditCellCharInfo));
    auto copy = reinterpret_cast<const MenuHelpNotifyA&>(header);
    copy.hdr.hwndFrom = Parent();
    copy.hdr.idFrom = GetDlgCtrlID(Parent());
    return Notify(copy.hdr);
}

// A scroll bar that comes or goes changes the client area, which the system list box learns only from WM_SIZE.
LRESULT ListBoxChild::OnWindowPosChanged(WINDOWPOS& position)
{
    if (bParentMoving || !(position.flags & SWP_FRAMECHANGED))
        return CallBase(WM_WINDOWPOSCHANGED, 0, As<LPARAM>(&position));

    bParentMoving = true;
    const LRESULT result = CallBase(WM_WINDOWPOSCHANGED, 0, As<LPARAM>(&position));
    bParentMoving = false;
    if (const auto outer = FindControl<ListBoxCtrl>(listBox))
        outer->FollowChildHeight();
    return result;
}

LRESULT ListBoxChild::SetParentState(WPARAM moving)
{
    bParentMoving = moving;
    return 0;
}

LRESULT CALLBACK ListBoxChildProc(HWND window, UINT message, WPARAM wParam, LPARAM lParam)
{
    if (const auto answer = BeginMessage(kClass, {window, message, wParam, lParam}))
        return *answer;

    ZO_ASSERT(sg_wndMap, "sg_wndMap != NULL");
    const auto child = sg_wndMap.FindOrAdd(ZO_HERE, window, systemProcedure);
    if (!ZO_ASSERT(child, "WndMap_AddEntry(sg_wndMap,&child)"))
        return message == WM_NCCREATE ? FALSE : CallWindowProcA(systemProcedure, window, message, wParam, lParam);

    const DWORD style = GetStyle(window);
    ZO_ASSERT(child->pfnSuper, "child.pfnSuper");
    ZO_ASSERT(style & (LBS_OWNERDRAWFIXED | LBS_OWNERDRAWVARIABLE),
              "GetStyle(hwnd) & (LBS_OWNERDRAWFIXED|LBS_OWNERDRAWVARIABLE)");
    ZO_ASSERT(style & WS_CHILD, "GetStyle(hwnd) & WS_CHILD");
    return sg_wndMap.Dispatch(child, message, wParam, lParam);
}

} // namespace

void CreateChildMap() { sg_wndMap.Create(); }
void DestroyChildMap() { sg_wndMap.Destroy(); }

void RegisterChildClass(HINSTANCE module)
{
    RegisterDerivedControl(module, kChildClassName, ListBoxChildProc, WC_LISTBOXA, &systemProcedure);
}

void AdoptChild(HWND child, HWND listBox)
{
    if (const auto record = sg_wndMap.Find(child))
        record->listBox = listBox;
}
