// What the list box adds to a directory listing: its columns, its style and the dialog functions.
#include "list_box.h"

#include <hoskel/file_image.h>

namespace {

// A multi-column box gets no extra columns.
constexpr DWORD kColumnStyles =
    QDIRS_SIZE | QDIRS_TYPE | QDIRS_DATE | QDIRS_FOLDER | QDIRS_ATTRIBUTES | QDIRS_FOLDERSIZE | QDIRS_KEEPCOLUMNS;

struct DirColumn {
    UINT kind;
    int fmt;
    int widthTimesTwo; // of column 0's
    int dataType;
};

constexpr DirColumn kDirColumns[] = {
    {QDIRS_SIZE, QCCCFMT_RIGHT, 1, QCCDT_LONG},         {QDIRS_TYPE, QCCCFMT_LEFT, 2, QCCDT_STRING},
    {QDIRS_DATE, QCCCFMT_LEFT, 2, QCCDT_DOUBLE},        {QDIRS_FOLDER, QCCCFMT_LEFT, 4, QCCDT_STRING},
    {QDIRS_ATTRIBUTES, QCCCFMT_RIGHT, 1, QCCDT_STRING},
};

} // namespace

int ListBoxCtrl::FolderPlace() const { return IsSorted() ? ItemCount() : -1; }

bool ListBoxCtrl::ShowsFileImages() const
{
    return dirStyle & (QDIRS_PLAINNAMES | QDIRS_SMALLICONS | QDIRS_LARGEICONS);
}

void ListBoxCtrl::MakeDirColumns()
{
    const int width = ColumnWidth(0);
    UINT column = 0;
    for (const auto& [kind, fmt, widthTimesTwo, dataType] : kDirColumns) {
        if (!(dirStyle & kind))
            continue;
        ++column;
        if (!(dirStyle & QDIRS_KEEPCOLUMNS) && column >= nCols && ResizeColumns(column + 1, QLBCC_GROW, width))
            UpdateHorizontalExtent();
        if (!IsColumn(column))
            continue;
        const ColumnItemA description{.mask = QCCCF_FMT | QCCCF_WIDTH | QCCCF_STATE | QCCCF_DATATYPE,
                                      .fmt = fmt,
                                      .cx = width * widthTimesTwo / 2,
                                      .state = QCCCS_READONLY,
                                      .stateMask = QCCCS_READONLY,
                                      .nDataType = dataType};
        SetColumn(column, &description);
        pColumns[column].uDirColumn = kind;
    }
}

// Storing a cell repaints the row, while the parent may change the list, so each cell after the name goes to the new
// row wherever it is then, as a tabbed text's pieces do.
int ListBoxCtrl::InsertDirRow(std::span<const CellItemA> cells)
{
    RowKey row;
    if (InsertItem(&cells.front(), &row) < 0)
        return -1;
    for (const CellItemA& cell : cells.subspan(1)) {
        if (!StoreInRow(row, cell))
            return -1;
    }
    return row.item;
}

LRESULT ListBoxCtrl::SetDirStyle(DWORD style)
{
    if (IsMultiColumn())
        style &= ~kColumnStyles;
    if (style & (QDIRS_SMALLICONS | QDIRS_LARGEICONS))
        style |= QDIRS_PLAINNAMES;
    const DWORD previous = std::exchange(dirStyle, style);
    if (previous != style)
        InvalidateAndUpdate(hwndChild);
    return previous;
}

BOOL WINAPI QDlgDirListA(HWND dialog, LPCSTR pathSpec, int listBoxId, int staticId, UINT fileType)
{
    const HWND list = GetDlgItem(dialog, listBoxId);
    if (!list)
        return FALSE;
    const auto style = static_cast<DWORD>(SendMessageA(list, QLBM_GETDIRSTYLE, 0, 0));
    const HWND label = staticId ? GetDlgItem(dialog, staticId) : nullptr;

    SendMessageA(list, LB_RESETCONTENT, 0, 0);
    if (style & (QDIRS_SMALLICONS | QDIRS_LARGEICONS)) {
        const HIMAGELIST images =
            style & QDIRS_LARGEICONS ? FileImage_GetLargeImageList() : FileImage_GetSmallImageList();
        SendMessageA(list, QCCM_SETIMAGELIST, As<WPARAM>(-1), As<LPARAM>(images));
    }
    const auto path = As<LPARAM>(pathSpec);
    const bool foldersOrDrives = fileType & (DDL_DIRECTORY | DDL_DRIVES);
    if (!(foldersOrDrives && (fileType & DDL_EXCLUSIVE)))
        SendMessageA(list, LB_DIR, fileType & ~(DDL_DRIVES | DDL_DIRECTORY | DDL_POSTMSGS), path);
    if (foldersOrDrives)
        SendMessageA(list, LB_DIR, fileType, path);
    if (label) {
        char current[MAX_PATH] = "";
        if (GetCurrentDirectoryA(MAX_PATH, current) < MAX_PATH)
            SetWindowTextA(label, current);
    }
    return TRUE;
}

BOOL WINAPI QDlgDirSelectExA(HWND dialog, LPSTR buffer, int size, int listBoxId)
{
    const HWND list = GetDlgItem(dialog, listBoxId);
    if (!list)
        return 0;
    CellItemA cell{.mask = QCCIF_TYPE | QCCIF_TEXT,
                   .nItem = static_cast<int>(SendMessageA(list, LB_GETCURSEL, 0, 0)),
                   .type = QCCIT_STRING,
                   .pszVal = buffer,
                   .cchTextMax = size};
    return static_cast<BOOL>(SendMessageA(list, QLBM_GETITEM, 0, As<LPARAM>(&cell)));
}
