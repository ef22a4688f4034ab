#include "cell.h"
#include "stored_text.h"

#include <incpriv/allocation.h>

#include <algorithm>

namespace {

// Calls visit(bit, member, value when absent) for the members that are copied as they are.
template <class Column, class Visit>
void ForPlainMembers(Visit visit)
{
    visit(QCCCF_FMT, &Column::fmt, -1);
    visit(QCCCF_WIDTH, &Column::cx, -1);
    visit(QCCCF_SUBITEM, &Column::nSubItem, -1);
    visit(QCCCF_IMAGE, &Column::image, QCCIV_NO_IMAGE);
    visit(QCCCF_DATA1, &Column::dwData1, 0);
    visit(QCCCF_DATA2, &Column::dwData2, CLR_INVALID);
    visit(QCCCF_DATA3, &Column::dwData3, CLR_INVALID);
    visit(QCCCF_DATATYPE, &Column::nDataType, -1);
    visit(QCCCF_COMPARE, &Column::pfnCompare, nullptr);
}

// Calls visit(bit, text member, size member).
template <class Column, class Visit>
void ForTexts(Visit visit)
{
    visit(QCCCF_TITLE, &Column::pszTitle, &Column::cchTitleMax);
    visit(QCCCF_MASK, &Column::pszMask, &Column::cchMaskMax);
}

template <class Column>
void Get(Column& destination, const Column& source, UINT mask)
{
    const UINT asked = mask & destination.mask;
    ForPlainMembers<Column>([&](UINT bit, auto member, auto absent) {
        if (asked & bit) {
            destination.*member = source.mask & bit ? source.*member : absent;
            destination.mask &= source.mask | ~bit;
        }
    });
    ForTexts<Column>([&](UINT bit, auto text, auto size) {
        if (asked & bit) {
            const bool present = source.mask & bit;
            const int length = stored::HandOut(present ? source.*text : nullptr, destination.*text, destination.*size);
            destination.*size = present ? std::max(destination.*size, length) : 0;
            destination.mask &= source.mask | ~bit;
        }
    });
    if (asked & QCCCF_STATE)
        HandOutState(destination, source, source.mask & QCCCF_STATE);
}

template <class Column>
void Set(Column& destination, const Column& source, UINT mask)
{
    const UINT selected = mask & source.mask;
    ForPlainMembers<Column>([&](UINT bit, auto member, auto) {
        if (selected & bit) {
            destination.*member = source.*member;
            destination.mask |= bit;
        }
    });
    ForTexts<Column>([&](UINT bit, auto text, auto size) {
        if (selected & bit) {
            if (!(destination.mask & bit))
                destination.*text = nullptr;
            destination.*size = stored::Assign(destination.*text, source.*text);
            destination.mask |= bit;
        }
    });
    if (selected & QCCCF_STATE) {
        AddState(destination, source);
        destination.mask |= QCCCF_STATE;
    }
}

template <class Column>
void Copy(Column ColumnItemX::*description, ColumnItemX& destination, const ColumnItemX& source, UINT mask,
          int operation, BOOL controlData)
{
    if (operation == COLUMNCOPY_GET)
        Get(destination.*description, source.*description, mask);
    else
        Set(destination.*description, source.*description, mask);
    if (controlData) {
        destination.nSortDir = source.nSortDir;
        destination.uDirColumn = source.uDirColumn;
    }
}

} // namespace

int WINAPI Columns_Initialise() { return LibInitTable_Run(stored::kInitTable); }
void WINAPI Columns_Uninitialise() { LibInitTable_Undo(stored::kInitTable); }

ColumnItemX* WINAPI ColumnArray_ReallocA(ColumnItemX* columns, UINT oldCount, UINT newCount, int width)
{
    columns = static_cast<ColumnItemX*>(ZO_REALLOC(columns, ArrayBytes<ColumnItemX>(newCount)));
    for (UINT i = oldCount; columns && i < newCount; ++i)
        columns[i] = {.col = {.mask = QCCCF_WIDTH, .cx = width}};
    return columns;
}

ColumnItemX* WINAPI ColumnArray_ReallocW(ColumnItemX* columns, UINT oldCount, UINT newCount, int width)
{
    return ColumnArray_ReallocA(columns, oldCount, newCount, width);
}

void WINAPI ColumnItem_CopyA(ColumnItemX* destination, const ColumnItemX* source, UINT mask, int operation,
                             BOOL controlData)
{
    Copy(&ColumnItemX::col, *destination, *source, mask, operation, controlData);
}

void WINAPI ColumnItem_CopyW(ColumnItemX* destination, const ColumnItemX* source, UINT mask, int operation,
                             BOOL controlData)
{
    Copy(&ColumnItemX::colW, *destination, *source, mask, operation, controlData);
}

void WINAPI ColumnItem_ClearA(ColumnItemX* column, BOOL reset)
{
    ForTexts<ColumnItemA>([&](UINT bit, auto text, auto) {
        if (column->col.mask & bit)
            stored::Release(column->col.*text);
    });
    if (reset)
        column->col = {.cx = -1, .image = QCCIV_NO_IMAGE};
}

// Releasing a counted string is the same for both character sets.
void WINAPI ColumnItem_ClearW(ColumnItemX* column, BOOL reset) { ColumnItem_ClearA(column, reset); }
