// The inner window, a system list view. Its input goes to the list view first and comes back to be acted on; F2 and
// Escape become commands to the list view, and the arrows across never reach the system's procedure.
#define ZO_UNIT "ListView"

#include "list_view.h"

#include <controls/core/window_map.h>
#include <galdry/list_view.h>
#include <galdry/window.h>

namespace {

// Subclasses the system's list view to serve as the inner window of the control. ListViewChildProc
// finds or makes the record of a window, and OnMessage offers what arrives, apart from
// WM_DRAWITEM, to the outer window before acting itself. Input returns wrapped in
// QCCM_P_SENDMESSAGE and is unpacked by OnRelayed. Hot tracking is shared by three handlers
// through hotItem: a mouse move sets it and starts a timer, the timer clears it when the mouse has
// left, and painting adds the raised frame. RegisterListViewChild has to run before a child is
// created, as it supplies the procedure that messages fall back on.
constexpr ControlClass kClass{.id = QWC_QListViewChild};
// Milliseconds between looks at the cursor. A window gets no WM_MOUSEMOVE once the mouse has left
// it, so leaving has to be found out by asking.
constexpr UINT kHotTrackInterval = 10;

// One record for each child window, kept in sg_wndMap between messages.
class ListViewChild : public DerivedRecord {
public:
    using DerivedRecord::DerivedRecord;

    LRESULT OnMessage(UINT message, WPARAM wParam, LPARAM lParam);

private:
    LRESULT OnRelayed(WPARAM wParam, LPARAM lParam);
    LRESULT CallRecorded(UINT message, WPARAM wParam, LPARAM lParam);
    LRESULT OnKeyDown(const MSG& input) const;
    LRESULT OnChar(const MSG& input) const;
    LRESULT OnMouseMove(const MSG& input);
    LRESULT OnPaint(HDC given);
    LRESULT OnTimer(WPARAM timer, LPARAM lParam);
    LRESULT OnSetFont(WPARAM font, LPARAM redraw) const;
    LRESULT OnSetImageList(WPARAM kind, LPARAM list) const;
    LRESULT OnNotify(WPARAM wParam, NMHDR& header);
    std::optional<LRESULT> OnHeaderNotify(const NMHEADERA& block) const;
    std::optional<LRESULT> OnDividerDoubleClick(const NMHEADERA& block) const;
    bool HasFixedWidth(int column) const { return SendToParent(QLVM_GETCOLUMNSTATE, column, QCCCS_FIXEDWIDTH); }
    RECT ItemRect(int item, int part) const;
    POINT Cursor() const;

