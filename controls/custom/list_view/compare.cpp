// The order of two cells, for sorted inserts and for sorting by a column.
#define ZO_UNIT "ListView"

#include "list_view.h"

#include <controls/core/stored_text.h>

#include <optional>

namespace {

bool HasType(const CellItemA& cell) { return cell.mask & QCCIF_TYPE; }

// As the runtime's comparisons: by the character codes taken as unsigned, or by those of their lower case.
int CompareCharacters(LPCSTR first, LPCSTR second, bool ignoreCase)
{
    for (;; ++first, ++second) {
        const int a = static_cast<BYTE>(ignoreCase ? FoldCase(*first) : *first);
        const int b = static_cast<BYTE>(ignoreCase ? FoldCase(*second) : *second);
        if (a != b || !a)
            return a - b;
    }
}

// The text that a cell compares by, made in the buffer where the cell has none of its own; NULL where no text can be
// made.
LPCSTR ComparisonText(const ListViewCtrl& list, const CellItemA& cell, std::span<char, kCompareTextSize> buffer)
{
    buffer[0] = 0;
    const int type = cell.type & kCellTypeMask;
    // A number compares by its plain text, even where it is shown as a size; a file time by the text it shows.
    if (type != QCCIT_STRING) {
        const bool time = IsFileTimeType(type & ~QCCIT_TIMEOPTION);
        const int length = time ? list.FormatCell(cell, -1, buffer) : FormatCellValue(cell, 0, buffer);
        return length >= 0 ? buffer.data() : nullptr;
    }
    if (!stored::IsCallback(cell.pszVal))
        return cell.pszVal ? cell.pszVal : "";
    if (cell.nItem >= 0) {
        LVITEMA item{.mask = LVIF_TEXT,
                     .iItem = cell.nItem,
                     .iSubItem = cell.nSubItem,
                     .pszText = buffer.data(),
                     .cchTextMax = kCompareTextSize};
        list.GetSystemItem(&item);
    }
    return buffer.data();
}

} // namespace

// The system's lower case, asked only beyond ASCII: sorting asks it for every character it compares.
char FoldCase(char character)
{
    if (static_cast<BYTE>(character) >= 0x80)
        return rt::ToLower(character);
    return character >= 'A' && character <= 'Z' ? static_cast<char>(character - 'A' + 'a') : character;
}

int ListViewCtrl::CompareTexts(LPCSTR first, LPCSTR second) const
{
    return CompareCharacters(first, second, Flag(QLVF_IGNORECASE));
}

// A string cell's pszVal is its text, as the caller has read it; NULL is empty, and the callback text is asked for
// when the cell names an item.
int ListViewCtrl::CompareCells(const CellItemA& first, const CellItemA& second, int column,
                               const SortRecord* sort) const
{
    if (!HasType(first) || !HasType(second))
        return HasType(first) - HasType(second);

    const UINT kind = sort ? sort->viewKind : ViewKind();
    if (kind == kOwnerDrawnReport || first.type == QCCIT_OWNERDRAW || second.type == QCCIT_OWNERDRAW)
        return CompareByParent(ODT_LISTVIEW, first.nItem, ParamOf(first), second.nItem, ParamOf(second));

    const UINT dirKind = IsColumn(column) ? pColumns[column].uDirColumn : 0;
    const bool directoryValue = Flag(QLVF_DIRECTORY) && (dirKind & (QDIRS_SIZE | QDIRS_DATE));
    if (first.type == second.type && first.type != QCCIT_STRING && (Flag(QLVF_SORTBYVALUE) || directoryValue)) {
        if (Flag(QLVF_DIRECTORY) && dirKind == QDIRS_DATE)
            return CompareFileTime(&first.ftVal, &second.ftVal);
        return CompareCellValues(first, second);
    }
    if (Flag(QLVF_SORTBYVALUE) && !Flag(QLVF_SORTMIXEDBYTEXT) && first.type != second.type)
        return first.type - second.type;

    char buffers[2][kCompareTextSize];
    const LPCSTR firstText = ComparisonText(*this, first, buffers[0]);
    const LPCSTR secondText = ComparisonText(*this, second, buffers[1]);
    if (const auto order = ComparePresence(firstText, secondText))
        return *order;
    return CompareTexts(firstText, secondText);
}

// Without a sort style the row goes where it is asked to go, and a negative index appends it. The parent may change the
// list while it compares or gives a callback text: the search begins again over the rows as they are then, once; the
// second search holds the rows.
int ListViewCtrl::FindInsertPos(int requested, const CellItemA& cell)
{
    ZO_ASSERT(_CellItem_IsValid(&cell, FALSE, 0), "_CellItem_IsValid(lpCell,((Bool)(0)))");
    if (!(styleCtrl & kSortStyles))
        return requested >= 0 ? requested : ItemCount();
    int index = SearchInsertPos(cell, false);
    if (index == kRowsChanged && Alive())
        index = SearchInsertPos(cell, true);
    return index;
}

// kRowsChanged when the rows changed while they were compared and `hold` is not set.
int ListViewCtrl::SearchInsertPos(const CellItemA& cell, bool hold)
{
    std::optional<RowsInHand> inHand;
    if (hold)
        inHand.emplace(*this);
    const RowWatch watch{rowIdentity};
    const int count = ItemCount();
    if (count == 0)
        return 0;

    char text[2 * kTextBufferSize];
    int low = 0, high = count - 1, middle = 0, order = 0;
    while (low <= high && Alive()) {
        middle = low + (high - low) / 2;
        CellItemA read{.mask = QCCIF_TYPE | QCCIF_TEXT | QCCIF_PARAM,
                       .nItem = middle,
                       .type = QCCIT_STRING,
                       .pszVal = text,
                       .cchTextMax = sizeof text};
        const bool found = GetItem(&read);
        if (!Alive())
            break;
        ZO_ASSERT(found, "(BOOL)_Lumret_SendMsg((hwnd),(QLVM_GETITEMA),0,(LPARAM)(CellItemA *)&cell)");
        if (read.type == QCCIT_STRING)
            read.pszVal = text;
        else if (!read.type)
            read.mask &= ~QCCIF_TYPE;
        order = CompareCells(cell, read, 0, nullptr);
        if (!hold && !watch)
            return kRowsChanged;
        if (styleCtrl & LVS_SORTDESCENDING)
            order = -order;
        if (order == 0 || low == high)
            break;
        if (order > 0)
            low = middle + 1;
        else
            high = middle - 1;
    }
    const int index = order > 0 ? middle + 1 : middle;
    ZO_ASSERT(index >= 0 && index <= count, "nIndex >= 0 && nIndex <= nItems");
    return index;
}
