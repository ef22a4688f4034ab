// The memory library's life, and its four allocators. Separate heaps keep blocks of very different sizes apart.
#include "library_allocators.h"
#include "allocator.h"
#include "debug_blocks.h"

#include <base/sync/in_place.h>
#include <base/sync/safe_lock.h>
#include <brenvik/memory.h>
#include <incpriv/library.h>

namespace {

constexpr UINT kSmallestStandardBlock = 16;
constexpr UINT kSmallestLargeBlock = 512;

// Lives in static storage, so its deletion frees nothing.
class MemoryAtor final : public DebugHeapAtor {
public:
    static void operator delete(void*) {}
};

HATOR sg_hatorSml;
HATOR sg_hatorStd;
HATOR sg_hatorStr;
HATOR sg_hatorLrg;

constexpr struct {
    HATOR* handle;
    LPCSTR name;
} kAllocators[] = {
    {&sg_hatorSml, "Torvale Software Small Allocator"},
    {&sg_hatorStd, "Torvale Software Standard Allocator"},
    {&sg_hatorStr, "Torvale Software String Allocator"},
    {&sg_hatorLrg, "Torvale Software Large Allocator"},
};

constexpr LibInitEntry kDependencies[] = {
    {Sync_Initialise, Sync_Uninitialise},
    {AtorTable_Initialise, AtorTable_Uninitialise},
    {Atomic_InitialiseSafeLock, Atomic_UninitialiseSafeLock},
};

InPlace<MemoryAtor> storage[std::size(kAllocators)];
LONG s_cRefs;

// The table holds the only reference to each, so this destroys them.
void UnregisterAllocators(size_t count)
{
    for (const auto& allocator : std::span{kAllocators, count})
        AtorTable_Unregister(*allocator.handle);
}

bool RegisterAllocators()
{
    for (size_t i = 0; i < std::size(kAllocators); ++i) {
        MemoryAtor* allocator = storage[i].Construct();
        const int result = AtorTable_Register(allocator->Interface(), kAllocators[i].handle, kAllocators[i].name);
        allocator->Release();
        if (result < 0) {
            UnregisterAllocators(i);
            return false;
        }
    }
    return true;
}

int AddReference()
{
    const SyncLockScope lock{Section::Memory};
    ZO_ASSERT(s_cRefs >= 0, "s_cRefs >= 0");
    if (s_cRefs == 0 && !RegisterAllocators())
        return -1;
    return ++s_cRefs == 1;
}

} // namespace

int WINAPI Memory_Initialise()
{
    if (LibInitTable_Run(kDependencies) < 0)
        return -1;
    const int result = AddReference();
    if (result < 0)
        LibInitTable_Undo(kDependencies);
    return result;
}

void WINAPI Memory_Uninitialise()
{
    {
        const SyncLockScope lock{Section::Memory};
        if (--s_cRefs == 0) {
            Mem_ReportLeaks(TRUE);
            ForgetDebugBlocks();
            UnregisterAllocators(std::size(kAllocators));
        }
    }
    LibInitTable_Undo(kDependencies);
}

HATOR WINAPI Mem_GetSmallAtor()
{
    ZO_ASSERT(sg_hatorSml, "sg_hatorSml != NULL");
    return sg_hatorSml;
}

HATOR WINAPI Mem_GetStandardAtor()
{
    ZO_ASSERT(sg_hatorStd, "sg_hatorStd != NULL");
    return sg_hatorStd;
}

HATOR WINAPI Mem_GetLargeAtor()
{
    ZO_ASSERT(sg_hatorLrg, "sg_hatorLrg != NULL");
    return sg_hatorLrg;
}

HATOR GetStringAtor()
{
    ZO_ASSERT(sg_hatorStr, "sg_hatorStr != NULL");
    return sg_hatorStr;
}

HATOR AtorForSize(UINT size)
{
    if (size < kSmallestStandardBlock)
        return Mem_GetSmallAtor();
    return size < kSmallestLargeBlock ? Mem_GetStandardAtor() : Mem_GetLargeAtor();
}
