// What the edit cell and the child report with WM_COMMAND: moving, committing, cancelling and closing an edit.
#define ZO_UNIT "ListView"

#include "list_view.h"

#include <galdry/window.h>

namespace {

constexpr UINT kEdgeCommands[] = {QLBN_EDITCELLLEFTMOST, QLBN_EDITCELLRIGHTMOST, QLBN_EDITCELLTOPMOST,
                                  QLBN_EDITCELLBOTTOMMOST};

// By QCCMOVE_ value.
constexpr UINT kMoveCommands[] = {0, ECN_GORIGHT, ECN_GODOWN, ECN_GOLEFT, ECN_GOUP};

} // namespace

// Tells the parent once that the edit has ended, and has the child take its label edit down. An edit whose window
// paints, or that is starting, does not survive its window's end: it stays open, whatever asks, until the window goes.
void ListViewCtrl::CloseEdit(bool commit, bool evenBusy)
{
    if (EditBusy() && !evenBusy)
        return;
    if (commit)
        CommitEditCell();
    else
        AnnounceEditEnd();
    if (bEnding || !Alive())
        return;
    const bool ending = std::exchange(bEnding, true);
    hwndEditCell = nullptr;
    SendToChild(kCancelEditLabel);
    bEnding = ending;
}

LRESULT ListViewCtrl::OnCommand(UINT id, UINT code, HWND sender)
{
    if (code == 0) {
        if (menuRange.Contains(id))
            return OnMenuCommand(id);
        return SendParentCommandNotifyId(hwnd, 0, id);
    }
    Trace_Cmd(QWC_ZoListView, hwnd, id, sender, code);
    const bool open = hwndEditCell != nullptr;
    switch (code) {
    case EN_KILLFOCUS:
        if (open && sender == hwndEditCell && Flag(QLVF_CLOSEONKILLFOCUS) && !bEnding)
            CloseEdit(Flag(QLVF_COMMITONCLOSE) && !(uState & kCancelling));
        break;
    case ECN_GOLEFT:
    case ECN_GORIGHT:
    case ECN_GOUP:
    case ECN_GODOWN:
        if (open)
            MoveEdit(code);
        break;
    case ECN_CANCEL:
    case kCancelEditCommand:
        if (open && Flag(QLVF_CANCELONESCAPE))
            OnEditCancelled();
        break;
    case ECN_SET:
        if (open && Flag(QLVF_HANDLERETURN))
            OnEditReturned();
        break;
    case ECN_NEXT:
    case ECN_PREV:
        if (open)
            OnEditTabbed(code == ECN_PREV);
        break;
    case ECN_DESTROYED:
        if (ZO_ASSERT(sender, "lParam"))
            ForgetPreEdit(sender);
        break;
    case kBeginEditCommand:
        if (EditCellStyle() != QLVECS_NOEDITCELL && Flag(QLVF_EDITONF2))
            EditCell(FocusedItem(), nActiveCol);
        break;
    default: break;
    }
    return 0;
}

// Escape: the parent may keep the edit open; else it closes without storing. The edit counts as cancelled while the
// parent is asked, so that a change of the list meanwhile, which ends the edit, stores nothing either.
void ListViewCtrl::OnEditCancelled()
{
    const UINT cancelling = uState & kCancelling;
    uState |= kCancelling;
    const LRESULT kept = AskParent(QLBN_CANCELEDITCELL);
    if (!Alive())
        return;
    if (kept) {
        uState = (uState & ~kCancelling) | cancelling;
        if (hwndEditCell)
            SetFocus(hwndEditCell);
        return;
    }
    SetFocus(hwnd);
    if (hwndEditCell)
        CloseEdit(false);
    uState = (uState & ~kCancelling) | cancelling;
}

// Return: the parent may keep the edit open; else it moves as the flags say, or gives the focus back to the list. A
// parent that changes the list meanwhile has ended the edit, and it moves nowhere.
void ListViewCtrl::OnEditReturned()
{
    const LRESULT kept = AskParent(QLBN_SETEDITCELL);
    if (!Alive() || !hwndEditCell)
        return;
    if (kept) {
        SetFocus(hwndEditCell);
        return;
    }
    const UINT move = MoveOnReturn(flags);
    if (move >= 1 && move < std::size(kMoveCommands))
        MoveEdit(kMoveCommands[move]);
    else
        SetFocus(hwnd);
}

// Tab and Shift+Tab: the value is stored and the focus goes on through the dialog.
void ListViewCtrl::OnEditTabbed(bool backwards)
{
    CommitEditCell();
    if (!Alive())
        return;
    if (const HWND next = GetNextDlgTabItem(Parent(), hwnd, backwards))
        SetFocus(next);
    if (hwndEditCell)
        CloseEdit(false);
}

// To the neighbouring cell in the direction of an ECN_GO code, or, at the edge, the parent is told.
void ListViewCtrl::MoveEdit(UINT command)
{
    ZO_ASSERT(EditCellStyle() != QLVECS_NOEDITCELL, "pCtrl->nEditCellStyle != QLVECS_NOEDITCELL");
    const UINT direction = command - ECN_GOLEFT;
    const int item = EditItem();
    const int column = nCurrentEditCol;
    if (item < 0)
        return;
    const bool horizontal = command == ECN_GOLEFT || command == ECN_GORIGHT;
    const int step = command == ECN_GOLEFT || command == ECN_GOUP ? -1 : 1;

    std::optional<std::pair<int, int>> target;
    if (EditCellStyle() == QLVECS_MOVEABLE) {
        const UINT kind = ViewKind();
        if (kind == LVS_ICON || kind == LVS_SMALLICON || kind == LVS_LIST) {
            constexpr UINT kNeighbours[] = {LVNI_TOLEFT, LVNI_TORIGHT, LVNI_ABOVE, LVNI_BELOW};
            const int next = SendToChild(LVM_GETNEXTITEM, item, kNeighbours[direction]);
            if (next >= 0 && next != item)
                target = {next, 0};
        } else if (horizontal && kind != kExtendedReport) {
        } else if (horizontal) {
            if (IsColumn(column + step))
                target = {item, column + step};
        } else if (item + step >= 0 && item + step < ItemCount()) {
            target = {item + step, column};
        }
    }
    if (!target) {
        AskParent(kEdgeCommands[direction]);
        return;
    }
    EditCell(target->first, target->second);
    if (Alive())
        UpdateWindow(hwnd);
}
