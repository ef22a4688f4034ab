// Appends page identifiers to a list whose array is task memory. The list is rewritten after the
// last step that can fail, so an error leaves it as it was.
#define ZO_UNIT "QOPrpPgs"
#include <brenvik/runtime.h>
#include <dostal/objects.h>
#include <dostal/ole_string.h>
#include <incpriv/assertion.h>
#include <incpriv/cast.h>

HRESULT WINAPI AddPropPageIDs(CAUUID* pages, const GUID* ids, ULONG count)
{
    if (!pages || !ids)
        return E_POINTER;
    if (count == 0)
        return S_FALSE;
    ZO_ASSERT(!pages->pElems || CoTaskMemDidAlloc(pages->pElems) != 0, "CoTaskMemDidAlloc(pPgInfo->pElems) != 0");

    const ULONGLONG size = (ULONGLONG{pages->cElems} + count) * sizeof(GUID);
    // The sum is made in 64 bits and cannot wrap: 0x0FFFFFFF elements plus 1, at 16 bytes, is
    // 0x100000000, which is refused.
    if (size > MAXDWORD)
        return E_FAIL;

    // Identifiers that come from the list itself move with it.
    const UINT_PTR ownIndex = (As<UINT_PTR>(ids) - As<UINT_PTR>(pages->pElems)) / sizeof(GUID);
    auto* grown = static_cast<GUID*>(CoTaskMemRealloc(pages->pElems, size));
    if (!grown)
        return E_FAIL;
    // The index was taken before the array could move. Being unsigned, it wraps to a huge value
    // for `ids` below the array, so one comparison covers both ends.
    Rt_memmove(grown + pages->cElems, ownIndex < pages->cElems ? grown + ownIndex : ids, count * sizeof(GUID));
    *pages = {.cElems = pages->cElems + count, .pElems = grown};
    return S_OK;
}

HRESULT WINAPI AddPropPages(CAUUID* pages, const CAUUID* more)
{
    return more ? AddPropPageIDs(pages, more->pElems, more->cElems) : E_POINTER;
}
