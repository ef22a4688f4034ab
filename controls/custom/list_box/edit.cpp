// The one operation that opens, moves and closes the edit cell.
#include "list_box.h"

namespace {

constexpr char kEditingAllowed[] = "lpCtrl->nEditCellStyle != QLBECS_NOEDITCELL";

// A cell that the row does not reach yet can be edited too.
bool IsEditable(const ListBoxCtrl& box, int item, int column)
{
    const CellItemX* stored = box.CellAt(item, column);
    return !HasColumnState(box.pColumns[column], QCCCS_READONLY) &&
           !(stored && (stored->cell.mask & QCCIF_READONLY) && stored->cell.bReadOnly);
}

void StartAlongRow(const ListBoxCtrl& box, EditRequest& at)
{
    const int columns = box.nCols;
    const bool rightwards =
        box.nMoveOnReturn == QCCMOVE_RIGHT || (box.nMoveOnReturn != QCCMOVE_LEFT && at.column < columns - at.column);
    at.direction = rightwards ? QCCMOVE_RIGHT : QCCMOVE_LEFT;
    at.column = rightwards ? 0 : columns - 1;
}

// Moves the request on to the first editable cell, or else out of the list.
bool FindEditable(const ListBoxCtrl& box, EditRequest& at)
{
    for (const int count = box.ItemCount(); box.IsColumn(at.column) && at.item >= 0 && at.item < count;) {
        if (IsEditable(box, at.item, at.column))
            return true;
        switch (at.direction) {
        case QCCMOVE_RIGHT: ++at.column; break;
        case QCCMOVE_DOWN: ++at.item; break;
        case QCCMOVE_LEFT: --at.column; break;
        case QCCMOVE_UP: --at.item; break;
        case kMoveAlongRow: StartAlongRow(box, at); break;
        default: at.item = -1;
        }
    }
    return false;
}

UINT EdgeReached(const ListBoxCtrl& box, const EditRequest& at)
{
    if (at.column < 0)
        return QLBN_EDITCELLLEFTMOST;
    if (at.item < 0)
        return QLBN_EDITCELLTOPMOST;
    return box.IsColumn(at.column) ? QLBN_EDITCELLBOTTOMMOST : QLBN_EDITCELLRIGHTMOST;
}

bool StoreOrStay(ListBoxCtrl& box)
{
    if (box.CommitEdit())
        return true;
    if (box.Alive())
        SetFocus(box.hwndEditCell);
    Trace_PrintfA("Edit cell setting failed\n");
    return false;
}

// Whether the edit cell was closed.
bool Close(ListBoxCtrl& box, const EditRequest& request)
{
    if (request.item < 0 && box.EditCellShown() && !box.bEditCellMoving) {
        ZO_ASSERT(request.column <= 0, "nCol <= 0");
        if (request.column == 0 && !box.bReturnCommit && box.AskParent(QLBN_SETEDITCELL)) {
            Trace_PrintfA("Edit cell %s failed\n", "setting");
            return false;
        }
    }
    if (request.storeFirst && !StoreOrStay(box))
        return false;
    box.HideEditCell(!request.storeFirst);
    return true;
}

int Open(ListBoxCtrl& box, EditRequest request)
{
    ZO_ASSERT(box.nEditCellStyle != QLBECS_NOEDITCELL, kEditingAllowed);
    ZO_ASSERT(!box.IsMultiColumn() || box.nActiveCol == COLUMN_NULL,
              "!(style & LBS_MULTICOLUMN) || lpCtrl->nActiveCol == COLUMN_NULL");

    if (!FindEditable(box, request)) {
        box.AskParent(EdgeReached(box, request));
        return kEditNothingDone;
    }
    RowKey row = box.KeyOf(request.item);
    if (request.storeFirst && !StoreOrStay(box))
        return kEditNothingDone;
    if (!box.Find(row)) {
        box.HideEditCell(true);
        return kEditNothingDone;
    }
    return box.OpenEditCell(request, row);
}

// The edit opens on the row that the parent was asked about, wherever the parent has moved it; on none when the row has
// gone.
int Operate(ListBoxCtrl& box, EditRequest request)
{
    const int count = box.ItemCount();
    if (request.item < 0 || request.column < 0)
        return Close(box, request) ? count : kEditNothingDone;
    RowKey row = box.KeyOf(request.item);
    if (box.AskParent(QLBN_INITEDITCELL) || !box.Alive())
        return Close(box, request) ? kEditRefused : kEditNothingDone;
    if (row && !box.Find(row))
        return kEditNothingDone;
    request.item = row ? row.item : request.item;
    return Open(box, request);
}

} // namespace

