// Putting a cell's value into the edit cell, and taking it back.
#include "list_box.h"

#include <fennor/file_time.h>
#include <galdry/list_box.h>
#include <incpriv/trace.h>
#include <lumret/edit_cell.h>

namespace {

constexpr int kNumberTextSize = 41;
constexpr DWORD kInheritedExStyles = 0xFFF8F806; // all but those of frames, top-level windows and dropped files

// The type and value of a cell, without its text. One that has no type yet takes its column's.
CellItemA ValueOf(const ListBoxCtrl& box, int item, int column)
{
    CellItemA cell{.mask = QCCIF_TYPE, .nItem = item, .nSubItem = column, .type = _QCCIT_UNINITIALISED};
    box.GetItem(&cell);
    cell.mask = QCCIF_TYPE;
    if (cell.type == _QCCIT_UNINITIALISED && ZO_ASSERT(box.IsColumn(column), "lpCtrl->nColEdit < (int)lpCtrl->nCols")) {
        cell.type = CellTypeFor(box.pColumns[column].col.nDataType);
        cell.nDecPlaces = cell.type == QCCIT_DOUBLE ? DECPLACES_DEFAULT : 0;
    }
    return cell;
}

UINT ModeFor(const ListBoxCtrl& box, int item, int column)
{
    if (box.bDirListing && (box.pColumns[column].uDirColumn & QDIRS_ATTRIBUTES))
        return ECM_CALLBACK;
    const int type = ValueOf(box, item, column).type;
    return ZO_ASSERT(IsValueType(type), "0") ? type : QCCIT_STRING;
}

DWORD EditExStyle(const ListBoxCtrl& box) { return (GetExStyle(box.hwnd) & kInheritedExStyles) | WS_EX_NOPARENTNOTIFY; }

bool CreateEditCell(ListBoxCtrl& box)
{
    box.hwndEditCell =
        CreateWindowExA(EditExStyle(box), WC_ZOEDITCELLA, nullptr, kFixedStyles | WS_BORDER | ES_AUTOHSCROLL, 0, 0, 10,
                        10, box.hwndChild, nullptr, nullptr, nullptr);
    if (!box.hwndEditCell) {
        Trace_PrintfA(
            "Failed to create child edit cell window (class \"%s\")! Class may not be installed and registered\n    ",
            WC_ZOEDITCELLA);
        Trace_Win32Error(GetLastError());
        return false;
    }
    SendMessageA(box.hwndEditCell, QECM_SETDLGCODE, DLGC_WANTALLKEYS, 0);
    return true;
}

void FillEditCell(ListBoxCtrl& box, int item, int column)
{
    const CellItemX* stored = box.CellAt(item, column);
    const int type = stored ? stored->cell.type : _QCCIT_UNINITIALISED;
    box.openingText[0] = 0;
    if (type == QCCIT_DOUBLE || IsFileTimeType(type)) {
        FormatCellValue(
            stored->cell, FTS_NOSECONDS,
            std::span{box.openingText}.first(type == QCCIT_DOUBLE ? kNumberTextSize : sizeof box.openingText));
        SetWindowTextA(box.hwndEditCell, box.openingText);
    } else {
        const CellText text = IsValueType(type) ? box.TextOf(item, stored->cell) : CellText{};
        SetWindowTextA(box.hwndEditCell, text.Get());
    }
}

void PlaceEditCell(const ListBoxCtrl& box, HWND button)
{
    const RECT row = box.ItemRect(box.EditItem());
    const Extent cell = box.CellExtent(box.EditItem(), box.EditColumn(), true);
    const int left = cell.left - box.HorizontalPosition();
    const int buttonWidth = GetRectWidth(WindowRect(button));

    int width = std::max(cell.Width(), box.cxEditCellMin);
    if (box.cxEditCellMax > 0)
        width = std::min(width, box.cxEditCellMax);
    width = std::max(width - buttonWidth, 0);

    SetWindowPos(box.hwndEditCell, HWND_TOP, left, row.top, width, GetRectHeight(row), SWP_SHOWWINDOW);
    if (button)
        SetWindowPos(button, HWND_TOP, left + width, row.top, buttonWidth, GetRectHeight(row), SWP_SHOWWINDOW);
}

// Gives both windows the list box's present font, and returns the browse button if the column has one.
HWND PrepareWindows(ListBoxCtrl& box, int column)
{
    const bool browse = HasColumnState(box.pColumns[column], QCCCS_BROWSE);
    if (browse && !box.hwndBrowseButton)
        box.CreateBrowseButton(EditExStyle(box));
    if (!browse && box.hwndBrowseButton)
        ShowWindow(box.hwndBrowseButton, SW_HIDE);

    for (const HWND window : {box.hwndEditCell, box.hwndBrowseButton}) {
        if (window)
            SetFont(window, GetFont(box.hwnd), FALSE);
    }
    return browse ? box.hwndBrowseButton : nullptr;
}

} // namespace

