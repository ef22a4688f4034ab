#include "cell.h"
#include "stored_text.h"

#include <incpriv/assertion.h>

namespace {

// Calls visit(bit, member, value when absent) for the members that are copied as they are.
template <class Cell, class Visit>
void ForPlainMembers(Visit visit)
{
    visit(QCCIF_PARAM, &Cell::lParam, 0);
    visit(QCCIF_IMAGE, &Cell::image, QCCIV_NO_IMAGE);
    visit(QCCIF_TEXTCLR, &Cell::clrText, CLR_INVALID);
    visit(QCCIF_BKCLR, &Cell::clrBk, CLR_INVALID);
    visit(QCCIF_READONLY, &Cell::bReadOnly, FALSE);
}

// Copies a value of any type but string.
template <class Cell>
void CopyValue(Cell& destination, const Cell& source, int decimalPlaces)
{
    if (source.type == QCCIT_LONG) {
        destination.lVal = source.lVal;
    } else if (source.type == QCCIT_DOUBLE) {
        destination.ftVal = source.ftVal; // as bytes: the processor would change a signalling NaN
        destination.nDecPlaces = decimalPlaces & DECPLACES_MASK;
    } else if (IsFileTimeType(source.type)) {
        destination.ftVal = source.ftVal;
    } else if (source.type == QCCIT_OWNERDRAW) {
        destination.pszVal = As<decltype(destination.pszVal)>(-1);
    } else if (source.type != _QCCIT_UNINITIALISED) {
        Trace_PrintfA("Bad type specified in cell %p!\n", &destination);
        ZO_FAIL("0");
    }
}

template <class Cell>
void StoreValue(Cell& destination, const Cell& source, UINT selected)
{
    const bool heldString = (destination.mask & QCCIF_TYPE) && destination.type == QCCIT_STRING;
    auto* text = heldString ? destination.pszVal : nullptr;

    destination.mask |= QCCIF_TYPE;
    destination.type = source.type;
    if (source.type == QCCIT_STRING) {
        destination.cchTextMax = stored::Assign(text, source.pszVal);
        destination.pszVal = text;
        return;
    }
    if (heldString) {
        stored::Release(text);
        destination.pszVal = nullptr;
    }
    CopyValue(destination, source, selected & QCCIF_DECPLACES ? source.nDecPlaces : DECPLACES_DEFAULT);
}

template <class Cell>
void Merge(Cell& destination, const Cell& source, UINT mask)
{
    const UINT selected = mask & source.mask;
    if (selected & QCCIF_STATE) {
        destination.mask |= QCCIF_STATE;
        AddState(destination, source);
    }
    ForPlainMembers<Cell>([&](UINT bit, auto member, auto) {
        if (selected & bit) {
            destination.mask |= bit;
            destination.*member = source.*member;
        }
    });

    if (source.mask & QCCIF_TYPE) {
        StoreValue(destination, source, selected);
    } else if (!(destination.mask & QCCIF_TYPE)) {
        destination.mask |= QCCIF_TYPE;
        destination.type = _QCCIT_UNINITIALISED;
    }

    if (source.mask & QCCIF_TOOLTIP) {
        if (!(destination.mask & QCCIF_TOOLTIP))
            destination.pszTooltip = nullptr;
        stored::Assign(destination.pszTooltip, source.pszTooltip);
        destination.mask |= QCCIF_TOOLTIP;
    }
}

template <class Cell>
void Replace(Cell& destination, const Cell& source, UINT mask)
{
    Mem_Zero(&destination, sizeof destination);
    destination.nItem = -1;
    ForPlainMembers<Cell>([&](UINT, auto member, auto absent) { destination.*member = absent; });
    Merge(destination, source, mask);
}

template <class Cell>
void HandOutText(Cell& destination, const Cell& source, bool characters)
{
    // Only the ANSI form takes the caller's pointer away when just the length was asked for.
    if (stored::IsCallback(source.pszVal))
        destination.pszVal = source.pszVal;
    else if (!characters && std::is_same_v<Cell, CellItemA>)
        destination.pszVal = nullptr;
    destination.cchTextMax =
        stored::HandOut(source.pszVal, characters ? destination.pszVal : nullptr, destination.cchTextMax);
}

template <class Cell>
void Get(Cell& destination, const Cell& source, UINT mask)
{
    const UINT asked = mask & destination.mask;
    if (asked & QCCIF_STATE)
        HandOutState(destination, source, source.mask & QCCIF_STATE);
    ForPlainMembers<Cell>([&](UINT bit, auto member, auto absent) {
        if (asked & bit) {
            destination.*member = source.mask & bit ? source.*member : absent;
            destination.mask &= source.mask | ~bit;
        }
    });

    if (asked & QCCIF_TYPE) {
        destination.mask &= source.mask | ~QCCIF_TYPE;
        destination.type = source.type;
        if (source.type == QCCIT_STRING)
            HandOutText(destination, source, asked & QCCIF_TEXT);
        else
            CopyValue(destination, source, source.nDecPlaces);
    }

    if (source.mask & ~destination.mask & QCCIF_TOOLTIP)
        destination.pszTooltip = nullptr;
}

template <class Char>
void Copy(CellItemX* destination, const CellItemX* source, UINT mask, int operation, BOOL stateFlags)
{
    ZO_ASSERT(destination, "pcellDest != NULL");
    ZO_ASSERT(source, "pcellSrc != NULL");
    if (!destination || !source)
        return;

    auto& to = CellOf<Char>(*destination);
    const auto& from = CellOf<Char>(*source);
    switch (operation) {
    case CELLCOPY_REPLACE: Replace(to, from, mask); break;
    case CELLCOPY_MERGE: Merge(to, from, mask); break;
    case CELLCOPY_GET: Get(to, from, mask); break;
    default: Trace_PrintfA("Bad copy operation specified in cell copy request!\n"); ZO_FAIL("0");
    }
    if (stateFlags)
        destination->_uStateFlags = source->_uStateFlags;
}

} // namespace

void WINAPI CellItem_CopyA(CellItemX* destination, const CellItemX* source, UINT mask, int operation, BOOL stateFlags)
{
    Copy<CHAR>(destination, source, mask, operation, stateFlags);
}

void WINAPI CellItem_CopyW(CellItemX* destination, const CellItemX* source, UINT mask, int operation, BOOL stateFlags)
{
    Copy<WCHAR>(destination, source, mask, operation, stateFlags);
}
