#include <brenvik/memory_tracking.h>

#include <incpriv/allocation.h>
#include <incpriv/locks.h>

namespace {

ZoMTHooks installed;
LONG volatile runningHooks;
DWORD trackingFlags;

// Holds the lock and the flags of one tracked call.
class [[nodiscard]] TrackedCall {
public:
    explicit TrackedCall(DWORD flags) : flags{flags}, previous{std::exchange(trackingFlags, flags)} {}
    ~TrackedCall()
    {
        if (!(flags & ZOMT_KEEP_FLAGS))
            trackingFlags = previous;
    }

private:
    const SyncLockScope lock{Section::MemoryTracking};
    const DWORD flags;
    const DWORD previous;
};

void CopyNamedSlots(ZoMTHooks& to, const ZoMTHooks& from, DWORD mask)
{
    for (int slot = 0; slot < ZOMT_SLOT_COUNT; ++slot) {
        if (mask & ZOMT_BIT(slot))
            to.slots[slot] = from.slots[slot];
    }
}

// NULL when the slot is switched off or empty.
ZoMTHook HookOf(int slot) { return installed.mask & ZOMT_BIT(slot) ? installed.slots[slot] : nullptr; }

// The hook's answer; 1 when there is none.
int CallHook(int slot, ZoMTEvent& event)
{
    const ZoMTHook hook = HookOf(slot);
    if (!hook)
        return 1;
    event.event = ZOMT_BIT(slot);
    event.thread = Thread_GetCurrentId();
    InterlockedIncrement(&runningHooks);
    const int answer = hook(&event);
    InterlockedDecrement(&runningHooks);
    return answer;
}

// What a dispatcher before an operation returns.
template <class T>
int Conclude(int answer, const ZoMTEvent& event, T supplied, T* result)
{
    if (answer != 0 || !event.handled)
        return answer;
    *result = supplied;
    return 1;
}

} // namespace

DWORD WINAPI ZoMT_GetFlags()
{
    const SyncLockScope lock{Section::MemoryTracking};
    return trackingFlags;
}

DWORD WINAPI ZoMT_SetFlags(DWORD flags)
{
    const SyncLockScope lock{Section::MemoryTracking};
    return std::exchange(trackingFlags, flags);
}

void* WINAPI ZoMT_Alloc(UINT size, DWORD flags)
{
    const TrackedCall call{flags};
    return ZO_ALLOC(size);
}

void* WINAPI ZoMT_Realloc(void* block, UINT size, DWORD flags)
{
    const TrackedCall call{flags};
    return ZO_REALLOC(block, size);
}

void WINAPI ZoMT_Free(void* block, DWORD flags)
{
    const TrackedCall call{flags};
    ZO_FREE(block);
}

void WINAPI ZoMT_GetHooks(ZoMTHooks* hooks)
{
    const SyncLockScope lock{Section::MemoryTracking};
    if (!ZO_ASSERT(hooks, "phooks"))
        return;
    if (hooks->mask == 0)
        *hooks = installed;
    else
        CopyNamedSlots(*hooks, installed, hooks->mask);
}

BOOL WINAPI ZoMT_SetHooks(const ZoMTHooks* hooks)
{
    const SyncLockScope lock{Section::MemoryTracking};
    if (!ZO_ASSERT(hooks, "phooks"))
        return FALSE;
    if (runningHooks != 0) {
        Trace_PrintfA("Cannot set the memory tracking hooks while a hook is running!\n");
        return FALSE;
    }
    CopyNamedSlots(installed, *hooks, hooks->mask);
    installed.mask = hooks->mask;
    return TRUE;
}

int WINAPI ZoMT_Reserved81(DWORD, DWORD)
{
    const SyncLockScope lock{Section::MemoryTracking};
    return 0;
}

int WINAPI ZoMT_Reserved82(DWORD reserved1, DWORD reserved2) { return ZoMT_Reserved81(reserved1, reserved2); }

int WINAPI ZoMT_CallPreAlloc(LPCSTR, UINT, void** result, UINT* size, DWORD)
{
    if (!HookOf(ZOMT_PRE_ALLOC))
        return 1;
    ZoMTEvent event{.size = *size};
    const int answer = CallHook(ZOMT_PRE_ALLOC, event);
    *size = event.size;
    return Conclude(answer, event, event.resultBlock, result) != 0;
}

void WINAPI ZoMT_CallPostAlloc(LPCSTR, UINT, void** result, UINT size, DWORD)
{
    if (!HookOf(ZOMT_POST_ALLOC))
        return;
    ZoMTEvent event{.size = size, .resultBlock = *result};
    CallHook(ZOMT_POST_ALLOC, event);
    *result = event.resultBlock;
}

int WINAPI ZoMT_CallPreRealloc(LPCSTR, UINT, void** block, void** result, UINT* size, DWORD)
{
    if (!HookOf(ZOMT_PRE_REALLOC))
        return 1;
    ZoMTEvent event{.size = *size, .block = *block};
    const int answer = CallHook(ZOMT_PRE_REALLOC, event);
    *size = event.size;
    *block = event.block;
    return Conclude(answer, event, event.resultBlock, result);
}

void WINAPI ZoMT_CallPostRealloc(LPCSTR, UINT, void* block, void** result, UINT size, DWORD)
{
    if (!HookOf(ZOMT_POST_REALLOC))
        return;
    ZoMTEvent event{.size = size, .block = block, .resultBlock = *result};
    CallHook(ZOMT_POST_REALLOC, event);
    *result = event.resultBlock;
}

int WINAPI ZoMT_CallPreFree(LPCSTR, UINT, void** block, DWORD)
{
    if (!HookOf(ZOMT_PRE_FREE))
        return 1;
    ZoMTEvent event{.block = *block};
    const int answer = CallHook(ZOMT_PRE_FREE, event);
    *block = event.block;
    return answer;
}

void WINAPI ZoMT_CallPostFree(LPCSTR, UINT, void* block, DWORD)
{
    ZoMTEvent event{.block = block};
    CallHook(ZOMT_POST_FREE, event);
}

int WINAPI ZoMT_CallPreGetSize(LPCSTR, UINT, void** block, UINT* result, DWORD)
{
    if (!HookOf(ZOMT_PRE_GETSIZE))
        return 1;
    ZoMTEvent event{.block = *block};
    const int answer = CallHook(ZOMT_PRE_GETSIZE, event);
    *block = event.block;
    return Conclude(answer, event, event.resultSize, result);
}

void WINAPI ZoMT_CallPostGetSize(LPCSTR, UINT, void* block, UINT* result, DWORD)
{
    if (!HookOf(ZOMT_POST_GETSIZE))
        return;
    ZoMTEvent event{.block = block, .resultSize = *result};
    CallHook(ZOMT_POST_GETSIZE, event);
    *result = event.resultSize;
}
