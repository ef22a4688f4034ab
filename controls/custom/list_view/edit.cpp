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

// How often an edit is asked of the child when the parent moves its row while it begins.
constexpr int kEditAttempts = 2;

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

// QPreEditCellProc goes over the child's own subclass of its label edit, until the edit is handed over.
void CoverLabelEdit(HWND edit, HWND control)
{
    const auto previous = As<WNDPROC>(GetWindowLongA(edit, GWL_WNDPROC));
    if (!sg_wndmapPreEdit)
        sg_wndmapPreEdit.Create();
    if (sg_wndmapPreEdit.Add(ZO_HERE, edit, previous, control))
        ZO_ASSERT(SetWindowLongA(edit, GWL_WNDPROC, As<LONG>(QPreEditCellProc)), "SetWindowLong(hwndEdit)");
}

// The label edit becomes an edit cell: the procedure that the child had put on it is not called again.
void HandOverEdit(ListViewCtrl& list, HWND edit)
{
    InitialiseZoEditCellA(nullptr);
    SetWindowLongA(edit, GWL_WNDPROC, As<LONG>(QEditCellSubclassProc));
    ZO_ASSERT(As<WNDPROC>(GetWindowLongA(edit, GWL_WNDPROC)) == QEditCellSubclassProc,
              "GetWindowProc(hwndPreEditCell) == wndprocEditCell");
    SendMessageA(edit, kEditCellSubclassParent, 0, 0);
    SendMessageA(edit, QCCM_P_PREEDITCELLCHANGE, 0, 0);
    SendMessageA(edit, QECM_SETDLGCODE, kWantAllKeys, 0);
    SendMessageA(list.hwndEditCell, QECM_SETMODE, 0, list.nEditCellMode);
}

// The child gives its label edit no more of the text than fits its own buffer: the edit gets the whole text. NULL when
// memory is short.
QString<char> ReadEditedText(ListViewCtrl& list)
{
    QString<char> text;
    for (int room = kFirstTextRoom;; room *= 2) {
        if (!qs::Assign(text, "", room))
            return {};
        LVITEMA request{.iSubItem = list.nCurrentEditCol, .pszText = text.Get(), .cchTextMax = room};
        const int item = list.EditItem();
        const int length = item >= 0 ? list.GetItemText(item, &request) : 0;
        qs::Update(text.Get());
        if (length < room - 1 || !list.Alive())
            return text;
    }
}

// The child has cut a long label to its own buffer.
void ShowWholeLabel(HWND edit, LPCSTR text)
{
    if (text && GetWindowTextLengthA(edit) < rt::Length(text)) {
        SetWindowTextA(edit, text);
        SendMessageA(edit, EM_SETSEL, 0, -1);
    }
}

