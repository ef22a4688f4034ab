#include "layout_manager.h"
#include "table.h"

#include <galdry/window.h>

#include <commctrl.h>

namespace {

constexpr ControlClass kClass{
    .id = QWC_ZoLayoutManager, .version = MAKELONG(0, 2), .origin = ZO_HERE, .shortLived = true};

// The creation style keeps the whole low word, and a change only these bits of it, some of which mean nothing yet. The
// window is never visible.
constexpr DWORD kOwnStyles = QLMS_KEEPPARENTSTYLE | QLMS_MINORIGINAL | QLMS_MAXORIGINAL | 0x121F;
constexpr DWORD kCreationStyles = 0xFFFF | WS_CHILD | WS_DISABLED;
constexpr DWORD kChangeableStyles = kOwnStyles | WS_DISABLED;
constexpr DWORD kForcedStyles = WS_CHILD | WS_CLIPSIBLINGS | WS_CLIPCHILDREN;
constexpr DWORD kInvalidStyles = ~(kChangeableStyles | kForcedStyles);

// A layout manager answers the query for slot 0 with its handle XOR the value, which no other window does.
constexpr DWORD kProbe = 0x4C4D4752;

LRESULT CALLBACK LayoutManagerProc(HWND window, UINT message, WPARAM wParam, LPARAM lParam)
{
    return RunControl<LayoutManager>(kClass, {window, message, wParam, lParam});
}

// The parent's children, the layout manager itself left out.
template <class Visit>
bool AnyChild(HWND parent, HWND self, Visit visit)
{
    for (HWND child = GetWindow(parent, GW_CHILD); child; child = GetWindow(child, GW_HWNDNEXT)) {
        if (child != self && visit(child))
            return true;
    }
    return false;
}

} // namespace

int RegisterZoLayoutManager(HINSTANCE module)
{
    layout_table::Initialise();
    return RegisterControl(module, WC_ZOLAYOUTMANAGERA, LayoutManagerProc);
}

bool LayoutManager::IsLayoutManager(HWND window)
{
    return SendMessageA(window, QCCM_P_EXCHANGEINTERNALPARAM, MAKEWPARAM(0, QCCIP_GET), As<DWORD>(window) ^ kProbe) ==
           kProbe;
}

// Every message of the parent goes to its layout manager, which lets the parent's own procedure deal with it first.
// Once the layout manager has gone, they go straight on.
LRESULT CALLBACK LayoutManager::ParentProc(HWND window, UINT message, WPARAM wParam, LPARAM lParam)
{
    if (const HWND layout = layout_table::Find(window))
        return RelayMessage(layout, {window, message, wParam, lParam});
    const auto base = layout_table::Base(window);
    if (!base)
        return (IsWindowUnicode(window) ? DefWindowProcW : DefWindowProcA)(window, message, wParam, lParam);
    if (message == WM_NCDESTROY)
        layout_table::Forget(window);
    return base->CallBase(message, wParam, lParam);
}

LRESULT LayoutManager::OnMessage(UINT message, WPARAM wParam, LPARAM lParam)
{
    switch (message) {
    case WM_CREATE: return OnCreate(*As<CREATESTRUCTA*>(lParam));
    case WM_DESTROY: return OnDestroy();
    case WM_STYLECHANGING: return OnStyleChanging(wParam, *As<STYLESTRUCT*>(lParam));
    case WM_STYLECHANGED: return OnStyleChanged(wParam, *As<STYLESTRUCT*>(lParam));
    case CCM_GETUNICODEFORMAT: return FALSE;

    case QCCM_P_EXCHANGEINTERNALPARAM: return AnswerProbe(static_cast<SHORT>(HIWORD(wParam)), lParam);
    case QCCM_P_SENDMESSAGE: return OnParentMessage(RelayedMessage(wParam, lParam));

    case QLMM_SETSIBLINGFLAGS: return SetSiblingFlags(As<HWND>(wParam), lParam);
    case QLMM_GETSIBLINGFLAGS: return GetSiblingFlags(As<HWND>(wParam));
    case QLMM_SETINDENT: return SetIndent(wParam, lParam);
    case QLMM_GETINDENT: return GetIndent(wParam);
    case QLMM_SETGAP: return SetGap(wParam);
    case QLMM_GETGAP: return gap;
    case QLMM_RESTORESIZE: return Restore(SWP_NOMOVE);
    case QLMM_RESTOREPOS: return Restore(SWP_NOSIZE);
    case QLMM_RESTORERECT: return Restore(0);

    default: return DefaultProcessing(kClass, {hwnd, message, wParam, lParam});
    }
}

