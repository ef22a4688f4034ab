// The values of cells as the list controls show, order, find and edit them.
#pragma once

#include "cell.h"

#include <incpriv/qstring.h>
#include <lumret/list.h>

#include <climits>
#include <optional>
#include <span>

// Writes the text of a number or a file time, cut to the buffer and terminated, and returns its length; -1, with an
// empty text, for a cell of another type. `timeFlags` are FTS_ bits to go with the type's layout.
int FormatCellValue(const CellItemA& cell, UINT timeFlags, std::span<char> buffer);

// Orders two numbers or file times of one type as -1, 0 or 1. Uninitialised cells are equal; so are any others, after
// an assertion.
int CompareCellValues(const CellItemA& first, const CellItemA& second);

// What is absent sorts after what is present. Nothing when both are present.
constexpr std::optional<int> ComparePresence(bool first, bool second)
{
    return first && second ? std::nullopt : std::optional<int>{second - first};
}

// A column's own comparison. The function gets copies, so that it cannot change the cells.
inline int CallCompare(CellCompareProcA function, HWND window, CellItemA first, CellItemA second)
{
    return function(window, &first, &second);
}

// A comparison's result for a column's sort direction.
constexpr int InDirection(int order, int direction)
{
    return direction >= 0 ? order : order == INT_MIN ? INT_MAX : -order;
}

// The type that editing gives a cell that has none, by its column's nDataType; uninitialised when that says nothing.
int CellTypeFor(int dataType, LPCSTR unsupportedAssertion = "0");

// An edit control's text: NULL when memory is short.
QString<char> EditedText(HWND edit);

// Makes an edited text the value of the cell, by the cell's type; a string cell borrows the text. An empty text makes
// a string cell without one, and is false for a cell that has no value. A file time that cannot be read stays as it is.
bool TakeEditedText(CellItemA& cell, LPSTR text);

// Whether a number or file time is the one searched for.
bool HoldsValue(const CellItemA& cell, const FindInfo& search);

// Whether a search starts at an item. A record that also names a position loses that flag, with a trace line.
bool StartsAtItem(FindInfo& search, LPCSTR className);

// -1 or 1 for the key of a QCCFI_POSITION search; 0, after a trace line, for a key without a direction.
int SearchDirection(UINT key, LPCSTR className);

// The first item that matches, going from `start` by `step`: to the end of the list, or `count` times round it.
template <class Matches>
int FindFirstItem(int start, int step, int count, bool wrap, Matches matches)
{
    for (int visits = 0, item = start; visits < count; ++visits, item += step) {
        if (wrap)
            item = (item % count + count) % count;
        else if (item < 0 || item >= count)
            break;
        if (matches(item))
            return item;
    }
    return -1;
}
