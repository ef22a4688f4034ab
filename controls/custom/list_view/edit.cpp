// Editing in place. The control has the child open its label edit for the item and turns that window into an edit
// cell; in the extended report the edit is moved over the column and given the sub-item's text.
//
// The system list view subclasses its label edit before it tells the control, so QPreEditCellProc sits on top of
// that subclass until the edit is accepted; the first message after that hands the window over.
#define ZO_UNIT "ListView"

#include "list_view.h"

#include <controls/core/window_map.h>
#include <controls/custom/edit_cell/subclass.h>
#include <galdry/window.h>
#include <incpriv/qstring.h>

namespace {

constexpr UINT kWantAllKeys = DLGC_WANTALLKEYS;
constexpr int kFirstTextRoom = 10;

class PreEditCell : public DerivedRecord {
public:
    PreEditCell(HWND hwnd, WNDPROC pfnSuper, HWND listView) : DerivedRecord{hwnd, pfnSuper}, hwndListView{listView} {}

    LRESULT OnMessage(UINT message, WPARAM wParam, LPARAM lParam);

    HWND hwndListView;
};

WindowMap<PreEditCell> sg_wndmapPreEdit;

LRESULT CALLBACK QPreEditCellProc(HWND window, UINT message, WPARAM wParam, LPARAM lParam);

// A parent that destroys the control in the hand-over takes the edit with it, and the edit hears no more.
LRESULT PreEditCell::OnMessage(UINT message, WPARAM wParam, LPARAM lParam)
{
    if (hwndListView && message != WM_NCDESTROY) {
        const auto list = FindControl<ListViewCtrl>(hwndListView);
        const bool accepted = list && list->hwndEditCell == hwnd;
        const bool covered = As<WNDPROC>(GetWindowLongA(hwnd, GWL_WNDPROC)) != QPreEditCellProc;
        if (message == QCCM_P_PREEDITCELLCHANGE)
            hwndListView = nullptr;
        else if (accepted || covered)
            SendMessageA(std::exchange(hwndListView, nullptr), QCCM_P_PREEDITCELLCHANGE, As<WPARAM>(hwnd), 0);
        if (!Alive())
            return 0;
    }
    return CallBase(message, wParam, lParam);
}

LRESULT CALLBACK QPreEditCellProc(HWND window, UINT message, WPARAM wParam, LPARAM lParam)
{
    const auto record = sg_wndmapPreEdit.Find(window);
    if (!ZO_ASSERT(record, "WndMap_GetEntry(sg_wndmapPreEdit, &precell)"))
        return DefWindowProcA(window, message, wParam, lParam);
    ZO_ASSERT(record->pfnSuper, "precell.pfnSuper");
    return sg_wndmapPreEdit.Dispatch(record, message, wParam, lParam);
}

// The mode of the edit cell for the type of the cell to be edited. A cell without a value is edited as what the commit
// will make of it.
UINT ModeFor(int type, const ColumnItemA* column)
{
    if ((type < 0 || type == _QCCIT_UNINITIALISED) && column) {
        type = CellTypeFor(column->nDataType & kCellTypeMask, "(\"Unexpected cell type\", 0)");
        if (type == _QCCIT_UNINITIALISED)
            return QCCIT_STRING;
    }
    type &= kCellTypeMask;
    if (type == QCCIT_DOUBLE || type == QCCIT_LONG)
        return type;
    if (IsFileTimeType(type)) {
        Trace_PrintfA("Incomplete: need to be able to specify time types to edit cell!\n");
        return type;
    }
    ZO_ASSERT(type == QCCIT_STRING || type == QCCIT_OWNERDRAW, "0");
    return QCCIT_STRING;
}

} // namespace

void DestroyPreEditMap() { sg_wndmapPreEdit.Destroy(); }

void ForgetPreEdit(HWND edit)
{
    if (const auto record = sg_wndmapPreEdit.Find(edit))
        sg_wndmapPreEdit.Remove(*record);
}

