#include "cell_values.h"

#include "value_parsers.h"

#include <fennor/file_time.h>
#include <fennor/number_text.h>
#include <incpriv/assertion.h>
#include <incpriv/number_parsers.h>

namespace {

template <class Number>
int Order(Number first, Number second)
{
    return (first > second) - (first < second);
}

int TypeOf(const CellItemA& cell) { return cell.type & kCellTypeMask; }

} // namespace

int FormatCellValue(const CellItemA& cell, UINT timeFlags, std::span<char> buffer)
{
    const int size = buffer.size();
    buffer.front() = buffer.back() = 0;
    if (TypeOf(cell) == QCCIT_LONG) {
        ltostr(cell.lVal, buffer.data(), -size, 0);
    } else if (TypeOf(cell) == QCCIT_DOUBLE) {
        const int places = cell.nDecPlaces & DECPLACES_MASK;
        ZO_ASSERT(places == cell.nDecPlaces, "lpCell->cell.nDecPlaces == (lpCell->cell.nDecPlaces & DECPLACES_MASK)");
        dtostr(cell.dblVal, buffer.data(), -size, HIWORD(places), LOWORD(places));
    } else if (IsFileTimeType(TypeOf(cell))) {
        FileTimeStringA(&cell.ftVal, (cell.type & FTS_LAYOUTMASK) | timeFlags, buffer.data(), size - 1);
    } else {
        return -1;
    }
    return rt::Length(buffer.data());
}

int CompareCellValues(const CellItemA& first, const CellItemA& second)
{
    if (TypeOf(first) == QCCIT_LONG)
        return Order(first.lVal, second.lVal);
    if (TypeOf(first) == QCCIT_DOUBLE)
        return Order(first.dblVal, second.dblVal);
    if (IsFileTimeType(TypeOf(first)))
        return CompareFileTime(&first.ftVal, &second.ftVal);
    ZO_ASSERT(TypeOf(first) == _QCCIT_UNINITIALISED, "0");
    return 0;
}

int CellTypeFor(int dataType, LPCSTR unsupportedAssertion)
{
    constexpr struct {
        int dataType;
        int cellType;
        bool supported = true;
    } kTypes[] = {{0, QCCIT_STRING},
                  {QCCDT_STRING, QCCIT_STRING},
                  {QCCDT_LONG, QCCIT_LONG},
                  {QCCDT_DOUBLE, QCCIT_DOUBLE},
                  {QCCDT_TIME, QCCIT_TIME},
                  {QCCDT_DATE, QCCIT_DATE},
                  {QCCDT_DATETIME, QCCIT_DATETIME},
                  {QCCDT_TIMEDATE, QCCIT_TIMEDATE},
                  {QCCDT_DURATION, QCCIT_DURATION},
                  {-1, QCCIT_STRING, false},
                  {5, QCCIT_STRING, false},
                  {6, QCCIT_STRING, false}};

    for (const auto& row : kTypes) {
        if (row.dataType == dataType) {
            ZO_ASSERT(row.supported, unsupportedAssertion);
            return row.cellType;
        }
    }
    return _QCCIT_UNINITIALISED;
}

QString<char> EditedText(HWND edit)
{
    const int size = GetWindowTextLengthA(edit) + 1;
    QString<char> text{qs::CreateEmpty<char>(size)};
    if (text) {
        GetWindowTextA(edit, text, size);
        qs::Update(text);
    }
    return text;
}

bool TakeEditedText(CellItemA& cell, LPSTR text)
{
    const int type = TypeOf(cell);
    if (!*text && (type == _QCCIT_UNINITIALISED || type == QCCIT_OWNERDRAW))
        return false;

    if (!*text || !(IsValueType(type) || type == QCCIT_OWNERDRAW) || type == QCCIT_STRING) {
        cell.type = QCCIT_STRING;
        cell.pszVal = *text ? text : nullptr;
        cell.cchTextMax = rt::Length(text);
    } else if (type == QCCIT_LONG) {
        cell.lVal = Rt_strtol(text, nullptr, 0);
    } else if (type == QCCIT_DOUBLE) {
        cell.dblVal = ParseDouble(text);
    } else if (ZO_ASSERT(type != QCCIT_OWNERDRAW, "0")) {
        ParseFileTime(text, type, cell.ftVal);
    }
    return true;
}

bool HoldsValue(const CellItemA& cell, const FindInfo& search)
{
    if (cell.type != search.nType)
        return false;
    if (TypeOf(cell) == QCCIT_LONG)
        return cell.lVal == search.lVal;
    if (TypeOf(cell) == QCCIT_DOUBLE)
        return cell.dblVal == search.dblVal;
    return IsFileTimeType(TypeOf(cell)) && CompareFileTime(&cell.ftVal, &search.ftVal) == 0;
}

bool StartsAtItem(FindInfo& search, LPCSTR className)
{
    if ((search.flags & QCCFI_ITEM) && (search.flags & QCCFI_POSITION)) {
        Trace_PrintfA("%s: Invalid combination of QCCFI_ITEM and QCCFI_POSITION. QCCFI_POSITION is not used!\n",
                      className);
        search.flags &= ~QCCFI_POSITION;
    }
    return search.flags & QCCFI_ITEM;
}

int SearchDirection(UINT key, LPCSTR className)
{
    if (key == VK_PRIOR || key == VK_UP || key == VK_LEFT)
        return -1;
    if (key == VK_NEXT || key == VK_DOWN || key == VK_RIGHT)
        return 1;
    Trace_PrintfA("%s: Invalid vkDir value passed in FindInfo structure!\n", className);
    return 0;
}
