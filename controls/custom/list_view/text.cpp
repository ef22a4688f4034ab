// The texts of typed cells, as the child shows them and as searches read them.
#define ZO_UNIT "ListView"

#include "list_view.h"

#include <brenvik/file.h>
#include <controls/core/stored_text.h>
#include <hoskel/file_size.h>

#include <algorithm>

namespace {

constexpr int kLocalTime = QCCIT_LOCALTIME;
constexpr int kFileSize = QCCIT_FILESIZE;

// The texts that these functions write may fill the buffer without a terminator: they get one place less.
int SizeText(std::span<char> buffer, DWORD size)
{
    std::ranges::fill(buffer, 0);
    FileSize_ToStringA(buffer.data(), buffer.size() - 1, size);
    return rt::Length(buffer.data());
}

int AttributeText(std::span<char> buffer, DWORD attributes)
{
    std::ranges::fill(buffer, 0);
    File_AttribToStringA(attributes, buffer.data(), buffer.size() - 1);
    return rt::Length(buffer.data());
}

} // namespace

// The text of a number or a file time; -1 for another type.
int ListViewCtrl::FormatCell(const CellItemA& cell, int column, std::span<char> buffer) const
{
    const int type = cell.type & kCellTypeMask;
    if (type == QCCIT_LONG) {
        const UINT kind = IsColumn(column) ? pColumns[column].uDirColumn : 0;
        if (Flag(QLVF_DIRECTORY)) {
            if (column == 1 && (dirStyle & QDIRS_SIZE) && kind == QDIRS_SIZE)
                return SizeText(buffer, cell.lVal);
            if ((dirStyle & QDIRS_ATTRIBUTES) && kind == QDIRS_ATTRIBUTES)
                return AttributeText(buffer, cell.lVal);
        } else if (cell.type & kFileSize) {
            return SizeText(buffer, cell.lVal);
        }
    }
    if (!IsFileTimeType(type & ~QCCIT_TIMEOPTION))
        return FormatCellValue(cell, 0, buffer);

    CellItemA time = cell;
    time.type = type & ~QCCIT_TIMEOPTION;
    if (cell.type & kLocalTime)
        FileTimeToLocalFileTime(&cell.ftVal, &time.ftVal);
    return FormatCellValue(time, cell.type & QCCIT_TIMEOPTION, buffer);
}

// Owner-drawn and uninitialised cells have no text: -1. `buffer` gets the text, cut to it and terminated.
int ListViewCtrl::CellText(int item, const CellItemA& cell, LPSTR buffer, int size) const
{
    buffer[0] = 0;
    if (!(cell.mask & QCCIF_TYPE))
        return -1;
    if ((cell.type & kCellTypeMask) != QCCIT_STRING)
        return FormatCell(cell, cell.nSubItem, {buffer, As<size_t>(size)});
    LVITEMA request{.mask = LVIF_TEXT, .iItem = item, .iSubItem = cell.nSubItem, .pszText = buffer, .cchTextMax = size};
    return GetSystemItem(&request) ? rt::Length(buffer) : 0;
}

// The child asks for the texts of typed cells and of callback strings. The parent supplies the latter, and whatever
// else the child asks for that the control does not keep.
LRESULT ListViewCtrl::OnGetDisplayInfo(NMLVDISPINFOA& block)
{
    const RowsInHand inHand{*this};
    LVITEMA& item = block.item;
    CellItemX* row = RowCell(item.iItem);
    if (!row && (uState & kInserting))
        row = pcellInserting;
    CellItemX* cell = CellItem_GetNthA(row, item.iSubItem);
    if (!cell) {
        if (!row) {
            Trace_PrintfA("Failed to get display information for item %d,%d!\n", item.iItem, item.iSubItem);
            ZO_FAIL("0");
        } else {
            ZO_ASSERT(item.iSubItem > 0, "lpdi->item.iSubItem > 0");
        }
        if ((item.mask & LVIF_TEXT) && item.pszText && item.cchTextMax > 0)
            item.pszText[0] = 0;
        return 0;
    }

    NMLVDISPINFOA request = block;
    const int type = cell->cell.type & kCellTypeMask;
    const bool callback = (type == QCCIT_STRING || type == QCCIT_OWNERDRAW) && stored::IsCallback(cell->cell.pszVal);
    bool written = false;
    if ((item.mask & LVIF_TEXT) && !callback) {
        request.item.mask &= ~LVIF_TEXT;
        if (item.pszText && item.cchTextMax > 0) {
            if (FormatCell(cell->cell, item.iSubItem, {item.pszText, As<size_t>(item.cchTextMax)}) < 0)
                item.pszText[0] = 0;
        }
        written = true;
    }
    if (!request.item.mask)
        return written;

    const LRESULT answer = Notify(request.hdr);
    item.mask |= request.item.mask & LVIF_DI_SETITEM;
    if (request.item.mask & LVIF_STATE) {
        item.state = request.item.state;
        item.stateMask = request.item.stateMask;
    }
    if (request.item.mask & LVIF_IMAGE)
        item.iImage = request.item.iImage;
    return written ? 1 : answer;
}
