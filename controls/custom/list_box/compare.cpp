// The order of two rows by one column.
#include "list_box.h"

#include <controls/core/stored_text.h>

namespace {

struct Operand {
    const CellItemA& cell;
    int item;
    CellItemX* row;
};

// The parent may move the rows while it gives the first text: it is asked for the second where that row is then, and
// the order is that of the two texts that it gave. A row that has left the list meanwhile has no order.
int CompareAsTexts(const ListBoxCtrl& box, Operand first, Operand second)
{
    const RowWatch watch{box.rowIdentity};
    const CellText firstText = box.TextOf(first.item, first.cell);
    if (!watch && second.item >= 0) {
        second.item = box.rowIdentity.FindSerial(RowIdentity::SerialOf(second.row), second.item);
        if (second.item < 0)
            return 0;
    }
    const CellText secondText = box.TextOf(second.item, second.cell);
    if (const auto order = ComparePresence(firstText.length >= 0, secondText.length >= 0))
        return *order;
    return box.CompareTexts(firstText.Get(), secondText.Get());
}

int CompareStrings(const ListBoxCtrl& box, Operand first, Operand second)
{
    if (const auto order = ComparePresence(first.cell.pszVal, second.cell.pszVal))
        return *order;
    if (stored::IsCallback(first.cell.pszVal) || stored::IsCallback(second.cell.pszVal))
        return CompareAsTexts(box, first, second);
    return box.CompareTexts(first.cell.pszVal, second.cell.pszVal);
}

// A compare function may have the parent set the very texts that it compares, so it gets copies that outlive them.
class CellCopy {
public:
    explicit CellCopy(const CellItemA& cell) : cell{cell}
    {
        if (cell.type == QCCIT_STRING && stored::HasCharacters(cell.pszVal) && qs::Assign(text, cell.pszVal))
            this->cell.pszVal = text.Get();
    }
    CellCopy(const CellCopy&) = delete;
    CellCopy& operator=(const CellCopy&) = delete;

    CellItemA cell; // whose text is the copy's own

private:
    QString<char> text;
};

int CompareCopies(CellCompareProcA function, HWND window, const CellItemA& first, const CellItemA& second)
{
    const CellCopy firstCopy{first};
    const CellCopy secondCopy{second};
    return CallCompare(function, window, firstCopy.cell, secondCopy.cell);
}

bool HasType(const CellItemA& cell) { return (cell.mask & QCCIF_TYPE) || cell.type == _QCCIT_UNINITIALISED; }

int CompareCells(const ListBoxCtrl& box, const ColumnItemA& column, Operand first, Operand second, bool tellItems)
{
    ZO_ASSERT(HasType(first.cell), "pCell1->cell.mask & QCCIF_TYPE || pCell1->cell.type == _QCCIT_UNINITIALISED");
    ZO_ASSERT(HasType(second.cell), "pCell2->cell.mask & QCCIF_TYPE || pCell2->cell.type == _QCCIT_UNINITIALISED");

    if ((column.mask & QCCCF_COMPARE) && column.pfnCompare)
        return CompareCopies(column.pfnCompare, box.hwnd, first.cell, second.cell);
    if (first.cell.type == QCCIT_OWNERDRAW || second.cell.type == QCCIT_OWNERDRAW || box.ParentCompares()) {
        return box.CompareByParent(ODT_LISTBOX, tellItems ? first.item : 0, ParamOf(first.cell),
                                   tellItems ? second.item : 0, ParamOf(second.cell));
    }
    if (first.cell.type != second.cell.type)
        return CompareAsTexts(box, first, second);
    if (first.cell.type == QCCIT_STRING)
        return CompareStrings(box, first, second);
    return CompareCellValues(first.cell, second.cell);
}

} // namespace

int ListBoxCtrl::CompareTexts(LPCSTR first, LPCSTR second) const
{
    return bIgnoreCase ? lstrcmpiA(first, second) : lstrcmpA(first, second);
}

// Without `tellItems` a parent that compares gets the item numbers 0.
int ListBoxCtrl::CompareRows(int column, RowReference first, RowReference second, bool tellItems) const
{
    if (!ZO_ASSERT(IsColumn(column), "nCol<lpCtrl->nCols"))
        return 0;

    const int direction = pColumns[column].nSortDir;
    const CellItemX* firstCell = CellItem_GetNthA(first.row, column);
    const CellItemX* secondCell = CellItem_GetNthA(second.row, column);
    if (const auto order = ComparePresence(firstCell, secondCell))
        return InDirection(*order, direction);

    AssertValid(firstCell, "_CellItem_IsValid(pCell1,((Bool)(1)))");
    AssertValid(secondCell, "_CellItem_IsValid(pCell2,((Bool)(1)))");
    return InDirection(CompareCells(*this, pColumns[column].col, {firstCell->cell, first.item, first.row},
                                    {secondCell->cell, second.item, second.row}, tellItems),
                       direction);
}

int ListBoxCtrl::CompareRowsBy(CellCompareProcA function, int column, CellItemX* first, CellItemX* second) const
{
    const int direction = pColumns[column].nSortDir;
    const CellItemX* firstCell = CellItem_GetNthA(first, column);
    const CellItemX* secondCell = CellItem_GetNthA(second, column);
    const auto order = ComparePresence(firstCell, secondCell);
    return InDirection(order ? *order : CompareCopies(function, hwnd, firstCell->cell, secondCell->cell), direction);
}

// The system list box stops looking for a place at an answer of 0, which is the one answer that it can take once the
// list box is gone or the parent has changed its rows.
LRESULT ListBoxCtrl::OnCompareItem(const COMPAREITEMSTRUCT& pair) const
{
    const RowWatch watch{rowIdentity};
    const int order = CompareRows(ActiveColumn(), {RowFromData(pair.itemData1), As<int>(pair.itemID1)},
                                  {RowFromData(pair.itemData2), As<int>(pair.itemID2)}, true);
    return watch ? order : 0;
}