    // The item under the mouse, or -1 for none. OnMouseMove and OnTimer stop the timer whenever
    // they set it back to -1.
    int hotItem = -1;
};

WindowMap<ListViewChild> sg_wndMap;
// Shared by all children and filled in at registration; new records are made with it, and the
// window procedure calls it directly when a record cannot be had.
WNDPROC systemProcedure;

LRESULT ListViewChild::OnMessage(UINT message, WPARAM wParam, LPARAM lParam)
{
    if (message == WM_DRAWITEM)
        return SendToParent(message, wParam, lParam);
    // An answer from the outer window is final. The switch below sees only what that window has
    // left open.
    if (const auto answer = PassToOuterWindow({hwnd, message, wParam, lParam}))
        return *answer;

    switch (message) {
    case QCCM_P_SENDMESSAGE: return OnRelayed(wParam, lParam);
    case QCCM_P_GETQCCDEPTH: return 0;
    case WM_SETFONT: return OnSetFont(wParam, lParam);
    case WM_PAINT: return OnPaint(As<HDC>(wParam));
    case WM_TIMER: return OnTimer(wParam, lParam);
    case WM_NOTIFY: return OnNotify(wParam, *As<NMHDR*>(lParam));
    case LVM_SETIMAGELIST: return OnSetImageList(wParam, lParam);
    default: return CallRecorded(message, wParam, lParam);
    }
}

// Every change of the child's rows and columns passes here, whoever asks for it.
LRESULT ListViewChild::CallRecorded(UINT message, WPARAM wParam, LPARAM lParam)
{
    const auto outer = FindControl<ListViewCtrl>(GetParent(hwnd));
    return ::CallRecorded(outer ? &*outer : nullptr, {hwnd, message, wParam, lParam},
                          [&] { return CallBase(message, wParam, lParam); });
}

LRESULT ListViewChild::OnSetFont(WPARAM font, LPARAM redraw) const
{
    Trace_PrintfA("%s: WM_SETFONT\n", kListViewChildClass);
    return CallBase(WM_SETFONT, font, redraw);
}

LRESULT ListViewChild::OnSetImageList(WPARAM kind, LPARAM list) const
{
    // An unknown kind is merely traced; the system's list view still gets the message and decides
    // on the answer.
    if (kind != LVSIL_NORMAL && kind != LVSIL_SMALL && kind != LVSIL_STATE)
        Trace_PrintfA("Unrecognised image list identifier (%d) with LVM_SETIMAGELIST!\n", kind);
    return CallBase(LVM_SETIMAGELIST, kind, list);
}

// The message inside the structure decides, not wParam, whose mismatch is just reported. Input
// without a case of its own goes straight to the system's procedure.
LRESULT ListViewChild::OnRelayed(WPARAM wParam, LPARAM lParam)
{
    const MSG* input = As<MSG*>(lParam);
    if (!ZO_ASSERT(input, "lpmsg"))
        return 0;
    ZO_ASSERT(wParam == input->message, "wParam==lpmsg->message");

    switch (input->message) {
    case WM_MOUSEMOVE: return OnMouseMove(*input);
    case WM_KEYDOWN: return OnKeyDown(*input);
    case WM_CHAR: return OnChar(*input);
    default: return CallBase(input->message, input->wParam, input->lParam);
    }
}

LRESULT ListViewChild::OnKeyDown(const MSG& input) const
{
    const BYTE key = input.wParam;
    // The answer tells the two uses of the arrows apart for the sender: 1 for a plain arrow, 0
    // with Ctrl held.
    if (key == VK_LEFT || key == VK_RIGHT)
        return IsKeyPressed(VK_CONTROL) ? 0 : 1;
    if (key == VK_F2) {
        NotifyCommand(kBeginEditCommand);
        return 0;
    }
    return CallBase(WM_KEYDOWN, input.wParam, input.lParam);
}

LRESULT ListViewChild::OnChar(const MSG& input) const
{
    // WM_CHAR brings a character and not a key code, but the two agree here: Escape is 27 as both.
    if (input.wParam != VK_ESCAPE)
        return CallBase(WM_CHAR, input.wParam, input.lParam);
    NotifyCommand(kCancelEditCommand);
    return 0;
}

RECT ListViewChild::ItemRect(int item, int part) const
{
    // LVM_GETITEMRECT reads the wanted part from `left` before it fills the rectangle. A failure
    // gives an empty rectangle, so a caller that invalidates it repaints nothing.
    RECT rect{.left = part};
    return SendToSelf(LVM_GETITEMRECT, item, As<LPARAM>(&rect)) ? rect : RECT{};
}

// The position is asked for afresh because WM_TIMER and WM_PAINT carry none.
POINT ListViewChild::Cursor() const
{
    POINT point{};
    GetCursorPos(&point);
    ScreenToClient(hwnd, &point);
    return point;
}

// The system's list view follows the mouse only to begin a drag; our hot tracking does the rest.
LRESULT ListViewChild::OnMouseMove(const MSG& input)
{
    if (input.wParam & MK_LBUTTON)
        CallBase(WM_MOUSEMOVE, input.wParam, input.lParam);
    if (!SendToParent(QLVM_GETQLISTVIEWFLAGS, QLVF_HOTTRACK, 0))
        return 0;
    const DWORD view = GetStyle(hwnd) & LVS_TYPEMASK;
    if (view != LVS_ICON && view != LVS_SMALLICON)
        return 0;

    const int old = hotItem;
    const POINT point = Cursor();
    // The low word is read as signed, so 0xFFFF becomes -1, which is no item.
    hotItem = static_cast<SHORT>(LOWORD(ListView_ItemFromPoint(hwnd, point.x, point.y)));
    if (hotItem >= 0) {
        // Setting a timer with the same identifier again restarts it, so repeated moves do not
        // pile up timers.
        SetTimer(hwnd, TimerId(), kHotTrackInterval, nullptr);
        // The mouse may pass straight from one item onto the next: the frame leaves the first.
        if (old >= 0 && old != hotItem) {
            const RECT left = ItemRect(old, LVIR_BOUNDS);
            InvalidateRect(hwnd, &left, TRUE);
        }
        const RECT rect = ItemRect(hotItem, LVIR_BOUNDS);
        InvalidateRect(hwnd, &rect, TRUE);
    } else if (old >= 0) {
        const RECT rect = ItemRect(old, LVIR_BOUNDS);
        KillTimer(hwnd, TimerId());
        InvalidateAndUpdate(hwnd, &rect);
    }
    return 0;
}

// A device context that comes with the message gets only the hot item's frame: the system's list view is not asked
// to paint there.
LRESULT ListViewChild::OnPaint(HDC given)
{
    // The rows that the control or the parent draws may be the end of both windows.
    const LRESULT result = given ? 0 : CallBase(WM_PAINT, 0, 0);
    if (hotItem < 0 || !Alive())
        return result;

    // The frame goes to the item that is under the mouse now; hotItem has only told that tracking
    // is on. It is drawn after the system's painting, which would otherwise cover it.
    const POINT point = Cursor();
    const DWORD hit = ListView_ItemFromPoint(hwnd, point.x, point.y);
    if (HIWORD(hit) || static_cast<SHORT>(LOWORD(hit)) < 0)
        return result;
    RECT icon = ItemRect(static_cast<SHORT>(LOWORD(hit)), LVIR_ICON);
    // The system's procedure has finished its own painting by now, so without a given context a
    // new one is needed.
    if (given)
        DrawEdge(given, &icon, EDGE_RAISED, BF_RECT);
    else
        DrawEdge(WindowDc{hwnd}, &icon, EDGE_RAISED, BF_RECT);
    return result;
}

LRESULT ListViewChild::OnTimer(WPARAM timer, LPARAM lParam)
{
    if (timer != TimerId())
        return CallBase(WM_TIMER, timer, lParam);

    const POINT point = Cursor();
    const RECT client = ClientRect(hwnd);
    RECT item{.left = LVIR_BOUNDS};
    const bool inside = PtInRect(&client, point);
    // This fails when the item no longer exists, and tracking then ends as if the mouse had left.
    const bool held = SendToSelf(LVM_GETITEMRECT, hotItem, As<LPARAM>(&item));
    if (inside && held && PtInRect(&item, point))
        return 0;
    KillTimer(hwnd, TimerId());
    hotItem = -1;
    // The item alone is repainted if the mouse is still in the window and the item exists;
    // otherwise the whole client area, since no usable rectangle is certain.
    InvalidateAndUpdate(hwnd, inside && held ? &item : &client);
    return 0;
}

LRESULT ListViewChild::OnNotify(WPARAM wParam, NMHDR& header)
{
    Trace_Nfy(QWC_QListViewChild, hwnd, &header);
    switch (header.code) {
    case QECNM_POSCHANGING:
    case QCCNM_MENUSELECTA:
    case QCCNM_MENUSELECTW: return SendToParent(WM_NOTIFY, wParam, As<LPARAM>(&header));
    default: break;
    }
    // The cast comes before the code is known to be the header's. Members beyond `hdr` are
    // therefore read only under a header code.
    const auto& block = reinterpret_cast<NMHEADERA&>(header);
    if (const auto answer = OnHeaderNotify(block))
        return *answer;

    const LRESULT result = CallBase(WM_NOTIFY, wParam, As<LPARAM>(&header));
    // The system's procedure may have told the parent, so the window is checked before its header
    // is repainted. Either form of the code can arrive, depending on the header.
    if (Alive() && (header.code == HDN_ITEMCHANGEDA || header.code == HDN_ITEMCHANGEDW)) {
        RECT rect{};
        if (SendMessageA(header.hwndFrom, HDM_GETITEMRECT, block.iItem, As<LPARAM>(&rect)))
            InvalidateAndUpdate(header.hwndFrom, &rect);
    }
    return result;
}

// A column of fixed width is neither dragged to another width nor fitted to its contents. Nothing when the system's
// list view is to answer.
std::optional<LRESULT> ListViewChild::OnHeaderNotify(const NMHEADERA& block) const
{
    switch (block.hdr.code) {
    case HDN_BEGINTRACKA:
    // A nonzero answer to the begin of tracking forbids the drag.
    case HDN_BEGINTRACKW: return HasFixedWidth(block.iItem) ? std::optional<LRESULT>{1} : std::nullopt;
    case HDN_DIVIDERDBLCLICKA:
    case HDN_DIVIDERDBLCLICKW: return OnDividerDoubleClick(block);
    default: return std::nullopt;
    }
}

// Without rows the system's list view would have nothing to fit the column to: it gets the width of its title.
std::optional<LRESULT> ListViewChild::OnDividerDoubleClick(const NMHEADERA& block) const
{
    // Answering here keeps the message from the system's procedure, which would fit the column.
    if (HasFixedWidth(block.iItem))
        return 0;
    if (SendToSelf(LVM_GETITEMCOUNT) != 0)
        return std::nullopt;
    HDITEMA width{.mask = HDI_WIDTH, .cxy = static_cast<int>(SendToParent(kHeaderWidthMessage, block.iItem, 0))};
    // A width of 0 means that the parent could not give one; the column then stays as it is.
    if (width.cxy)
        SendMessageA(block.hdr.hwndFrom, HDM_SETITEMA, block.iItem, As<LPARAM>(&width));
    return 0;
}

LRESULT CALLBACK ListViewChildProc(HWND window, UINT message, WPARAM wParam, LPARAM lParam)
{
    if (const auto answer = BeginMessage(kClass, {window, message, wParam, lParam}))
        return *answer;

    // The first message to any child creates the map, before a record is looked up in it.
    if (!sg_wndMap)
        sg_wndMap.Create();
    const auto child = sg_wndMap.FindOrAdd(ZO_HERE, window, systemProcedure);
    // Without a record the creation of the window is refused. A later message still reaches the
    // system's procedure, so that the window goes on working as a plain list view.
    if (!ZO_ASSERT(child, "WndMap_AddEntry(sg_wndMap,&child)"))
        return message == WM_NCCREATE ? FALSE : CallWindowProcA(systemProcedure, window, message, wParam, lParam);

    const DWORD style = GetStyle(window);
    ZO_ASSERT(child->pfnSuper, "child.pfnSuper");
    ZO_ASSERT(style & WS_CHILD, "GetStyle(hwnd) & WS_CHILD");
    ZO_ASSERT(!(style & kSortStyles), "!(GetStyle(hwnd)&(LVS_SORTASCENDING|LVS_SORTDESCENDING))");
    return sg_wndMap.Dispatch(child, message, wParam, lParam);
}

} // namespace

void DestroyListViewChildMap() { sg_wndMap.Destroy(); }

void RegisterListViewChild(HINSTANCE module)
{
    RegisterDerivedControl(module, kListViewChildClass, ListViewChildProc, WC_LISTVIEWA, &systemProcedure);
}
