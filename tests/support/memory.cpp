/*
 * Counts live blocks and handles, and makes chosen allocations fail. It patches the HeapAlloc and
 * HeapReAlloc imports of Brenvik.dll; the replacements call the real functions through this
 * module's own imports, so they do not call themselves. The countdown and the last heap are
 * globals, because the replacements get no context.
 */
#include "memory.h"

#include <incpriv/allocation.h>

namespace {

int successesLeft;

// Counts on below zero, so just one allocation fails: from 2, two succeed, the third fails and
// later ones succeed again.
bool NextAllocationFails() { return successesLeft-- == 0; }

void* WINAPI FailingHeapAlloc(HANDLE heap, DWORD flags, SIZE_T size)
{
    return NextAllocationFails() ? nullptr : HeapAlloc(heap, flags, size);
}

// A growth that is tried in place before a new block is taken counts as one allocation, which fails as a whole.
void* WINAPI FailingHeapReAlloc(HANDLE heap, DWORD flags, void* block, SIZE_T size)
{
    if (!(flags & HEAP_REALLOC_IN_PLACE_ONLY))
        return NextAllocationFails() ? nullptr : HeapReAlloc(heap, flags, block, size);
    // The countdown stays at 0 here, so the new block that the caller tries next is the allocation
    // that fails and brings it to -1.
    if (successesLeft == 0)
        return nullptr;
    void* resized = HeapReAlloc(heap, flags, block, size);
    // A failed attempt in place costs nothing, as the allocation that follows it is counted.
    successesLeft -= resized != nullptr;
    return resized;
}

HANDLE lastHeap;

void* WINAPI RecordingHeapAlloc(HANDLE heap, DWORD flags, SIZE_T size)
{
    return HeapAlloc(lastHeap = heap, flags, size);
}

HANDLE HeapOf(HATOR allocator)
{
    const ImportPatch patch{"Brenvik.dll", "HeapAlloc", RecordingHeapAlloc};
    // A one-byte block shows which heap the allocator uses, and is freed at once so that it is not
    // counted.
    Mem_Free(Mem_AtorAlloc(allocator, 1));
    return lastHeap;
}

} // namespace

int LiveBlocks()
{
    int count = 0;
    for (const HATOR allocator : {Mem_GetSmallAtor(), Mem_GetStandardAtor(), Mem_GetLargeAtor()}) {
        const HANDLE heap = HeapOf(allocator);
        // A zeroed entry starts the walk, and each call goes on from the entry before. Free ranges
        // and regions lack the busy flag.
        for (PROCESS_HEAP_ENTRY entry{}; HeapWalk(heap, &entry);)
            count += (entry.wFlags & PROCESS_HEAP_ENTRY_BUSY) != 0;
    }
    return count;
}

int LiveHandles()
{
    constexpr ULONG_PTR kHandleStep = 4, kHandleLimit = 0x10000;
    int count = 0;
    for (ULONG_PTR value = kHandleStep; value < kHandleLimit; value += kHandleStep) {
        DWORD flags;
        count += GetHandleInformation(reinterpret_cast<HANDLE>(value), &flags) != FALSE;
    }
    return count;
}

FailingAllocation::FailingAllocation(int successes)
    : alloc{"Brenvik.dll", "HeapAlloc", FailingHeapAlloc}, realloc{"Brenvik.dll", "HeapReAlloc", FailingHeapReAlloc}
{
    successesLeft = successes;
}

bool FailingAllocation::Struck() const { return successesLeft < 0; }

int EachAllocationFails(const std::function<void()>& work)
{
    constexpr int kMostAllocations = 5000;
    for (int successes = 0;; ++successes) {
        CAPTURE(successes);
        // Declared before the failure, so its final count runs once the patches are gone and its
        // own allocations can succeed.
        const LeakCheck leaks;
        const FailingAllocation failure{successes};
        work();
        // Work that allocates three times is struck with 0, 1 and 2 successes; with 3 the
        // countdown stops at 0 and 3 is returned.
        if (!failure.Struck())
            return successes;
        REQUIRE(successes < kMostAllocations);
    }
}

GuardedBlock::GuardedBlock(size_t size)
{
    constexpr size_t kPageSize = 4096;
    // Always leaves at least one accessible byte before the data: size 100 takes one page and
    // starts at 3996, size 4096 takes two and starts at 4096. Size 0 gives the address of the
    // inaccessible page.
    const size_t accessible = (size / kPageSize + 1) * kPageSize;
    pages = static_cast<BYTE*>(VirtualAlloc(nullptr, accessible + kPageSize, MEM_RESERVE, PAGE_NOACCESS));
    REQUIRE(VirtualAlloc(pages, accessible, MEM_COMMIT, PAGE_READWRITE));
    data = pages + accessible - size;
}
