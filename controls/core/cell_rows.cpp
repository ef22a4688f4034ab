// The life of stored cells. Releasing a counted string is the same for both character sets, so every W function here
// is its A twin.
#include "cell.h"
#include "stored_text.h"

#include <incpriv/allocation.h>

namespace {

constexpr UINT kUnusedMaskBit = 0x8000;

void ReleaseText(LPSTR& text)
{
    if (stored::IsCallback(text))
        return;
    ZO_ASSERT(!text || !IsBadWritePtr(text, sizeof text), "!psz || !IsBadWritePtr(psz, sizeof(HQSTRING))");
    stored::Release(std::exchange(text, nullptr));
}

CellItemX* Pop(CellItemX*& freeList) { return std::exchange(freeList, freeList->next); }

} // namespace

int WINAPI Cells_Initialise() { return LibInitTable_Run(stored::kInitTable); }
void WINAPI Cells_Uninitialise() { LibInitTable_Undo(stored::kInitTable); }

CellItemX* WINAPI CellItem_AllocA(CellItemX** freeList, CellItemX* next, int item, int subItem)
{
    CellItemX* stored = freeList && *freeList ? Pop(*freeList) : ZO_ALLOC_ARRAY(CellItemX, 1);
    if (!stored)
        return nullptr;

    Mem_Zero(stored, sizeof *stored);
    stored->cell.nItem = item;
    stored->cell.nSubItem = subItem;
    stored->cell.type = _QCCIT_UNINITIALISED;
    stored->next = next;
    return stored;
}

void WINAPI CellItem_ExtendChainA(CellItemX** freeList, CellItemX* cell, int count)
{
    ZO_ASSERT(cell, "lpCell != NULL");
    for (; cell && count > 0; cell = cell->next, --count) {
        if (!cell->next)
            cell->next = CellItem_AllocA(freeList, nullptr, -1, cell->cell.nSubItem + 1);
    }
}

CellItemX* WINAPI CellItem_GetNthA(CellItemX* cell, int n)
{
    for (; cell && n != 0; --n)
        cell = cell->next;
    return cell;
}

void WINAPI CellItem_ClearA(HWND window, CellItemX* stored, int item, BOOL zero, CellReleaseProc release)
{
    if (!ZO_ASSERT(stored, "lpCell"))
        return;

    CellItemA& cell = stored->cell;
    if ((cell.mask & QCCIF_PARAM) && item >= 0 && release) {
        ZO_ASSERT(!(cell.mask & kUnusedMaskBit), "!(lpCell->cell.mask & 0x8000)");
        release(window, item, stored);
    }
    if ((cell.mask & QCCIF_TYPE) && (cell.type & QCCIT_STRING))
        ReleaseText(cell.pszVal);
    if (cell.mask & QCCIF_TOOLTIP)
        ReleaseText(cell.pszTooltip);
    if (zero) {
        Mem_Zero(&cell, sizeof cell);
        cell.nItem = -1;
    }
    cell.type = _QCCIT_UNINITIALISED;
}

void WINAPI CellItem_FreeA(HWND window, CellItemX* cell, CellReleaseProc release)
{
    if (!ZO_ASSERT(cell, "hmCell != NULL"))
        return;
    CellItem_ClearA(window, cell, -1, FALSE, release);
    ZO_ASSERT(!IsBadWritePtr(cell, CellItemX_SizeExternal), "!IsBadWritePtr(lpCell, CellItemX_SizeExternal)");
    ZO_FREE(cell);
}

void WINAPI CellItem_FreeChainA(HWND window, CellItemX** freeList, int item, CellItemX* first, CellReleaseProc release)
{
    ZO_ASSERT(first, "hmCell != NULL");
    while (first) {
        CellItemX* cell = Pop(first);
        CellItem_ClearA(window, cell, item, TRUE, release);
        if (freeList)
            cell->next = std::exchange(*freeList, cell);
        else
            CellItem_FreeA(window, cell, release);
    }
}

void WINAPI CellItem_EmptyFreeListA(HWND window, CellItemX** freeList, CellReleaseProc release)
{
    if (!ZO_ASSERT(freeList, "phmFree != NULL"))
        return;
    while (*freeList)
        CellItem_FreeA(window, Pop(*freeList), release);
}

CellItemX* WINAPI CellItem_AllocW(CellItemX** freeList, CellItemX* next, int item, int subItem)
{
    return CellItem_AllocA(freeList, next, item, subItem);
}

void WINAPI CellItem_ExtendChainW(CellItemX** freeList, CellItemX* cell, int count)
{
    CellItem_ExtendChainA(freeList, cell, count);
}

CellItemX* WINAPI CellItem_GetNthW(CellItemX* cell, int n) { return CellItem_GetNthA(cell, n); }

void WINAPI CellItem_ClearW(HWND window, CellItemX* cell, int item, BOOL zero, CellReleaseProc release)
{
    CellItem_ClearA(window, cell, item, zero, release);
}

void WINAPI CellItem_FreeW(HWND window, CellItemX* cell, CellReleaseProc release)
{
    CellItem_FreeA(window, cell, release);
}

void WINAPI CellItem_FreeChainW(HWND window, CellItemX** freeList, int item, CellItemX* first, CellReleaseProc release)
{
    CellItem_FreeChainA(window, freeList, item, first, release);
}

void WINAPI CellItem_EmptyFreeListW(HWND window, CellItemX** freeList, CellReleaseProc release)
{
    CellItem_EmptyFreeListA(window, freeList, release);
}