LRESULT LayoutManager::OnCreate(const CREATESTRUCTA& creation)
{
    const HWND parent = Parent();
    HWND existing = nullptr;
    if (parent && AnyChild(parent, hwnd, [&](HWND child) { return IsLayoutManager(existing = child); })) {
        Trace_PrintfA("Failure to create layout control due to existing layout control: %08x!\n", existing);
        return -1;
    }

    SetStyleKeepingState(hwnd, creation.style & kCreationStyles);
    SetExStyle(hwnd, creation.dwExStyle);
    style = GetStyle(hwnd);

    if (!parent) {
        Trace_PrintfA("Attempt to create layout control without parent failed!\n");
        ZO_FAIL("hwndParent");
        return -1;
    }
    registered = layout_table::Add(parent, hwnd);
    if (!registered) {
        Trace_PrintfA("Attempt to create layout control failed due to limit exceeded!\n");
        ZO_FAIL("0");
        return -1;
    }

    if (!(style & QLMS_KEEPPARENTSTYLE)) {
        ModifyStyle(parent, 0, WS_THICKFRAME | (style & QLMS_MAXORIGINAL ? WS_MINIMIZEBOX : WS_MAXIMIZEBOX));
        RecalculateFrame(parent);
    }
    ZO_ASSERT(layout_table::Subclass(hwnd, ParentProc), "lpCtrl->pfnSuper");
    return 0;
}

// Creation may have failed at any step, so only what was done is undone.
LRESULT LayoutManager::OnDestroy()
{
    if (std::exchange(registered, false))
        layout_table::Remove(hwnd);
    siblings.Clear();
    return 0;
}

LRESULT LayoutManager::OnStyleChanging(int index, STYLESTRUCT& change) const
{
    if (index != GWL_STYLE)
        return 0;
    DWORD requested = change.styleNew;
    if (requested & QLMS_MINORIGINAL)
        requested &= ~QLMS_MAXORIGINAL;
    change.styleNew = MergeStyle(change.styleOld, requested, 0, kChangeableStyles, kInvalidStyles, kForcedStyles);
    return 0;
}

LRESULT LayoutManager::OnStyleChanged(int index, const STYLESTRUCT& change)
{
    if (index == GWL_STYLE)
        style = change.styleNew;
    return 0;
}

// The internal-parameter query is how a layout manager is told from other windows: it has no slots to exchange.
LRESULT LayoutManager::AnswerProbe(SHORT operation, LPARAM value) const
{
    switch (operation) {
    case QCCIP_GET: return As<DWORD>(hwnd) ^ value;
    case QCCIP_SET: return 0;
    case QCCIP_COUNT:
    case QCCIP_COUNT_ALT: return 1;
    default: ZO_FAIL("Unrecognised indent value"); return 1;
    }
}

LRESULT LayoutManager::OnParentMessage(const MSG* relayed)
{
    if (!relayed)
        return 0;
    ZO_ASSERT(relayed->hwnd == Parent(), "lpMsg->hwnd == GetParent(hwnd)");
    const auto base = layout_table::Base(relayed->hwnd);
    const LRESULT result = base ? base->CallBase(relayed->message, relayed->wParam, relayed->lParam)
                                : DefWindowProcA(relayed->hwnd, relayed->message, relayed->wParam, relayed->lParam);
    if (!Alive())
        return result;

    if (relayed->message == WM_GETMINMAXINFO) {
        Learn();
        if (!savedValid) {
            saved = MapRect(nullptr, GetAncestor(Parent(), GA_PARENT), WindowRect(Parent()));
            savedValid = true;
        }
        auto& limits = *As<MINMAXINFO*>(relayed->lParam);
        const POINT original{GetRectWidth(saved), GetRectHeight(saved)};
        if (style & QLMS_MINORIGINAL)
            limits.ptMinTrackSize = original;
        else if (style & QLMS_MAXORIGINAL)
            limits.ptMaxTrackSize = original;
    } else if (relayed->message == WM_SIZE) {
        MoveSiblings();
    }
    return result;
}

LRESULT LayoutManager::SetSiblingFlags(HWND sibling, UINT anchors)
{
    SiblingInfo* info = Find(sibling);
    if (!info && IsWindow(sibling) && GetParent(sibling) == Parent() && sibling != hwnd)
        info = Register(sibling);
    if (!info)
        return -1;
    info->anchorsSet = true;
    return std::exchange(info->anchors, anchors & kAllAnchors);
}

LRESULT LayoutManager::GetSiblingFlags(HWND sibling) const
{
    const SiblingInfo* info = Find(sibling);
    return info ? info->anchors : -1;
}

LRESULT LayoutManager::SetIndent(UINT sides, LONG value)
{
    LONG* const indent[] = {&indents.left, &indents.top, &indents.right, &indents.bottom};
    LRESULT previous = -1;
    for (size_t side = 0; side < std::size(indent); ++side) {
        if (!(sides & (1u << side)))
            continue;
        if (previous < 0 && *indent[side] >= 0)
            previous = *indent[side];
        *indent[side] = value;
    }
    return previous;
}

// A negative distance leaves the gap as it is.
LRESULT LayoutManager::SetGap(int distance)
{
    const int previous = gap;
    if (distance >= 0)
        gap = distance;
    return previous;
}

LRESULT LayoutManager::GetIndent(UINT side) const
{
    switch (side) {
    case QLMI_LEFT: return indents.left;
    case QLMI_TOP: return indents.top;
    case QLMI_RIGHT: return indents.right;
    case QLMI_BOTTOM: return indents.bottom;
    default: return -1;
    }
}

LRESULT LayoutManager::Restore(UINT keep) const
{
    if (savedValid) {
        SetWindowPos(Parent(), nullptr, saved.left, saved.top, GetRectWidth(saved), GetRectHeight(saved),
                     SWP_NOZORDER | keep);
    }
    return 0;
}