// Only the extended report edits other columns than the first. The edit that ends first may have the parent change the
// list: the new one opens on the row that was asked for, wherever it is then, and not at all when it has gone.
LRESULT ListViewCtrl::EditCell(int item, int column)
{
    if (hwndEditCell) {
        const HeldRow target{*this, RowCell(item), false};
        const UINT columns = columnChanges;
        EndEdit();
        if (!Alive() || columnChanges != columns)
            return 0;
        item = target.row ? ItemOfRow(target) : -1;
    }
    if (item < 0 || !Alive())
        return 0;
    ZO_ASSERT(nRequestEditCol < 0, "pCtrl->nRequestEditCol < 0");

    const UINT kind = ViewKind();
    if (kind == kExtendedReport) {
        if (!IsColumn(column))
            return 0;
        nRequestEditCol = column;
        EnsureVisible(item, column, true);
    } else if (kind == LVS_ICON || kind == LVS_REPORT || kind == LVS_SMALLICON || kind == LVS_LIST ||
               kind == kOwnerDrawnReport) {
        nRequestEditCol = 0;
    } else {
        ZO_FAIL("0");
        return 0;
    }
    nRequestEditItem = item;
    const LRESULT edit = SendToChild(LVM_EDITLABELA, item);
    if (!edit)
        nRequestEditItem = nRequestEditCol = -1;
    return edit;
}

// The child takes a refused label edit down: it gets back the procedure that it had before the control's, so that its
// last messages reach the Edit procedure. The edit is the one that the control was told of: a child that the parent
// has destroyed meanwhile answers nothing.
void ListViewCtrl::RefuseEdit(HWND edit)
{
    if (const auto record = sg_wndmapPreEdit.Find(edit)) {
        if (As<WNDPROC>(GetWindowLongA(edit, GWL_WNDPROC)) == QPreEditCellProc)
            SetWindowLongA(edit, GWL_WNDPROC, As<LONG>(record->pfnSuper));
        sg_wndmapPreEdit.Remove(*record);
    }
    nRequestEditItem = nRequestEditCol = -1;
}

// The edit opens on the item and column asked for: the parent's LVN_BEGINLABELEDIT and QLBN_INITEDITCELL may not move
// or remove them.
LRESULT ListViewCtrl::OnBeginLabelEdit(NMLVDISPINFOA& block)
{
    const RowsInHand inHand{*this};
    const HWND edit = As<HWND>(SendToChild(LVM_GETEDITCONTROL));
    if (EditCellStyle() == QLVECS_NOEDITCELL) {
        RefuseEdit(edit);
        return 1;
    }
    if (nRequestEditCol < 0) {
        ZO_ASSERT(nRequestEditItem < 0, "pCtrl->nRequestEditItem < 0");
        nRequestEditItem = block.item.iItem;
        nRequestEditCol = 0;
    }
    ZO_ASSERT(nRequestEditItem == block.item.iItem, "pCtrl->nRequestEditItem == pdi->item.iItem");

    CellItemA cell{.mask = QCCIF_READONLY, .nItem = nRequestEditItem, .nSubItem = nRequestEditCol};
    if ((GetItem(&cell) && cell.bReadOnly) || GetColumnState(nRequestEditCol, QCCCS_NOEDIT)) {
        RefuseEdit(edit);
        return 1;
    }
    if (edit) {
        const auto previous = As<WNDPROC>(GetWindowLongA(edit, GWL_WNDPROC));
        if (!sg_wndmapPreEdit)
            sg_wndmapPreEdit.Create();
        if (sg_wndmapPreEdit.Add(ZO_HERE, edit, previous, hwnd))
            ZO_ASSERT(SetWindowLongA(edit, GWL_WNDPROC, As<LONG>(QPreEditCellProc)), "SetWindowLong(hwndEdit)");
        const CellItemX* cell = CellItem_GetNthA(RowCell(nRequestEditItem), nRequestEditCol);
        const int type = cell && (cell->cell.mask & QCCIF_TYPE) ? cell->cell.type : -1;
        nEditCellMode = ModeFor(type, IsColumn(nRequestEditCol) ? &pColumns[nRequestEditCol].col : nullptr);
    }

    LRESULT answer = AskParent(QLBN_INITEDITCELL);
    if (!answer && Alive())
        answer = Notify(block.hdr);
    if (answer || !Alive()) {
        RefuseEdit(edit);
        return answer ? answer : 1;
    }
    if (edit) {
        hwndEditCell = edit;
        nCurrentEditItem = std::exchange(nRequestEditItem, -1);
        nCurrentEditCol = std::exchange(nRequestEditCol, -1);
        editColumnChanges = columnChanges;
        bEditCommitted = false;
        bEditEnded = false;
    }
    return 0;
}

