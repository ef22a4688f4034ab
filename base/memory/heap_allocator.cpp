// The debug heap is the allocator's own, so the system need not serialise it: the allocator's lock is held around every
// call.
#include "allocator.h"

#include <brenvik/memory.h>
#include <incpriv/cast.h>
#include <incpriv/owner.h>

#include <algorithm>

namespace {

void FillFresh(void* block, UINT size) { Mem_SetPattern(block, FourCharacters("<Zo>"), size); }
void FillFreed(void* block, UINT size) { Mem_SetPattern(block, FourCharacters(">xx<"), size); }

} // namespace

DebugHeapAtor::~DebugHeapAtor()
{
    if (m_cAllocs <= 0 || !m_heap)
        return;

    HeapLock(m_heap);
    for (PROCESS_HEAP_ENTRY entry{}; HeapWalk(m_heap, &entry);) {
        if (entry.wFlags & PROCESS_HEAP_ENTRY_BUSY)
            Trace_PrintfA("Heap: Outstanding allocated block at %08x, size %d\n", entry.lpData, entry.cbData);
    }
    HeapUnlock(m_heap);
    ZO_FAIL("!\"Heap allocations outstanding\"");
}

void DebugHeapAtor::Destroy()
{
    ZO_ASSERT(m_cAllocs == 0, "heap_destroyed_with_outstanding_allocations");
    m_cAllocs = 0;
    HeapAtor::Destroy();
}

// NULL stands for the whole heap.
void DebugHeapAtor::Validate(const void* block)
{
    if (GetHeap())
        ZO_ASSERT(HeapValidate(m_heap, HEAP_NO_SERIALIZE, block), "::HeapValidate(GetHeap(), 0, NULL)");
}

void DebugHeapAtor::ValidateHeap()
{
    if constexpr (kFullChecks)
        Validate(nullptr);
}

void* DebugHeapAtor::RawAlloc(UINT size)
{
    ValidateHeap();
    void* block = HeapAtor::RawAlloc(size);
    if (block)
        FillFresh(block, size);
    ValidateHeap();
    return block;
}

void* DebugHeapAtor::RawRealloc(void* block, UINT size)
{
    if (!block)
        return RawAlloc(size);

    Validate(kFullChecks ? nullptr : block);
    void* resized = Resize(block, size);
    ValidateHeap();
    return resized;
}

// The contents wait in a copy, so that the old place reads as freed when the block moves.
void* DebugHeapAtor::Resize(void* block, UINT size)
{
    const UINT oldSize = RawGetSize(block);
    if (oldSize == kNoSize)
        return nullptr;

    BYTE onStack[1024];
    const bool fitsOnStack = oldSize < sizeof(onStack);
    const GlobalBlock onHeap{fitsOnStack ? nullptr : GlobalAlloc(GMEM_FIXED, oldSize + 1)};
    void* saved = fitsOnStack ? onStack : onHeap.Get();
    if (!saved)
        return nullptr;
    Mem_Copy(saved, block, oldSize);
    FillFreed(block, oldSize);

    auto* resized = static_cast<BYTE*>(HeapAtor::RawRealloc(block, size));
    if (resized) {
        Mem_Copy(resized, saved, std::min(oldSize, size));
        if (size > oldSize)
            FillFresh(resized + oldSize, size - oldSize);
    } else if (size != 0) {
        Mem_Copy(block, saved, oldSize);
    }
    return resized;
}

void DebugHeapAtor::RawFree(void* block)
{
    const bool hasBlock = ZO_ASSERT(!block || m_heap, "!pvMem || NULL != m_heap") && block;
    ValidateHeap();
    if (hasBlock) {
        if (const UINT size = RawGetSize(block); size != kNoSize)
            FillFreed(block, size);
        Validate(block);
        HeapAtor::RawFree(block);
    }
    ValidateHeap();
}
