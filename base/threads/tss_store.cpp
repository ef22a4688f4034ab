#define ZO_UNIT "QLTssStr"
#include "tss_store.h"

#include <algorithm>

namespace {

constexpr TssKey kKeyStep = 4;
constexpr TssKey kEveryKey = 0;
constexpr DWORD kEveryThread = 0;

// A close function may store new values, which are closed in turn, but not for ever.
constexpr int kClosingPasses = 4;

void WINAPI DestroyEntry(void* entry, UINT) { static_cast<TssEntry*>(entry)->values.Free(); }

} // namespace

TssThreadValue* TssEntry::ValueOf(DWORD thread) const
{
    TssThreadValue* found = std::ranges::find(values, thread, &TssThreadValue::thread);
    return found != values.end() ? found : nullptr;
}

bool TssStore::Open()
{
    m_scEntries =
        SimpleVector_Create(Mem_GetStandardAtor(), sizeof(TssEntry), nullptr, DestroyEntry, nullptr, nullptr, nullptr);
    return m_scEntries && AttachThread();
}

void TssStore::Close()
{
    CloseValues(kEveryKey, kEveryThread);
    for (TssKey key = KeyAfter(0); key; key = KeyAfter(key))
        Uninitialise(key);
    threads.Free();
    SimpleContainer_Destroy(std::exchange(m_scEntries, nullptr));
}

std::span<TssEntry> TssStore::Entries() const
{
    const size_t count = SimpleContainer_GetItemCount(m_scEntries);
    return {count ? static_cast<TssEntry*>(SimpleVector_GetItem(m_scEntries, 0)) : nullptr, count};
}

TssEntry* TssStore::Find(TssKey key) const
{
    const auto entries = Entries();
    const auto found = std::ranges::find(entries, key, &TssEntry::key);
    return found != entries.end() ? &*found : nullptr;
}

// 0 after the last.
TssKey TssStore::KeyAfter(TssKey key) const
{
    const auto entries = Entries();
    const auto found = std::ranges::upper_bound(entries, key, {}, &TssEntry::key);
    return found != entries.end() ? found->key : 0;
}

bool TssStore::IsAttached(DWORD thread) const { return std::ranges::binary_search(threads, thread); }

bool TssStore::AttachThread()
{
    const DWORD thread = Thread_GetCurrentId();
    if (IsAttached(thread))
        return true;
    if (!threads.Insert(std::ranges::lower_bound(threads, thread), thread))
        return false;

    for (TssEntry& entry : Entries()) {
        ZO_ASSERT(!entry.ValueOf(thread), "(*b).thread != thread");
        if (!entry.values.Append({thread, nullptr})) {
            Forget(thread);
            return false;
        }
    }
    return true;
}

void TssStore::DetachThread()
{
    const DWORD thread = Thread_GetCurrentId();
    if (!IsAttached(thread))
        return Trace_PrintfA("Unrecognised thread (%08x) detaching\n", thread);
    CloseValues(kEveryKey, thread);
    Forget(thread);
}

void TssStore::Forget(DWORD thread)
{
    for (TssEntry& entry : Entries()) {
        if (TssThreadValue* value = entry.ValueOf(thread))
            entry.values.Remove(value);
    }
    if (IsAttached(thread))
        threads.Remove(std::ranges::lower_bound(threads, thread));
}

// Returns whether there was a value to close.
bool TssStore::CloseValuesOnce(TssKey key, DWORD thread)
{
    bool closed = false;
    for (int index = 0;; ++index) {
        const TssEntry* entry = Find(key);
        if (!entry || index >= std::ranges::ssize(entry->values))
            return closed;
        TssThreadValue& pair = entry->values.begin()[index];
        if (!pair.value || (thread != kEveryThread && pair.thread != thread))
            continue;

        Trace_PrintfA("Tss Store information: un-closed resource 0x%08x for thread id 0x%08x; closing now.\n",
                      pair.value, pair.thread);
        void* value = std::exchange(pair.value, nullptr);
        if (entry->close)
            entry->close(value);
        closed = true;
    }
}

void TssStore::CloseValues(TssKey onlyKey, DWORD thread)
{
    bool closed = true;
    for (int pass = 0; closed && pass < kClosingPasses; ++pass) {
        closed = false;
        for (TssKey key = KeyAfter(0); key; key = KeyAfter(key)) {
            if (onlyKey == kEveryKey || key == onlyKey)
                closed |= CloseValuesOnce(key, thread);
        }
    }
}

void TssStore::Uninitialise(TssKey key)
{
    TssEntry* entry = Find(key);
    if (entry && entry->uninit)
        std::exchange(entry->uninit, nullptr)();
}

TssKey TssStore::Register(TssCloseFn close, TssInitFn init, TssUninitFn uninit, bool closeOnReplace)
{
    TssEntry entry{lastKey += kKeyStep, close, uninit, closeOnReplace, {}};
    const auto addValue = [&](DWORD thread) { return entry.values.Append({thread, nullptr}); };
    if (!std::ranges::all_of(threads, addValue) ||
        SimpleContainer_IsEndOrError(m_scEntries, SimpleContainer_AppendItems(m_scEntries, &entry, 1))) {
        entry.values.Free();
        return 0;
    }
    if (init)
        init();
    return entry.key;
}

void TssStore::Unregister(TssKey key)
{
    if (!Find(key)) {
        Trace_PrintfA("Tss Store error: Entry (%08x) not recognised!\n", key);
        return ZO_FAIL("0");
    }
    CloseValues(key, kEveryThread);
    Uninitialise(key);
    if (const TssEntry* entry = Find(key))
        SimpleContainer_RemoveItems(m_scEntries, entry, 1);
}

void TssStore::SetValue(TssKey key, void* value, void** oldValue)
{
    const DWORD thread = Thread_GetCurrentId();
    ZO_ASSERT(AttachThread(), "index >= 0");
    const TssEntry* entry = Find(key);
    if (!ZO_ASSERT(entry, "!SimpleContainer_IsEndOrError(m_scEntries, pentry)"))
        return;
    TssThreadValue* pair = entry->ValueOf(thread);
    if (!pair || pair->value == value)
        return;

    void* old = std::exchange(pair->value, nullptr);
    if (oldValue) {
        *oldValue = old;
    } else if (old && entry->closeOnReplace && entry->close) {
        entry->close(old);
        entry = Find(key);
        pair = entry ? entry->ValueOf(thread) : nullptr;
    }
    if (pair)
        pair->value = value;
}

void* TssStore::GetValue(TssKey key) const
{
    const DWORD thread = Thread_GetCurrentId();
    if (!IsAttached(thread)) {
        Trace_PrintfA("Tss Store warning: Cannot get thread datum. Thread (%08x) not attached to store (%08x)!\n",
                      thread, key);
        ZO_FAIL("0");
        return nullptr;
    }
    const TssEntry* entry = Find(key);
    if (!ZO_ASSERT(entry, "!SimpleContainer_IsEndOrError(m_scEntries, pcentry)"))
        return nullptr;
    const TssThreadValue* pair = entry->ValueOf(thread);
    return ZO_ASSERT(pair, "0") ? pair->value : nullptr;
}
