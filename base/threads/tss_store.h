// The store of thread-specific values. Its callers hold Section::ThreadStorage.
//
// A callback may call the store again, which can move or remove entries and values. So no pointer to one is kept across
// a callback: they are looked up again by key and thread.
#pragma once

#include "buffer_array.h"

#include <brenvik/container.h>
#include <brenvik/thread_storage.h>

#include <span>

struct TssThreadValue {
    DWORD thread;
    void* value;
};

struct TssEntry {
    TssKey key;
    TssCloseFn close;
    TssUninitFn uninit;
    bool closeOnReplace;
    BufferArray<TssThreadValue> values; // one for each attached thread

    TssThreadValue* ValueOf(DWORD thread) const;
};

class TssStore {
public:
    // Open attaches the calling thread, and fails when memory runs out.
    bool Open();
    void Close();

    bool AttachThread();
    void DetachThread();

    TssKey Register(TssCloseFn close, TssInitFn init, TssUninitFn uninit, bool closeOnReplace);
    void Unregister(TssKey key);
    void SetValue(TssKey key, void* value, void** oldValue);
    void* GetValue(TssKey key) const;

private:
    // In the order of their keys.
    std::span<TssEntry> Entries() const;
    TssEntry* Find(TssKey key) const;
    TssKey KeyAfter(TssKey key) const;

    bool IsAttached(DWORD thread) const;
    void Forget(DWORD thread);

    bool CloseValuesOnce(TssKey key, DWORD thread);
    void CloseValues(TssKey key, DWORD thread);
    void Uninitialise(TssKey key);

    HSIMPCONT m_scEntries = nullptr;
    BufferArray<DWORD> threads; // ascending
    TssKey lastKey = 0;
};
