// What the controls ask of a cell or a column, in one place.
#pragma once

#include <incpriv/chars.h>
#include <lumret/column.h>

// The bits of a type that say what the value is; the list view keeps ways of showing it in the others.
inline constexpr int kCellTypeMask = 0x8FFF;

constexpr bool IsFileTimeType(int type)
{
    return type == QCCIT_TIME || type == QCCIT_DATE || type == QCCIT_DATETIME || type == QCCIT_TIMEDATE ||
           type == QCCIT_DURATION;
}

// Whether cells of the type hold a value, and so have a text.
constexpr bool IsValueType(int type)
{
    return type == QCCIT_LONG || type == QCCIT_DOUBLE || type == QCCIT_STRING || IsFileTimeType(type);
}

inline LPARAM ParamOf(const CellItemA& cell) { return cell.mask & QCCIF_PARAM ? cell.lParam : 0; }

// A state bit of a column counts only when its state mask has it too.
inline bool HasColumnState(const ColumnItemX& column, UINT bit)
{
    return (column.col.mask & QCCCF_STATE) && (column.col.state & column.col.stateMask & bit);
}

// Stores state bits the way both libraries do: they are added, never removed.
template <class Record>
void AddState(Record& destination, const Record& source)
{
    destination.stateMask |= source.stateMask;
    destination.state |= source.state & destination.stateMask;
}

// Hands out the state bits inside both masks; none when the source has no state.
template <class Record>
void HandOutState(Record& destination, const Record& source, bool present)
{
    destination.stateMask &= present ? source.stateMask : 0;
    destination.state = source.state & destination.stateMask;
}

// The record inside a stored cell, for either character set.
template <class Char, class Stored>
auto& CellOf(Stored& stored)
{
    if constexpr (kIsWide<Char>)
        return stored.cellW;
    else
        return stored.cell;
}