// The parent hears of several of these steps, and may move the row or take it away in any of them.
int ListBoxCtrl::OpenEditCell(const EditRequest& request, RowKey row)
{
    int item = row.item;
    const int column = request.column;
    const auto lost = [&] {
        const bool gone = !IsColumn(column) || !Find(row);
        if (gone)
            HideEditCell(true);
        item = row.item;
        return gone;
    };

    if (lost())
        return kEditNothingDone;
    EnsureVisible(item, column, request.direction != QCCMOVE_LEFT);
    if (hwndEditCell && request.hideFirst)
        HideEditCell(true);
    if (lost())
        return kEditNothingDone;
    if (!hwndEditCell && !CreateEditCell(*this))
        return kEditRefused;

    bEditCellMoving = false;
    SendMessageA(hwndEditCell, QECM_SETMODE, 0, ModeFor(*this, item, column));
    const HWND button = PrepareWindows(*this, column);
    if (lost())
        return kEditNothingDone;
    if (request.direction == QCCMOVE_DOWN || request.direction == QCCMOVE_UP || IsMultiColumn()) {
        ListBox_SetCaretIndex(hwndChild, item);
        if (lost())
            return kEditNothingDone;
    }
    FillEditCell(*this, item, column);
    if (lost())
        return kEditNothingDone;

    editRow = row;
    editColumn = ColumnKeyOf(column);
    PlaceEditCell(*this, button);
    if (!EditCellShown() || lost())
        return kEditNothingDone;
    SendMessageA(hwndEditCell, EM_SETSEL, 0, -1);
    Trace_PrintfA("Edit cell begun\n");
    // Once the parent hears of it, the parent may open another edit.
    bEditStarting = false;
    bEditBegun = true;
    AskParent(QLBN_BEGINEDITCELL);
    if (EditCellShown())
        SetFocus(hwndEditCell);
    return item;
}

// False when the parent refuses the text, or there is no memory to read it.
bool ListBoxCtrl::CommitEdit()
{
    if (!editRow || !Alive())
        return true;
    const QString<char> text = EditedText(hwndEditCell);
    if (!text)
        return OutOfMemory(false);

    // The value goes into the row that was edited, wherever the parent has moved it, or nowhere once that or its
    // column has gone.
    RowKey row = editRow;
    ColumnKey column = editColumn;
    if (!Find(row) || !Find(column)) {
        EndEdit();
        return true;
    }
    QCNotify block = NotifyBlock(QCCNM_CELLCHANGED);
    CellItemA& cell = CellOf(block) = ValueOf(*this, row.item, column.column);

    // The text shows less than the cell holds, so one that was not touched must not be stored.
    const bool untouched = *openingText && rt::Compare<char>(text, openingText) == 0;
    if (untouched || TakeEditedText(cell, text)) {
        const LRESULT answer = Notify(block.hdr);
        // A refusal keeps the edit open, unless the parent has ended it meanwhile.
        if (answer < 0 && EditCellShown())
            return false;
        if (answer == 0 && Find(row) && Find(column)) {
            cell.mask |= QCCIF_DECPLACES;
            cell.nItem = row.item;
            cell.nSubItem = column.column;
            StoreCell(cell);
        }
    }
    EndEdit();
    return true;
}
