/*
 * Gives each thread one buffer for narrow results and one for wide ones, allocated at the first
 * use and kept in thread storage under two keys. LongToString_Initialise brings up the libraries
 * it depends on before it counts a reference, and the first reference registers the keys; the last
 * one to go removes them. ResultBuffer needs a key, so without one it traces and returns null. A
 * later conversion of the same character type on the same thread gets the same buffer and
 * overwrites the earlier text.
 */
#include "result_buffers.h"

#include <brenvik/thread_storage.h>
#include <fennor/number_text.h>
#include <incpriv/allocation.h>
#include <incpriv/chars.h>
#include <incpriv/library.h>
#include <incpriv/locks.h>

namespace {

constexpr LibInitEntry kDependencies[] = {
    {Sync_Initialise, Sync_Uninitialise},
    {TssStore_Initialise, TssStore_Uninitialise},
    {Memory_Initialise, Memory_Uninitialise},
};

LONG references;
TssKey ansiKey;
TssKey wideKey;

TssKey RegisterKey() { return TssStore_Register(Mem_Free, Memory_Initialise, Memory_Uninitialise, FALSE); }

void UnregisterKey(TssKey& key)
{
    if (key)
        TssStore_Unregister(std::exchange(key, 0));
}

bool AddReference()
{
    const SyncLockScope lock{Section::ConversionBuffers};
    if (++references == 1) {
        ansiKey = RegisterKey();
        wideKey = RegisterKey();
    }
    return ansiKey && wideKey;
}

void RemoveReference()
{
    const SyncLockScope lock{Section::ConversionBuffers};
    if (--references == 0) {
        UnregisterKey(ansiKey);
        UnregisterKey(wideKey);
    }
}

void* GetOrAllocate(TssKey key, UINT size)
{
    if (void* buffer = TssStore_GetValue(key))
        return buffer;

    PlainBlock<void> buffer{Mem_Alloc(size)};
    if (!buffer)
        return nullptr;
    // Storing takes memory too, and does not tell when it fails.
    TssStore_SetValue(key, buffer, nullptr);
    // Reading the value back shows whether it was stored. Only then does the block let go of the
    // memory; otherwise it stays the block's to free.
    return TssStore_GetValue(key) ? buffer.Release() : nullptr;
}

} // namespace

int WINAPI LongToString_Initialise()
{
    if (LibInitTable_Run(kDependencies) < 0)
        return -1;
    if (AddReference())
        return 0;
    // AddReference has counted this call even though a key is missing, so the full undo is the
    // matching step.
    LongToString_Uninitialise();
    return -1;
}

void WINAPI LongToString_Uninitialise()
{
    RemoveReference();
    LibInitTable_Undo(kDependencies);
}

template <class Char>
Char* ResultBuffer(const Char* caller)
{
    constexpr UINT kBytes = kResultSize * sizeof(Char);
    const TssKey key = Pick<Char>(ansiKey, wideKey);
    void* buffer = key ? GetOrAllocate(key, kBytes) : nullptr;
    if (!buffer)
        ZO_AW(Char, Trace_Printf)(ZO_TEXT(Char, "Allocation failed (%d bytes) in %s()\n"), kBytes, caller);
    return static_cast<Char*>(buffer);
}

// The template's body stands only here, so both character types are instantiated for the callers
// elsewhere.
template char* ResultBuffer(const char*);
template WCHAR* ResultBuffer(const WCHAR*);
