// What the list view adds to a directory listing: its columns, with titles, and its flags.
#include "list_view.h"

#include <controls/core/resources.h>
#include <galdry/messages.h>
#include <lumret/resource_ids.h>

#include <algorithm>

namespace {

struct DirColumn {
    UINT kind; // 0 for the name
    int fmt;
    int widthTimesTwo; // of the first column's; 0 for the title's own width
    UINT title;
    int dataType;
};

constexpr DirColumn kDirColumns[] = {
    {0, QCCCFMT_LEFT, 2, QCCIDS_DIR_FILE, QCCDT_STRING},
    {QDIRS_SIZE, QCCCFMT_RIGHT, 1, QCCIDS_DIR_SIZE, QCCDT_LONG},
    {QDIRS_TYPE, QCCCFMT_LEFT, 2, QCCIDS_DIR_TYPE, QCCDT_STRING},
    {QDIRS_DATE, QCCCFMT_CENTER, 2, QCCIDS_DIR_DATE, QCCDT_STRING},
    {QDIRS_FOLDER, QCCCFMT_LEFT, 4, QCCIDS_DIR_FOLDER, QCCDT_STRING},
    {QDIRS_ATTRIBUTES, QCCCFMT_RIGHT, 0, QCCIDS_DIR_ATTRIBUTES, QCCDT_STRING},
};

constexpr int kNarrowestColumn = 5;
constexpr int kLeastWidth = 20;
constexpr int kTitleMargin = 12;
constexpr UINT kAttributesState = 4;

} // namespace

bool ListViewCtrl::ExchangeIgnoreCase(bool ignore)
{
    const bool previous = Flag(QLVF_IGNORECASE);
    flags = ignore ? flags | QLVF_IGNORECASE : flags & ~QLVF_IGNORECASE;
    return previous;
}

void ListViewCtrl::SetDirectoryMode(bool on) { flags = on ? flags | QLVF_DIRECTORY : flags & ~QLVF_DIRECTORY; }

// The column where a listing's cell of the kind goes: the one made for that kind, wherever it now is, or none once the
// parent has deleted it. Columns that the caller keeps are taken by their place.
int ListViewCtrl::DirColumnOf(UINT kind, int place) const
{
    if (dirStyle & QDIRS_KEEPCOLUMNS)
        return place;
    for (UINT column = 0; column < nCols; ++column) {
        if (pColumns[column].uDirColumn == kind)
            return static_cast<int>(column);
    }
    return -1;
}

// Inserting the row and storing each cell tell the parent, who may change the list meanwhile, so each cell after the
// name goes to the row wherever it now is, and into its own kind's column; none once the row has gone, nor once a
// column was inserted or deleted in the columns that the caller keeps. An insert is refused while the control holds
// rows, as the message is.
int ListViewCtrl::InsertDirRow(std::span<const CellItemA> cells)
{
    CellItemX* row = nullptr;
    const UINT columns = ColumnChanges();
    const int inserted = rowsInHand > 0 ? -1 : InsertItem(&cells.front(), &row);
    if (inserted < 0 || !row || !Alive())
        return -1;
    RowKey key = KeyOfRow(row, inserted);
    // The cells come in the order of the kinds, each kind of the style once.
    const DirColumn* kind = std::begin(kDirColumns) + 1;
    for (CellItemA cell : cells.subspan(1)) {
        while (kind != std::end(kDirColumns) && !(dirStyle & kind->kind))
            ++kind;
        if (kind == std::end(kDirColumns))
            break;
        cell.nItem = Where(key);
        cell.nSubItem = DirColumnOf((kind++)->kind, cell.nSubItem);
        if (cell.nItem < 0 || ((dirStyle & QDIRS_KEEPCOLUMNS) && ColumnChanges() != columns))
            break;
        if (cell.nSubItem > 0)
            SendToSelf(QLVM_SETITEMA, 0, As<LPARAM>(&cell));
        if (!Alive())
            return -1;
    }
    return Where(key);
}

void ListViewCtrl::MakeDirColumns()
{
    if (dirStyle & QDIRS_KEEPCOLUMNS)
        return;

    int width = SendToChild(LVM_GETCOLUMNWIDTH, 0);
    if (width < kNarrowestColumn) {
        RECT view{};
        SendToChild(LVM_GETVIEWRECT, 0, As<LPARAM>(&view));
        width = std::max<int>((view.right - view.left) / 6, kLeastWidth);
    }
    while (Alive() && SendToSelf(LVM_DELETECOLUMN, 0)) {
    }

    int index = 0;
    for (const auto& [kind, fmt, widthTimesTwo, title, dataType] : kDirColumns) {
        if (!Alive())
            return;
        if (kind && !(dirStyle & kind))
            continue;
        char text[MAX_PATH] = "";
        rt::CopyTruncated(text, GetStringResourceA(MAKEINTRESOURCEA(title), ResourceModule()), MAX_PATH);
        ColumnItemA column{.mask = QCCCF_FMT | QCCCF_WIDTH | QCCCF_TITLE | QCCCF_SUBITEM | QCCCF_DATATYPE,
                           .fmt = fmt,
                           .cx = width * widthTimesTwo / 2,
                           .pszTitle = text,
                           .nSubItem = index,
                           .nDataType = dataType};
        if (!widthTimesTwo) {
            column.cx = SendToChild(LVM_GETSTRINGWIDTHA, 0, As<LPARAM>(text)) + kTitleMargin;
            column.mask |= QCCCF_STATE;
            column.state = column.stateMask = kAttributesState;
        }
        const int inserted = SendToSelf(QLVM_INSERTCOLUMNA, index, As<LPARAM>(&column));
        if (inserted >= 0 && IsColumn(inserted)) {
            pColumns[inserted].uDirColumn = kind;
            ++index;
        }
    }
}
