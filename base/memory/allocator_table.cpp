#include <brenvik/allocator.h>

#include <incpriv/cast.h>
#include <incpriv/library.h>
#include <incpriv/locks.h>

#include <algorithm>
#include <utility>

namespace {

// Slot i has the handle kFirstHandle + 4 * i. The value is unlike a small number, a text or a fill pattern.
constexpr LONG kFirstHandle = 0x0A705000;
constexpr int kHandleShift = 2;

constexpr LibInitEntry kDependencies[] = {{Sync_Initialise, Sync_Uninitialise}};

IAtor* slots[32];
LONG references;

// NULL unless the handle names a slot that holds an allocator.
IAtor** OccupiedSlot(HATOR handle)
{
    const UINT index = (As<UINT>(handle) - kFirstHandle) >> kHandleShift;
    return index < std::size(slots) && slots[index] ? &slots[index] : nullptr;
}

void Vacate(IAtor*& slot)
{
    if (IAtor* allocator = std::exchange(slot, nullptr))
        allocator->vtable->Release(allocator);
}

} // namespace

int WINAPI AtorTable_Initialise()
{
    if (LibInitTable_Run(kDependencies) < 0)
        return -1;
    const SyncLockScope lock{Section::AllocatorTable};
    ++references;
    return 0;
}

void WINAPI AtorTable_Uninitialise()
{
    {
        const SyncLockScope lock{Section::AllocatorTable};
        if (--references == 0)
            std::ranges::for_each(slots, Vacate);
    }
    LibInitTable_Undo(kDependencies);
}

int WINAPI AtorTable_Register(IAtor* allocator, HATOR* handle, LPCSTR)
{
    if (!allocator || !handle)
        return -1;
    *handle = nullptr;

    const SyncLockScope lock{Section::AllocatorTable};
    IAtor** slot = std::ranges::find(slots, nullptr);
    if (slot == std::end(slots)) {
        Trace_PrintfA("AtorTable_Register failure: no more slots!\n");
        return -1;
    }
    *slot = allocator;
    *handle = As<HATOR>(kFirstHandle + ((slot - slots) << kHandleShift));
    allocator->vtable->AddRef(allocator);
    return 0;
}

int WINAPI AtorTable_Unregister(HATOR handle)
{
    const SyncLockScope lock{Section::AllocatorTable};
    IAtor** slot = OccupiedSlot(handle);
    if (!slot)
        return -1;
    Vacate(*slot);
    return 0;
}

int WINAPI AtorTable_Lookup(HATOR handle, IAtor** allocator)
{
    if (!handle || !allocator) {
        Trace_PrintfA("Failed to lookup allocator (hAtor: %08x)\n", handle);
        return -1;
    }
    *allocator = nullptr;

    const SyncLockScope lock{Section::AllocatorTable};
    IAtor** slot = OccupiedSlot(handle);
    if (!slot)
        return -1;
    *allocator = *slot;
    (*slot)->vtable->AddRef(*slot);
    return 0;
}

int WINAPI AtorTable_IsValid(HATOR handle, BYTE* flag, DWORD)
{
    if (!handle || !flag)
        return -1;
    *flag = 0;
    const SyncLockScope lock{Section::AllocatorTable};
    return OccupiedSlot(handle) ? 0 : -1;
}
