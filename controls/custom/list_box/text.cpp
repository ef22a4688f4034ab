// The texts of cells and items.
#include "list_box.h"

#include <controls/core/stored_text.h>
#include <fennor/file_time.h>

namespace {

// At most `limit` characters of a text that need not be terminated.
QString<char> CopyOf(LPCSTR text, int limit)
{
    const int length = rt::Length(text, limit);
    QString<char> copy{qs::CreateEmpty<char>(length)};
    if (copy) {
        rt::CopyTruncated(copy.Get(), text, length + 1);
        qs::Update(copy);
    }
    return copy;
}

// The parent first gives the length, and either a text of its own with it or the text at a second asking. It may change
// the rows at the first: the second then asks for the row where it has gone, and not at all when it has left the list.
QString<char> AskForText(const ListBoxCtrl& box, int item, const CellItemA& cell)
{
    RowKey row = box.KeyOf(item);
    const RowWatch watch{box.rowIdentity};
    CellItemA request{.mask = QCCIF_TYPE | QCCIF_PARAM | QCCIF_STATE,
                      .nItem = item,
                      .nSubItem = cell.nSubItem,
                      .state = cell.state,
                      .stateMask = cell.stateMask,
                      .lParam = ParamOf(cell),
                      .type = QCCIT_STRING};
    if (!box.AskCellInfo(request) || request.cchTextMax <= 0)
        return {};
    if (stored::HasCharacters(request.pszVal))
        return CopyOf(request.pszVal, request.cchTextMax);
    if (!watch && row) {
        if (!box.Find(row))
            return {};
        request.nItem = row.item;
    }

    const UINT size = request.cchTextMax + 2u;
    const DebugBlock<char> buffer{ZO_ALLOC_ARRAY(char, size)};
    if (!buffer)
        return {};
    Mem_Zero(buffer, size);
    request.mask |= QCCIF_TEXT;
    request.pszVal = buffer;
    if (!box.AskCellInfo(request) || !stored::HasCharacters(request.pszVal))
        return {};
    return CopyOf(request.pszVal,
                  request.pszVal == buffer.Get() ? std::min<int>(request.cchTextMax, size - 1) : request.cchTextMax);
}

// What the parent says that a cell of its own drawing holds.
CellText OwnerDrawnText(const ListBoxCtrl& box, int item, const CellItemA& cell)
{
    CellItemA request{.mask = QCCIF_TYPE | QCCIF_STATE | (cell.mask & QCCIF_PARAM),
                      .state = cell.state,
                      .stateMask = cell.stateMask,
                      .lParam = ParamOf(cell),
                      .type = QCCIT_OWNERDRAW};
    return box.AskCellInfo(request) ? box.TextOf(item, request) : CellText{};
}

// Writes a text and a terminator at a position, unless there is no buffer, and returns the position after the text.
int Put(LPSTR buffer, int position, LPCSTR text, int length)
{
    if (buffer)
        rt::CopyTruncated(buffer + position, text, length + 1);
    return position + length;
}

// The row is read to its end only while it is in the list, wherever the parent moves it meanwhile: LB_GETTEXTLEN gave
// the room for its texts and no others.
int GetTabbedText(const ListBoxCtrl& box, RowKey row, LPSTR buffer)
{
    int length = Put(buffer, 0, "", 0);
    for (const CellItemX* cell = row.row; cell; cell = cell->next) {
        const CellText text = box.TextOf(row.item, cell->cell);
        if (!box.Find(row))
            return LB_ERR;
        if (!text)
            break;
        length = Put(buffer, Put(buffer, length, text.Get(), text.length), "\t", 1);
    }
    return length;
}

} // namespace

CellText ListBoxCtrl::TextOf(int item, const CellItemA& cell) const
{
    CellText text;
    if (cell.type == QCCIT_STRING) {
        if (stored::IsCallback(cell.pszVal))
            text.string = AskForText(*this, item, cell);
        else if (cell.pszVal)
            qs::Assign(text.string, cell.pszVal);
        text.length = rt::Length(text.Get());
    } else if (IsValueType(cell.type)) {
        text.length = FormatCellValue(cell, FTS_NOSECONDS, text.formatted);
    } else {
        ZO_ASSERT(cell.type == QCCIT_OWNERDRAW || cell.type == _QCCIT_UNINITIALISED, "0");
    }
    return text;
}

LRESULT ListBoxCtrl::GetText(int item, LPSTR buffer) const
{
    CellItemX* row = ReportedRowAt(item);
    if (!row)
        return LB_ERR;

    if (HoldsBareData()) {
        const LPARAM data = ParamOf(row->cell);
        if (buffer)
            Mem_Copy(buffer, &data, sizeof data);
        return sizeof data;
    }
    if (styleCtrl & LBS_USETABSTOPS)
        return GetTabbedText(*this, KeyOf(item), buffer);

    const CellItemX* cell = CellItem_GetNthA(row, ActiveColumn());
    if (!cell || !(cell->cell.mask & QCCIF_TYPE))
        return Put(buffer, 0, "", 0);
    RowKey key = KeyOf(item);
    const CellText text =
        cell->cell.type == QCCIT_OWNERDRAW ? OwnerDrawnText(*this, item, cell->cell) : TextOf(item, cell->cell);
    if (!Find(key))
        return LB_ERR; // the parent deleted the row while it gave the text
    return text ? Put(buffer, 0, text.Get(), text.length) : LB_ERR;
}