// A sub-item's edit shows its text, as wide as the child's rows beside the item's image.
void PlaceOverColumn(const ListViewCtrl& list, HWND edit, LPCSTR text)
{
    SetWindowTextA(edit, text);
    int cx = 0, cy = 0;
    if (const auto images = list.ItemImages())
        ImageList_GetIconSize(images, &cx, &cy);
    const int width = GetRectWidth(ClientRect(list.hwndChild)) - cx;
    const RECT client = ClientRect(edit);
    if (GetRectWidth(client) != width)
        SetWindowPos(edit, nullptr, 0, 0, width - 1, GetRectHeight(client), SWP_NOMOVE | SWP_NOZORDER);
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
// list: the new one opens on the row that was asked for, wherever it is then, and not at all when it has gone. An edit
// that is starting, or whose window paints, is left as it is, and the request fails.
LRESULT ListViewCtrl::EditCell(int item, int column)
{
    if (nRequestEditItem >= 0 || EditBusy())
        return 0;
    RowKey target = KeyOf(item);
    if (hwndEditCell) {
        const UINT columns = ColumnChanges();
        EndEdit();
        if (!Alive() || ColumnChanges() != columns)
            return 0;
        item = Where(target);
    }
    if (!target.row)
        return 0;
    // The parent may change the list while the child selects the row or while the edit begins: the child's label edit
    // is refused when it lies on another row, and opened again where the row now is.
    for (int attempt = 0; attempt < kEditAttempts && item >= 0 && Alive(); ++attempt) {
        bEditMisplaced = false;
        if (const LRESULT edit = RequestEdit(item, column, target))
            return edit;
        if (!bEditMisplaced)
            return 0;
        item = Where(target);
    }
    return 0;
}

LRESULT ListViewCtrl::RequestEdit(int item, int column, const RowKey& target)
{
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
    if (!Alive())
        return 0;
    nRequestEditItem = item;
    requestKey = target;
    requestColumnChanges = ColumnChanges();
    const LRESULT edit = SendToChild(LVM_EDITLABELA, item);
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

// The child opens a label edit of its own accord, on a click, with no request pending: it is for the label.
void ListViewCtrl::TakeChildRequest(int item)
{
    ZO_ASSERT(nRequestEditItem < 0, "pCtrl->nRequestEditItem < 0");
    nRequestEditItem = item;
    nRequestEditCol = 0;
    requestKey = KeyOf(item);
    requestColumnChanges = ColumnChanges();
}

// The edit opens on the row and column asked for, once every check and the parent have let it; a refusal leaves the
// child to take its label edit down.
LRESULT ListViewCtrl::OnBeginLabelEdit(NMLVDISPINFOA& block)
{
    const HWND edit = As<HWND>(SendToChild(LVM_GETEDITCONTROL));
    if (EditCellStyle() != QLVECS_NOEDITCELL && nRequestEditCol < 0)
        TakeChildRequest(block.item.iItem);
    const LabelEdit label{edit, block.item.iItem, nRequestEditCol, requestColumnChanges};
    const RowKey key = requestKey;
    if (const LRESULT refused = EditRefusal(block, label)) {
        RefuseEdit(edit);
        return refused;
    }
    if (edit)
        OpenEdit(label, key);
    return 0;
}

// 0 lets the label edit open; else the answer that refuses it. The parent may change the list in QLBN_INITEDITCELL
// and LVN_BEGINLABELEDIT: the edit opens only when its row is still where the child put the label edit, and no column
// has come or gone.
LRESULT ListViewCtrl::EditRefusal(NMLVDISPINFOA& block, const LabelEdit& label)
{
    if (EditCellStyle() == QLVECS_NOEDITCELL || IsMisplaced(label) || !IsEditable(label.item, label.column))
        return 1;
    if (label.edit) {
        CoverLabelEdit(label.edit, hwnd);
        nEditCellMode = EditModeOf(label.item, label.column);
    }
    LRESULT answer = AskParent(QLBN_INITEDITCELL);
    if (!answer && Alive())
        answer = Notify(block.hdr);
    if (answer)
        return answer;
    return !Alive() || IsMisplaced(label);
}

// A row that has moved is edited where it now is; once a column has come or gone, the column asked for is gone.
bool ListViewCtrl::IsMisplaced(const LabelEdit& label)
{
    const bool moved = Where(requestKey) != label.item;
    const bool columnsChanged = ColumnChanges() != label.columns;
    bEditMisplaced = moved && requestKey.item >= 0 && !columnsChanged;
    return moved || columnsChanged;
}

bool ListViewCtrl::IsEditable(int item, int column)
{
    CellItemA cell{.mask = QCCIF_READONLY, .nItem = item, .nSubItem = column};
    return !(GetItem(&cell) && cell.bReadOnly) && !GetColumnState(column, QCCCS_NOEDIT);
}

UINT ListViewCtrl::EditModeOf(int item, int column) const
{
    const CellItemX* cell = CellItem_GetNthA(RowCell(item), column);
    const int type = cell && (cell->cell.mask & QCCIF_TYPE) ? cell->cell.type : -1;
    return ModeFor(type, IsColumn(column) ? &pColumns[column].col : nullptr);
}

void ListViewCtrl::OpenEdit(const LabelEdit& label, const RowKey& key)
{
    hwndEditCell = label.edit;
    editKey = key;
    nCurrentEditItem = label.item;
    nCurrentEditCol = label.column;
    nRequestEditItem = nRequestEditCol = -1;
    editColumnChanges = ColumnChanges();
    bEditCommitted = false;
    bEditEnded = false;
    bEditBegun = false;
}

// The edit's row, wherever it now stands, or -1 once it has gone.
int ListViewCtrl::EditItem()
{
    nCurrentEditItem = Where(editKey);
    return nCurrentEditItem;
}

void ListViewCtrl::AnnounceEdit()
{
    bStartingEdit = false;
    bEditBegun = true;
    AskParent(QLBN_BEGINEDITCELL);
}

void ListViewCtrl::AnnounceEditEnd()
{
    if (!std::exchange(bEditEnded, true) && std::exchange(bEditBegun, false))
        AskParent(QLBN_ENDEDITCELL);
}

// The edit is starting until the parent has heard QLBN_BEGINEDITCELL: meanwhile it is not ended, and no other edit
// begins. The text is read into a string of this call's own, which no nested call can replace.
LRESULT ListViewCtrl::OnPreEditCellChange(HWND edit)
{
    const bool starting = std::exchange(bStartingEdit, true);
    HandOverEdit(*this, edit);
    const QString<char> text = ReadEditedText(*this);
    bStartingEdit = starting;
    if (!Alive() || hwndEditCell != edit)
        return 0;
    if (nCurrentEditCol < 1) {
        ShowWholeLabel(edit, text.Get());
    } else {
        // Without the sub-item's text the edit shows the label, and the parent does not hear that it began.
        if (!text)
            return 0;
        PlaceOverColumn(*this, edit, text.Get());
    }
    AnnounceEdit();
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

// Sends QCCNM_CELLCHANGED at most once for an edit, and QLBN_ENDEDITCELL once for its QLBN_BEGINEDITCELL. The parent
// may change the list before it answers: the value goes into the edited cell wherever its row now stands, and nowhere
// when the row has gone or any column has gone or come since the edit began.
void ListViewCtrl::CommitEditCell()
{
    if (bEditEnded || nCurrentEditCol < 0)
        return;
    if (!std::exchange(bEditCommitted, true) && hwndEditCell && EditItem() >= 0) {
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
        if (Alive() && EditItem() >= 0 && text && TakeEditedText(cell, text)) {
            cell.nItem = nCurrentEditItem;
            cell.nSubItem = nCurrentEditCol;
            if (!Notify(block.hdr) && Alive() && ColumnChanges() == editColumnChanges) {
                cell.nItem = EditItem();
                if (cell.nItem >= 0)
                    SetItem(&cell);
            }
        }
    }
    if (Alive())
        AnnounceEditEnd();
}

// Ends the open edit, storing it only when closing commits; the child takes its label edit down.
void ListViewCtrl::EndEdit(bool evenBusy) { CloseEdit(Flag(QLVF_COMMITONCLOSE) && !(uState & kCancelling), evenBusy); }

LRESULT ListViewCtrl::OnColourEditCell(HDC dc, HWND sender)
{
    ZO_ASSERT(sender == hwndEditCell, "hwndEdit == pCtrl->hwndEditCell");
    const COLORREF childText = SendToChild(LVM_GETTEXTCOLOR);
    COLORREF text = CLR_INVALID, background = CLR_INVALID;
    // The error look without a colour of its own leaves the edit its cell's colours.
    const bool focusLook = bErrorFocus && IsValidColour(FocusColour());
    if (!focusLook && ViewKind() == kExtendedReport) {
        CellItemA cell{.mask = QCCIF_PARAM | QCCIF_STATE | QCCIF_TEXTCLR | QCCIF_BKCLR,
                       .nItem = EditItem(),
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
