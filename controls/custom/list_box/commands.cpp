// WM_COMMAND from the child, the edit cell and the browse button.
#include "list_box.h"

#include <galdry/list_box.h>
#include <galdry/window.h>
#include <lumret/edit_cell.h>

namespace {

// The child itself does not count: a click on the list ends the edit.
bool FocusIsInEditWindows(const ListBoxCtrl& box) { return IsChild(box.hwndChild, GetFocus()); }

void MoveFocusWithinEdit(ListBoxCtrl& box, HWND window)
{
    const FlagScope ownFocusMoves{box.bCommitOnKillFocus, false};
    SetFocus(window);
}

void RaiseBrowseButton(const ListBoxCtrl& box)
{
    SetWindowPos(box.hwndBrowseButton, HWND_TOP, 0, 0, 0, 0, SWP_NOSIZE | SWP_NOMOVE | SWP_SHOWWINDOW);
}

bool BrowseButtonShown(const ListBoxCtrl& box)
{
    return box.hwndBrowseButton && HasStyle(box.hwndBrowseButton, WS_VISIBLE);
}

void EndErrorFocus(ListBoxCtrl& box)
{
    if (box.bErrorFocus && !(box.hwndEditCell && FocusIsInEditWindows(box))) {
        box.bErrorFocus = false;
        box.InvalidateChild();
    }
}

// Ends the edit if the focus has left it for good.
void OnEditFocusLost(ListBoxCtrl& box)
{
    if (!box.bCommitOnKillFocus || FocusIsInEditWindows(box))
        return;
    if (box.EditCell({.column = 0, .storeFirst = !box.bEditCellMoving}) >= 0) {
        EndErrorFocus(box);
    } else if (box.EditCellShown()) {
        Trace_PrintfA("ListBox (id=%d) resetting focus to edit-cell\n", box.Id());
        SetFocus(box.hwndEditCell);
    }
}

void OnEditKillFocus(ListBoxCtrl& box)
{
    Trace_PrintfA("ListBox (id=%d) received EN_KILLFOCUS. Focus to 0x%08x (id=%d)\n", box.Id(), GetFocus(),
                  GetDlgCtrlID(GetFocus()));
    ZO_ASSERT(box.hwndEditCell, "lpCtrl->hwndEditCell != NULL");
    OnEditFocusLost(box);
}

void TraceKillFocus(const ListBoxCtrl& box) { Trace_PrintfA("ListBox (id=%d) received BN_KILLFOCUS\n", box.Id()); }

// It is the loss of focus that ends the edit.
void LeaveEditCell(ListBoxCtrl& box)
{
    const bool hadFocus = FocusIsInEditWindows(box);
    SetFocus(box.hwnd);
    if (!hadFocus)
        OnEditFocusLost(box);
}

// Whether the edit may end. The parent may show a message box meanwhile without ending it.
bool ParentLetsEditEnd(ListBoxCtrl& box, UINT code)
{
    bool vetoed;
    {
        const FlagScope ownFocusMoves{box.bCommitOnKillFocus, false};
        box.bInEditCellOp = true;
        vetoed = box.AskParent(code);
        box.bInEditCellOp = false;
    }
    if (vetoed && box.EditCellShown())
        SetFocus(box.hwndEditCell);
    return !vetoed && box.EditCellShown();
}

// With LBS_MULTICOLUMN the neighbour is the item beside this one.
std::optional<EditRequest> SidewaysRequest(const ListBoxCtrl& box, UINT direction)
{
    const int step = direction == QCCMOVE_RIGHT ? 1 : -1;
    if (!box.IsMultiColumn()) {
        const int column = box.EditColumn() + step;
        const EditRequest beside{.item = box.EditItem(), .column = column, .direction = direction, .hideFirst = false};
        return box.IsColumn(column) ? std::optional{beside} : std::nullopt;
    }
    const int perColumn = ListBox_GetItemsPerColumn(box.hwndChild);
    const int item = box.EditItem() + step * perColumn;
    const EditRequest beside{.item = item, .column = 0, .hideFirst = false};
    return perColumn > 0 && box.RowAt(item) ? std::optional{beside} : std::nullopt;
}

void MoveSideways(ListBoxCtrl& box, UINT direction)
{
    const auto request = box.nEditCellStyle == QLBECS_MOVEABLE ? SidewaysRequest(box, direction) : std::nullopt;
    if (request) {
        box.EditCell(*request);
        UpdateWindow(box.hwnd);
    } else if (direction == QCCMOVE_RIGHT && box.EditColumn() >= 0) {
        box.AskParent(QLBN_EDITCELLRIGHTMOST);
    } else if (direction == QCCMOVE_LEFT && (box.IsMultiColumn() ? box.EditItem() : box.EditColumn()) == 0) {
        box.AskParent(QLBN_EDITCELLLEFTMOST);
    }
}

void MoveVertically(ListBoxCtrl& box, UINT direction)
{
    const int edited = box.EditItem();
    const int item = edited + (direction == QCCMOVE_DOWN ? 1 : -1);
    if (box.nEditCellStyle == QLBECS_MOVEABLE && box.RowAt(item)) {
        box.InvalidateItem(edited);
        box.bEditCellMoving = true;
        box.EditCell({item, box.EditColumn(), direction});
        UpdateWindow(box.hwnd);
    } else if (direction == QCCMOVE_DOWN) {
        box.AskParent(QLBN_EDITCELLBOTTOMMOST);
    } else if (edited == 0) {
        box.AskParent(QLBN_EDITCELLTOPMOST);
    }
}

void MoveEditCell(ListBoxCtrl& box, UINT direction)
{
    ZO_ASSERT(box.nEditCellStyle != QLBECS_NOEDITCELL, "lpCtrl->nEditCellStyle != QLBECS_NOEDITCELL");
    if (box.EditItem() < 0)
        return;
    if (direction == QCCMOVE_LEFT || direction == QCCMOVE_RIGHT)
        MoveSideways(box, direction);
    else
        MoveVertically(box, direction);
}

void OnCancel(ListBoxCtrl& box)
{
    if (ParentLetsEditEnd(box, QLBN_CANCELEDITCELL)) {
        box.bEditCellMoving = true;
        LeaveEditCell(box);
    }
}

// Where Return takes the edit cell is a choice among the moves, which only a moving edit cell makes; otherwise Return
// stores the text and closes the cell.
void OnSet(ListBoxCtrl& box)
{
    if (!ParentLetsEditEnd(box, QLBN_SETEDITCELL))
        return;
    if (box.nMoveOnReturn != QCCMOVE_NONE && box.nEditCellStyle == QLBECS_MOVEABLE)
        return MoveEditCell(box, box.nMoveOnReturn);
    const FlagScope asked{box.bReturnCommit, true};
    LeaveEditCell(box);
}

void OnTab(ListBoxCtrl& box, bool backwards)
{
    if (BrowseButtonShown(box))
        MoveFocusWithinEdit(box, box.hwndBrowseButton);
    else if (const HWND next = GetNextDlgTabItem(box.Parent(), box.hwnd, backwards))
        SetFocus(next);
}

void OnBrowseClicked(ListBoxCtrl& box)
{
    const FlagScope ownFocusMoves{box.bCommitOnKillFocus, false};
    box.AskParent(QLBN_BROWSECLICKED);
}

void OnBrowseKillFocus(ListBoxCtrl& box)
{
    TraceKillFocus(box);
    OnEditFocusLost(box);
}

void OnBrowseCommand(ListBoxCtrl& box, UINT code)
{
    switch (code) {
    case BN_CLICKED: return OnBrowseClicked(box);
    case BN_SETFOCUS: return RaiseBrowseButton(box);
    case BN_KILLFOCUS: return OnBrowseKillFocus(box);
    case kBrowseTab:
    case kBrowseShiftTab: return MoveFocusWithinEdit(box, box.hwndEditCell);
    case kBrowseEscape: return OnCancel(box);
    }
}

void OnEditSetFocus(const ListBoxCtrl& box)
{
    if (BrowseButtonShown(box))
        RaiseBrowseButton(box);
}

void OnEditCommand(ListBoxCtrl& box, UINT code)
{
    switch (code) {
    case kBeginEditCommand: return box.EditAtCaret();
    case ECN_GOLEFT: return MoveEditCell(box, QCCMOVE_LEFT);
    case ECN_GORIGHT: return MoveEditCell(box, QCCMOVE_RIGHT);
    case ECN_GOUP: return MoveEditCell(box, QCCMOVE_UP);
    case ECN_GODOWN: return MoveEditCell(box, QCCMOVE_DOWN);
    case ECN_CANCEL: return OnCancel(box);
    case ECN_SET: return OnSet(box);
    case ECN_NEXT:
    case ECN_PREV: return OnTab(box, code == ECN_PREV);
    case EN_SETFOCUS: return OnEditSetFocus(box);
    case EN_KILLFOCUS: return OnEditKillFocus(box);
    }
}

bool IsListNotification(UINT code)
{
    return (code >= LBN_SELCHANGE && code <= LBN_KILLFOCUS) || code == As<WORD>(LBN_ERRSPACE);
}

// A greyed item gives the caret up, and the parent is not told of it.
bool RefuseGreyedCaret(const ListBoxCtrl& box)
{
    const CellItemX* row = box.RowAt(box.CaretItem());
    const bool greyed = row && (row->cell.state & row->cell.stateMask & QCCIS_GREYED);
    if (greyed)
        ListBox_SetCaretIndex(box.hwndChild, -1);
    return greyed;
}

LRESULT OnListNotification(ListBoxCtrl& box, UINT code)
{
    const bool heldBack = code == LBN_SELCHANGE && RefuseGreyedCaret(box);
    if (code == LBN_SETFOCUS && box.nFocusStyle == QCCFS_ALWAYS && !std::exchange(box.bErrorFocus, true))
        box.InvalidateChild();

    if (code == LBN_KILLFOCUS) {
        TraceKillFocus(box);
        EndErrorFocus(box);
    } else if (code != As<WORD>(LBN_ERRSPACE)) {
        box.RefreshEditBar();
    }
    return (box.styleCtrl & LBS_NOTIFY) && !heldBack ? box.AskParent(code) : 0;
}

} // namespace

LRESULT ListBoxCtrl::OnCommand(UINT id, UINT code, HWND sender)
{
    const bool fromBrowseButton = sender && sender == hwndBrowseButton;
    if (code == 0 && !fromBrowseButton) {
        InvalidateChild();
        return menuRange.Contains(id) ? OnMenuCommand(id) : SendParentCommandNotifyId(hwnd, 0, id);
    }

    Trace_Cmd(QWC_ZoListBox, hwnd, id, sender, code);
    if (fromBrowseButton)
        OnBrowseCommand(*this, code);
    else if (IsListNotification(code))
        return OnListNotification(*this, code);
    else
        OnEditCommand(*this, code);
    return 0;
}

// Only Windows NT compresses files.
BOOL ListBoxCtrl::RefusesAttributeLetter(char letter)
{
    const bool windowsNt = static_cast<LONG>(GetVersion()) >= 0;
    return !letter || !rt::Find(windowsNt ? "aAhHrRsScCtTdD" : "aAhHrRsStTdD", letter);
}
