#include "cell.h"
#include "stored_text.h"

#include <brenvik/diagnostics.h>

namespace {

template <class... Arguments>
bool Refuse(LPCSTR format, Arguments... arguments)
{
    Trace_PrintfA(format, arguments...);
    return false;
}

bool IsCellColour(COLORREF colour)
{
    return colour >> 24 == 0 || colour == CLR_INVALID || colour == QCCIV_CALLBACK_CLR;
}

bool MembersAreValid(const CellItemA& cell)
{
    constexpr char kBadColour[] =
        "Invalid cell: (%s (%08X) & 0xFF000000) and neither CLR_INVALID nor QCCIV_CALLBACK_CLR\n";

    if (cell.nItem < -1)
        return Refuse("Invalid cell: nItem (%d) is < -1!\n", cell.nItem);
    if (cell.nSubItem < 0)
        return Refuse("Invalid cell: nSubItem (%d) is < 0!\n", cell.nSubItem);
    if ((cell.mask & QCCIF_STATE) && (cell.state & ~cell.stateMask))
        return Refuse("Invalid cell: (state (%08X) & ~stateMask (%08X))!\n", cell.state, cell.stateMask);
    if ((cell.mask & QCCIF_IMAGE) && cell.image < QCCIV_NO_IMAGE)
        return Refuse("Invalid cell: image (%d) is < -2!\n", cell.image);
    if ((cell.mask & QCCIF_TEXTCLR) && !IsCellColour(cell.clrText))
        return Refuse(kBadColour, "clrText", cell.clrText);
    if ((cell.mask & QCCIF_BKCLR) && !IsCellColour(cell.clrBk))
        return Refuse(kBadColour, "clrBk", cell.clrBk);
    if ((cell.mask & QCCIF_READONLY) && cell.bReadOnly != TRUE && cell.bReadOnly != FALSE)
        return Refuse("Invalid cell: bReadOnly (%d) neither true nor false\n", cell.bReadOnly);
    return true;
}

bool ValueIsValid(const CellItemA& cell)
{
    const int type = cell.type & kCellTypeMask;
    if (type == QCCIT_DOUBLE && (cell.nDecPlaces & ~DECPLACES_MASK))
        return Refuse("Invalid cell: type == QCCIT_DOUBLE, and nDecPlaces (%d) & ~DECPLACES_MASK\n", cell.nDecPlaces);
    if (type == QCCIT_OWNERDRAW && !stored::IsCallback(cell.pszVal))
        return Refuse("Invalid cell: type == QCCIT_OWNERDRAW, and pszVal (%08x) != %08x\n", cell.pszVal, -1);
    if (!IsValueType(type) && type != QCCIT_OWNERDRAW && type != _QCCIT_UNINITIALISED)
        return Refuse("Invalid cell: type (%d) unknown\n", cell.type);
    return true;
}

} // namespace

BOOL WINAPI _CellItem_IsValid(const void* record, BOOL allowNull, DWORD)
{
    if (!record)
        return allowNull || Refuse("Invalid cell: Pointer is null!\n");
    if (IsBadReadPtr(record, CellItemX_SizeExternal))
        return Refuse("Invalid cell: Pointer (%p) fails IsBadReadPtr!\n", record);

    const auto& cell = *static_cast<const CellItemA*>(record);
    return MembersAreValid(cell) && ValueIsValid(cell);
}