LRESULT ListViewCtrl::OnPreEditCellChange(HWND edit)
{
    InitialiseZoEditCellA(nullptr);
    SetWindowLongA(edit, GWL_WNDPROC, As<LONG>(QEditCellSubclassProc));
    ZO_ASSERT(As<WNDPROC>(GetWindowLongA(edit, GWL_WNDPROC)) == QEditCellSubclassProc,
              "GetWindowProc(hwndPreEditCell) == wndprocEditCell");
    SendMessageA(edit, kEditCellSubclassParent, 0, 0);
    SendMessageA(edit, QCCM_P_PREEDITCELLCHANGE, 0, 0);
    SendMessageA(edit, QECM_SETDLGCODE, kWantAllKeys, 0);
    SendMessageA(hwndEditCell, QECM_SETMODE, 0, nEditCellMode);

    // The child gives its label edit no more of the text than fits its own buffer: the edit gets the whole text.
    for (int room = kFirstTextRoom;; room *= 2) {
        if (!qs::Assign(hmstrScratchA, "", room)) {
            if (nCurrentEditCol < 1)
                AskParent(QLBN_BEGINEDITCELL);
            return 0;
        }
        LVITEMA request{.iSubItem = nCurrentEditCol, .pszText = hmstrScratchA.Get(), .cchTextMax = room};
        const int length = GetItemText(nCurrentEditItem, &request);
        qs::Update(hmstrScratchA.Get());
        if (length < room - 1)
            break;
    }
    if (!Alive())
        return 0;
    if (nCurrentEditCol < 1) {
        if (GetWindowTextLengthA(edit) < rt::Length(hmstrScratchA.Get())) {
            SetWindowTextA(edit, hmstrScratchA.Get());
            SendMessageA(edit, EM_SETSEL, 0, -1);
        }
        AskParent(QLBN_BEGINEDITCELL);
        return 0;
    }
    SetWindowTextA(edit, hmstrScratchA.Get());

    const auto images = ItemImages();
    int cx = 0, cy = 0;
    if (images)
        ImageList_GetIconSize(images, &cx, &cy);
    const int width = GetRectWidth(ClientRect(hwndChild)) - cx;
    const RECT client = ClientRect(edit);
    if (GetRectWidth(client) != width)
        SetWindowPos(edit, nullptr, 0, 0, width - 1, GetRectHeight(client), SWP_NOMOVE | SWP_NOZORDER);
    AskParent(QLBN_BEGINEDITCELL);
    return 0;
}

// In the extended report the edit lies over its column, whatever the child makes of its label's place.
LRESULT ListViewCtrl::OnEditCellMoving(const EditCellPosInfo& block) const
{
    auto* position = As<WINDOWPOS*>(block.msg.lParam);
    if (ViewKind() != kExtendedReport || !position || (position->flags & (SWP_NOSIZE | SWP_NOMOVE)))
        return 0;
    if (cxEditCellMin > 0)
        position->cx = std::max(position->cx, cxEditCellMin);
    if (cxEditCellMax > 0)
        position->cx = std::min(position->cx, cxEditCellMax);
    position->x = ColumnLeft(nCurrentEditCol, true) - GetScrollPos(hwndChild, SB_HORZ);
    return 0;
}

// The child's label edit ends: LVN_ENDLABELEDIT. The control keeps the text itself, so the child never stores it.
LRESULT ListViewCtrl::OnEndLabelEdit(const NMLVDISPINFOA& block)
{
    InitialiseZoEditCellA(nullptr);
    if (block.item.pszText && Flag(QLVF_COMMITONCLOSE) && !(uState & kCancelling))
        CommitEditCell();
    return 0;
}

