// The bar's side of its binding to an associate: the subclass, the buttons' states, the keys and the following.
#include "edit_bar.h"

#include <controls/core/subclass.h>
#include <controls/core/window_map.h>
#include <galdry/geometry.h>
#include <galdry/list_box.h>
#include <galdry/list_view.h>
#include <galdry/window.h>

#include <algorithm>
#include <commctrl.h>

namespace {

// The associate's entry: its procedure before ours, and its bar.
class Associate : public WindowRecord {
public:
    Associate(HWND hwnd, HWND bar) : WindowRecord{hwnd}, bar{bar} {}

    Subclass subclass;
    const HWND bar;
};

WindowMap<Associate> associates;

constexpr UINT kRelayedMessages[] = {WM_WINDOWPOSCHANGING, WM_WINDOWPOSCHANGED, WM_KEYDOWN, WM_CHAR};

// Classes that take the space bar for themselves, as the check list box does. No class of the library has the second
// identifier now.
constexpr UINT kUnnamedClass = 13;
constexpr UINT kSpaceTakingClasses[] = {QWC_ZoCheckListBox, kUnnamedClass};

LRESULT CALLBACK AssociateProc(HWND window, UINT message, WPARAM wParam, LPARAM lParam)
{
    const auto entry = associates.Find(window);
    if (!ZO_ASSERT(entry, "WndMap_GetEntry(sg_wndMap, &assoc)"))
        return DefWindowProcA(window, message, wParam, lParam);

    if (std::ranges::count(kRelayedMessages, message) && IsWindow(entry->bar) &&
        RelayMessage(entry->bar, {window, message, wParam, lParam}))
        return 0;
    const LRESULT result = entry->subclass.CallBase(message, wParam, lParam);
    if (message == WM_NCDESTROY)
        associates.Remove(*entry);
    return result;
}

bool ModifiersDown(BYTE flags)
{
    const struct {
        BYTE flag;
        int key;
    } modifiers[] = {{FALT, VK_MENU}, {FCONTROL, VK_CONTROL}, {FSHIFT, VK_SHIFT}};
    return std::ranges::all_of(
        modifiers, [&](const auto& modifier) { return !(flags & modifier.flag) || IsKeyPressed(modifier.key); });
}

struct ListSelection {
    int selected, only, count;
};

std::optional<ListSelection> SelectionOf(HWND list)
{
    if (IsWindowClassA(list, "LISTBOX") || IsWindowClassA(list, "ZoListBox32"))
        return ListSelection{ListBox_GetSelectedCount(list), ListBox_GetOnlySel(list),
                             int(SendMessageA(list, LB_GETCOUNT, 0, 0))};
    if (IsWindowClassA(list, "SysListView32") || IsWindowClassA(list, "ZoListView32"))
        return ListSelection{int(SendMessageA(list, LVM_GETSELECTEDCOUNT, 0, 0)), ListView_GetOnlySelection(list),
                             int(SendMessageA(list, LVM_GETITEMCOUNT, 0, 0))};
    return std::nullopt;
}

} // namespace

bool CreateAssociateMap() { return associates.Create(); }
void DestroyAssociateMap() { associates.Destroy(); }

HWND BarOfAssociate(HWND associate)
{
    const auto entry = associate ? associates.Find(associate) : Pinned<Associate>{};
    return entry && entry->Alive() ? entry->bar : nullptr;
}

bool SubclassAssociate(HWND associate, HWND bar)
{
    const auto entry = associates.Add(ZO_HERE, associate, bar);
    if (!entry)
        return false;
    if (entry->subclass.Install(associate, AssociateProc))
        return true;
    associates.Remove(*entry);
    return false;
}

void RemoveAssociate(HWND associate)
{
    if (const auto entry = associates.Find(associate)) {
        entry->subclass.Remove();
        associates.Remove(*entry);
    }
}