LRESULT ListBoxCtrl::OnEditCell(int item, int column)
{
    if (nEditCellStyle == QLBECS_NOEDITCELL)
        return kEditRefused;

    if (item >= 0) {
        // The caret's move repaints, and the parent may change the rows meanwhile: the edit is for the row that the
        // index named, wherever it is now, and for none once it has gone.
        RowKey row = KeyOf(item);
        SendToChild(LB_SETCARETINDEX, item);
        if (row && !Find(row))
            return kEditNothingDone;
        return EditCell({row ? row.item : item, column});
    }
    if (column >= 0)
        return EditCell({item, column});
    if (bColouringEdit)
        return kEditNothingDone;
    const int count = ItemCount();
    DiscardEdit();
    return count;
}

// Gives the item that is being edited, the number of items after closing, kEditRefused or kEditNothingDone. While an
// edit is being opened, or is painting, no other may open, and while it paints it does not close.
int ListBoxCtrl::EditCell(const EditRequest& request)
{
    const bool opening = request.item >= 0 && request.column >= 0;
    if ((opening && bEditStarting) || bColouringEdit)
        return kEditNothingDone;
    int result = kEditNothingDone;
    if (!std::exchange(bInEditCellOp, true)) {
        const FlagScope ownFocusMoves{bCommitOnKillFocus, false};
        const FlagScope starting{bEditStarting, opening || bEditStarting};
        result = Operate(*this, request);
        bInEditCellOp = false;
    }
    if (EditCellShown())
        bEditCellMoving = false;
    return result;
}

void ListBoxCtrl::EditAtCaret()
{
    if (nEditCellStyle != QLBECS_NOEDITCELL)
        EditCell({As<int>(SendToChild(LB_GETCARETINDEX)), ActiveColumn(), kMoveAlongRow});
}

// This works even from inside an operation, whose parent may have changed the list.
void ListBoxCtrl::DiscardEdit()
{
    if (bColouringEdit) {
        bEditEndPending = true;
        return;
    }
    HideEditCell(true);
    bInEditCellOp = false;
}

// A colour request comes from inside the edit's painting, and so does each message that the parent sends meanwhile;
// once the list box has control outside it, or else at the timer, the edit ends.
void ListBoxCtrl::EndPendingEdit(UINT message, LPARAM lParam)
{
    if (!bEditEndPending || !Alive())
        return;
    if (bColouringEdit || IsEditColourRequest(message, lParam)) {
        SetTimer(hwnd, kEndEditTimer, 0, nullptr);
        return;
    }
    KillTimer(hwnd, kEndEditTimer);
    bEditEndPending = false;
    DiscardEdit();
}

void ListBoxCtrl::HideEditCell(bool notify)
{
    const bool shown = EditCellShown();
    if (shown) {
        // Hiding a window that has the focus takes the focus from it.
        const FlagScope ownFocusMoves{bCommitOnKillFocus, false};
        ShowWindow(hwndEditCell, SW_HIDE);
        if (hwndBrowseButton)
            ShowWindow(hwndBrowseButton, SW_HIDE);
    }
    if (shown && notify)
        EndEdit();
    if (!EditCellShown()) {
        editRow = {};
        editColumn = {};
    }
}

void ListBoxCtrl::EndEdit()
{
    if (std::exchange(bEditBegun, false)) {
        Trace_PrintfA("Edit cell ended\n");
        AskParent(QLBN_ENDEDITCELL);
    }
}

LRESULT ListBoxCtrl::SetEditCellWidth(UINT limits, int width)
{
    if (limits & QLBEW_MINIMUM)
        cxEditCellMin = width;
    if (limits & QLBEW_MAXIMUM)
        cxEditCellMax = width;
    return (limits & (QLBEW_MINIMUM | QLBEW_MAXIMUM)) != 0;
}

LRESULT ListBoxCtrl::GetEditCellWidth(UINT limit) const
{
    return limit == QLBEW_MINIMUM ? cxEditCellMin : limit == QLBEW_MAXIMUM ? cxEditCellMax : -1;
}
