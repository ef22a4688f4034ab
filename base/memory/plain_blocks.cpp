// A plain block is the allocator's block less its first word, which holds the allocator's handle.
#include "allocator.h"
#include "library_allocators.h"

#include <brenvik/memory.h>
#include <incpriv/owner.h>
#include <incpriv/trace.h>

#include <climits>

namespace {

constexpr UINT kPrefixSize = sizeof(HATOR);

void ReleaseAtor(IAtor* allocator) { allocator->vtable->Release(allocator); }
using AtorReference = Owner<IAtor*, ReleaseAtor>;

AtorReference LookUp(HATOR handle)
{
    AtorReference allocator;
    AtorTable_Lookup(handle, allocator.Put());
    return allocator;
}

HATOR* PrefixOf(void* block) { return static_cast<HATOR*>(block) - 1; }

bool FitsWithPrefix(UINT size)
{
    if (size <= UINT_MAX - kPrefixSize)
        return true;
    SetLastError(ERROR_NOT_ENOUGH_MEMORY);
    return false;
}

} // namespace

HATOR WINAPI Mem_GetBlockAtor(const void* block) { return block ? static_cast<const HATOR*>(block)[-1] : nullptr; }

void* WINAPI Mem_AtorAlloc(HATOR handle, UINT size)
{
    const SyncLockScope lock{Section::Memory};
    ZO_ASSERT(handle, "hAtor");

    HATOR* prefix = nullptr;
    if (const AtorReference allocator = LookUp(handle); allocator && FitsWithPrefix(size))
        prefix = static_cast<HATOR*>(allocator->vtable->Alloc(allocator, size + kPrefixSize));
    if (!prefix) {
        Trace_Win32Error(GetLastError());
        return nullptr;
    }
    *prefix = handle;
    return prefix + 1;
}

void* WINAPI Mem_AtorRealloc(HATOR handle, void* block, UINT size)
{
    const SyncLockScope lock{Section::Memory};
    ZO_ASSERT(handle || block, "hAtor || hm");
    if (!block)
        return Mem_AtorAlloc(handle, size);

    const AtorReference allocator = LookUp(*PrefixOf(block));
    if (!ZO_ASSERT(allocator, "_IsValidAtor(hAtor)") || !FitsWithPrefix(size))
        return nullptr;
    auto* prefix = static_cast<HATOR*>(allocator->vtable->Realloc(allocator, PrefixOf(block), size + kPrefixSize));
    return prefix ? prefix + 1 : nullptr;
}

void WINAPI Mem_AtorFree(void* block)
{
    if (!block)
        return;
    const SyncLockScope lock{Section::Memory};
    if (const AtorReference allocator = LookUp(*PrefixOf(block)))
        allocator->vtable->Free(allocator, PrefixOf(block));
}

UINT WINAPI Mem_AtorGetSize(void* block)
{
    if (!block)
        return kNoSize;
    const SyncLockScope lock{Section::Memory};
    const AtorReference allocator = LookUp(*PrefixOf(block));
    const UINT size = allocator ? allocator->vtable->GetSize(allocator, PrefixOf(block)) : kNoSize;
    return size != kNoSize && size > kPrefixSize ? size - kPrefixSize : kNoSize;
}

void* WINAPI Mem_Alloc(UINT size) { return Mem_AtorAlloc(AtorForSize(size), size); }
void WINAPI Mem_Free(void* block) { Mem_AtorFree(block); }
UINT WINAPI Mem_GetSize(void* block) { return Mem_AtorGetSize(block); }

void* WINAPI Mem_Realloc(void* block, UINT size)
{
    return block ? Mem_AtorRealloc(nullptr, block, size) : Mem_Alloc(size);
}