BOOL WINAPI EditBar_UpdateButtonsFromWindow(HWND bar, HWND list)
{
    if (!list)
        list = As<HWND>(SendMessageA(bar, QEBM_GETASSOCIATE, 0, 0));
    const auto selection = SelectionOf(list);
    if (!selection) {
        Trace_PrintfA("EditBar_UpdateButtonsFromWindow() cannot work with window (0x%08x) of unknown type!\n", list);
        return FALSE;
    }

    const auto [selected, only, count] = *selection;
    const bool enabled[kBarButtons] = {true, selected == 1, selected >= 1, selected == 1 && count > 1 && only > 0,
                                       selected == 1 && count > 1 && only < count - 1};
    for (UINT id = QEBBID_ADD; id <= QEBBID_MOVEDOWN; ++id) {
        const UINT state = enabled[id - 1] ? 0 : QEBBS_DISABLED;
        if (SendMessageA(bar, QEBM_GETBTNSTATE, id, 0) != LRESULT(state))
            SendMessageA(bar, QEBM_SETBTNSTATE, id, state);
    }
    return TRUE;
}

LRESULT EditBar::SetAssociate(HWND wanted)
{
    if (wanted == hwnd) {
        Trace_PrintfA("QEditBar associate may not be editbar itself! HWND: %p\n", hwnd);
        ZO_FAIL("0");
        return -1;
    }
    const HWND previous = associate;
    if (previous)
        Unbind();
    if (!wanted || !Alive())
        return As<LRESULT>(previous);

    // An associate that has another bar keeps it, and this bar stays unbound.
    if (!ZO_ASSERT(!BarOfAssociate(wanted), "!WndMap_GetEntry(sg_wndMap, &assoc)") || !SubclassAssociate(wanted, hwnd))
        return As<LRESULT>(previous);

    associate = wanted;
    ZO_ASSERT(As<WNDPROC>((IsWindowUnicode(wanted) ? GetWindowLongW : GetWindowLongA)(wanted, GWL_WNDPROC)) ==
                  AssociateProc,
              "(WNDPROC)GetWindowLong(hwndAssoc, GWL_WNDPROC) == AssociateProc");
    if (SendMessageA(wanted, QCCM_P_CONTROL_03, As<WPARAM>(hwnd), 0) == As<LRESULT>(hwnd))
        Trace_PrintfA("Edit bar (%p) is bound to its associate (%p)\n", hwnd, wanted);

    // The associate answers the bind by asking for the buttons' states, and the parent may destroy it or bind the bar
    // elsewhere meanwhile. An associate that has gone leaves the bar bound to nothing.
    if (!Alive())
        return As<LRESULT>(previous);
    if (!IsWindow(wanted) && associate == wanted)
        Forget();
    if (RECT place; associate == wanted && GetChildRect(GetParent(wanted), wanted, &place))
        MoveWindow(wanted, place.left, place.top, GetRectWidth(place), GetRectHeight(place), TRUE);
    return As<LRESULT>(previous);
}

void EditBar::Unbind()
{
    const HWND previous = Forget();
    if (IsWindow(previous))
        SendMessageA(previous, QCCM_P_CONTROL_03, 0, 0);
    if (previous && BarOfAssociate(previous) == hwnd)
        RemoveAssociate(previous);
}

// Leaves the bar bound to nothing, so that the next associate's first move is a first move, and gives the one it had.
HWND EditBar::Forget()
{
    associateMoved = false;
    return std::exchange(associate, nullptr);
}

LRESULT EditBar::InvalidateButtons(HWND sender, bool force) const
{
    if (!force && !HasStyle(hwnd, WS_VISIBLE))
        return 0;
    for (UINT id = QEBBID_ADD; id <= QEBBID_MOVEDOWN; ++id) {
        const HWND button = Button(id);
        if (!button)
            continue;
        EditBarBtnState block{Header(QEBNM_GETBTNSTATE), id, UINT(SendMessageA(button, BM_GETSTATE, 0, 0))};
        const UINT before = block.state;
        LRESULT answered = SendToParent(WM_NOTIFY, block.hdr.idFrom, As<LPARAM>(&block));
        if (!Alive())
            return 0;
        if (!answered && IsWindowEnabled(hwnd) && associate && (!sender || sender == associate))
            answered = SendMessageA(associate, WM_NOTIFY, block.hdr.idFrom, As<LPARAM>(&block));
        if (!Alive())
            return 0;
        if (!answered)
            block.state = QEBBS_DISABLED;
        if (block.state != before)
            SetButtonState(id, block.state);
    }
    return 0;
}

LRESULT EditBar::OnRelayed(WPARAM wParam, LPARAM lParam)
{
    const auto relayed = As<const MSG*>(lParam);
    if (!ZO_ASSERT(relayed, "lParam"))
        return 0;
    ZO_ASSERT(relayed->message == wParam, "((LPMSG)lParam)->message == wParam");
    switch (relayed->message) {
    case WM_KEYDOWN:
    case WM_CHAR: return OnKey(*relayed);
    case WM_WINDOWPOSCHANGING: return OnAssociateMoving(*As<WINDOWPOS*>(relayed->lParam));
    case WM_WINDOWPOSCHANGED: associateMoved = true; return 0;
    default: return 0;
    }
}