// Sends QCCNM_CELLCHANGED at most once for an edit, and QLBN_ENDEDITCELL exactly once. The parent may change the list
// before it answers: the value goes into the edited cell wherever its row now stands, and nowhere when the row has gone
// or any column has gone or come since the edit began.
void ListViewCtrl::CommitEditCell()
{
    if (bEditEnded || nCurrentEditItem < 0 || nCurrentEditCol < 0)
        return;
    if (!std::exchange(bEditCommitted, true) && hwndEditCell) {
        QCNotify block = NotifyBlock(QCCNM_CELLCHANGED, QCNF_ID | QCNF_HWND | QCNF_DATA);
        CellItemA& cell = CellOf(block);
        cell = {
            .mask = QCCIF_TYPE, .nItem = nCurrentEditItem, .nSubItem = nCurrentEditCol, .type = _QCCIT_UNINITIALISED};
        GetItem(&cell);
        cell.mask = QCCIF_TYPE;
        if (!cell.type || cell.type == _QCCIT_UNINITIALISED) {
            cell.type = _QCCIT_UNINITIALISED;
            if (ZO_ASSERT(IsColumn(nCurrentEditCol), "pCtrl->nCurrentEditCol < (int)pCtrl->nCols")) {
                cell.type = CellTypeFor(pColumns[nCurrentEditCol].col.nDataType & kCellTypeMask,
                                        "(\"Unexpected cell type\", 0)");
                cell.nDecPlaces = cell.type == QCCIT_DOUBLE ? DECPLACES_DEFAULT : 0;
            }
        }
        QString<char> text = EditedText(hwndEditCell);
        if (text && TakeEditedText(cell, text)) {
            cell.nItem = nCurrentEditItem;
            cell.nSubItem = nCurrentEditCol;
            const HeldRow held{*this, RowCell(nCurrentEditItem), false};
            if (!Notify(block.hdr) && Alive() && columnChanges == editColumnChanges) {
                cell.nItem = ItemOfRow(held);
                if (cell.nItem >= 0)
                    SetItem(&cell);
            }
        }
    }
    if (!std::exchange(bEditEnded, true))
        AskParent(QLBN_ENDEDITCELL);
}

// Where the row stands now; -1 when it has gone. The child's lParams are the rows.
int ListViewCtrl::ItemOfRow(const HeldRow& held) const
{
    if (!held.row || held.released)
        return -1;
    LVFINDINFOA search{.flags = LVFI_PARAM, .lParam = As<LPARAM>(held.row)};
    return SendToChild(LVM_FINDITEMA, -1, As<LPARAM>(&search));
}

// Ends the open edit, storing it only when closing commits; the child takes its label edit down.
void ListViewCtrl::EndEdit() { CloseEdit(Flag(QLVF_COMMITONCLOSE) && !(uState & kCancelling)); }

LRESULT ListViewCtrl::OnColourEditCell(HDC dc, HWND sender)
{
    ZO_ASSERT(sender == hwndEditCell, "hwndEdit == pCtrl->hwndEditCell");
    const COLORREF childText = SendToChild(LVM_GETTEXTCOLOR);
    COLORREF text = CLR_INVALID, background = CLR_INVALID;
    if (!bErrorFocus && ViewKind() == kExtendedReport) {
        CellItemA cell{.mask = QCCIF_PARAM | QCCIF_STATE | QCCIF_TEXTCLR | QCCIF_BKCLR,
                       .nItem = nCurrentEditItem,
                       .nSubItem = nCurrentEditCol};
        if (GetItem(&cell)) {
            text = cell.clrText;
            background = cell.clrBk;
        }
    }
    if (!IsValidColour(background))
        background = SendToChild(LVM_GETTEXTBKCOLOR);
    if (!IsValidColour(text))
        text = childText;
    // The edit cell is inside its own painting, which does not survive the window's end: the parent's changes meanwhile
    // leave the edit open, and those that would move its row or column are refused.
    const RowsInHand inHand{*this};
    const bool colouring = std::exchange(bColouringEdit, true);
    const LRESULT brush = ColourEditCell(dc, FocusColour(), text, background);
    bColouringEdit = colouring;
    return brush;
}
