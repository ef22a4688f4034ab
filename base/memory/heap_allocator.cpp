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

// The bytes that a shrinking block gives up read as freed at once, and wait aside until the heap has taken them, so
// that a refusal can put them back.
class CutOff {
public:
    CutOff(BYTE* bytes, UINT size)
        : bytes{bytes}, size{size}, onHeap{size > sizeof(onStack) ? GlobalAlloc(GMEM_FIXED, size) : nullptr},
          saved{size > sizeof(onStack) ? static_cast<BYTE*>(onHeap.Get()) : onStack}
    {
        if (!saved)
            return;
        Mem_Copy(saved, bytes, size);
        FillFreed(bytes, size);
    }
    CutOff(const CutOff&) = delete;

    // Whether the bytes could be set aside.
    explicit operator bool() const { return saved != nullptr; }

    void PutBack() { Mem_Copy(bytes, saved, size); }

private:
    BYTE* bytes;
    UINT size;
    BYTE onStack[1024];
    GlobalBlock onHeap;
    BYTE* saved;
};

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

// The old place of a moved block reads as freed, and a block that cannot be resized stays as it was. A block that must
// move is moved here rather than by the heap, so that its contents need no copy set aside.
void* DebugHeapAtor::Resize(void* block, UINT size)
{
    const UINT oldSize = RawGetSize(block);
    if (oldSize == kNoSize)
        return nullptr;
    if (size == 0) {
        FillFreed(block, oldSize);
        return HeapAtor::RawRealloc(block, size);
    }

    const UINT kept = std::min(oldSize, size);
    CutOff cutOff{static_cast<BYTE*>(block) + kept, oldSize - kept};
    if (!cutOff)
        return nullptr;
    auto* resized = static_cast<BYTE*>(RawReallocInPlace(block, size));
    if (!resized && (resized = static_cast<BYTE*>(HeapAtor::RawAlloc(size)))) {
        Mem_Copy(resized, block, kept);
        FillFreed(block, kept);
        HeapAtor::RawFree(block);
    }
    if (!resized) {
        cutOff.PutBack();
        return nullptr;
    }
    if (size > oldSize)
        FillFresh(resized + oldSize, size - oldSize);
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