// Modifiers that an accelerator does not name may be up or down.
LRESULT EditBar::OnKey(const MSG& key) const
{
    const bool virtualKey = key.message == WM_KEYDOWN;
    for (UINT id = QEBBID_ADD; id <= QEBBID_MOVEDOWN; ++id) {
        const HWND button = Button(id);
        const ACCEL& wanted = accel[id - 1];
        if (!button || !IsWindowEnabled(button) || wanted.key != LOWORD(key.wParam) ||
            bool(wanted.fVirt & FVIRTKEY) != virtualKey || !ModifiersDown(wanted.fVirt))
            continue;

        const HWND list = associate;
        SendButtonCommand(id);
        const bool sharesSpace =
            LOWORD(key.wParam) == VK_SPACE && IsWindow(list) && std::ranges::any_of(kSpaceTakingClasses, [&](UINT id) {
                return SendMessageA(list, QCCM_P_GETQCLASS, id, 0) != 0;
            });
        return !sharesSpace;
    }
    return 0;
}

LRESULT EditBar::OnAssociateMoving(WINDOWPOS& position)
{
    if ((position.flags & (SWP_NOSIZE | SWP_NOMOVE)) || following || !Has(QEBS_ATTACH) || !associate ||
        (Has(QEBS_ATTACHONCE) && associateMoved))
        return 0;

    following = true;
    const HWND parent = Parent();
    ZO_ASSERT(parent == GetParent(associate), "hwndParent == GetParent(lpCtrl->hwndAssoc)");
    RECT bar{};
    GetChildRect(parent, hwnd, &bar);
    if (IsVertical())
        bar.bottom = bar.top + position.cy;
    else
        bar.right = bar.left + position.cx;
    const int width = GetRectWidth(bar);
    const int height = GetRectHeight(bar);

    switch (style & (QEBS_VERTICAL | QEBS_FARSIDE)) {
    case 0:
        OffsetRect(&bar, position.x - bar.left, position.y - bar.top);
        position.y += height;
        position.cy -= height;
        break;
    case QEBS_VERTICAL:
        OffsetRect(&bar, position.x - bar.left, position.y - bar.top);
        position.x += width;
        position.cx -= width;
        break;
    case QEBS_FARSIDE:
        OffsetRect(&bar, position.x - bar.left, position.y + position.cy - bar.bottom);
        position.cy -= height;
        break;
    default:
        OffsetRect(&bar, position.x + position.cx - bar.right, position.y - bar.top);
        position.cx -= width;
        break;
    }
    MoveWindow(hwnd, bar.left, bar.top, width, height, TRUE);
    following = false;
    return 0;
}

namespace {

template <class Char>
HWND CreateBound(const Char* text, DWORD style, HWND parent, UINT id, HWND associate, DWORD exStyle)
{
    if (!parent || !associate || !IsWindow(parent) || !IsWindow(associate)) {
        Trace_PrintfA("CreateBoundEditBar(): hwndParent and/or hwndAssociate null or invalid!\n");
        SetLastError(ERROR_INVALID_HANDLE);
        return nullptr;
    }
    const HWND bar = ZO_AW(Char, CreateWindowEx)(exStyle, ZO_AW(Char, WC_ZOEDITBAR), text,
                                                 WS_CHILD | (style & ~QEBS_ASSOCPREV) | QEBS_ATTACH, 0, 0, 0, 0, parent,
                                                 As<HMENU>(id), GetWindowModule(parent), nullptr);
    if (bar)
        SendMessageA(bar, QEBM_SETASSOCIATE, As<WPARAM>(associate), 0);
    return bar;
}

} // namespace

HWND CreateBoundEditBarA(LPCSTR text, DWORD style, HWND parent, UINT id, HWND associate, DWORD exStyle)
{
    return CreateBound(text, style, parent, id, associate, exStyle);
}

HWND CreateBoundEditBarW(LPCWSTR text, DWORD style, HWND parent, UINT id, HWND associate, DWORD exStyle)
{
    return CreateBound(text, style, parent, id, associate, exStyle);
}
