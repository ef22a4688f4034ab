#pragma once

#include <brenvik/hash.h>
#include <incpriv/allocation.h>
#include <incpriv/chars.h>

// Values remembered under paths or extensions, which are compared exactly. It takes no lock, and lives in static
// storage: its user clears it.
template <class Value, int kBucketCount>
class PathCache {
public:
    Value* Find(LPCWSTR key) const
    {
        const WORD hash = Hash_StringW(key, -1);
        for (Entry* entry = buckets[hash % kBucketCount]; entry; entry = entry->next) {
            if (entry->hash == hash && rt::Compare<WCHAR>(entry->key, key) == 0)
                return &entry->value;
        }
        return nullptr;
    }

    // The stored value, or NULL when memory is short.
    Value* Add(LPCWSTR key, Value value)
    {
        DebugBlock<WCHAR> copy{ZO_ALLOC_ARRAY(WCHAR, rt::Length(key) + 1)};
        if (!copy)
            return nullptr;
        rt::Copy<WCHAR>(copy, key);

        const WORD hash = Hash_StringW(key, -1);
        Entry*& head = buckets[hash % kBucketCount];
        Entry* entry = new Entry{hash, std::move(copy), std::move(value), head};
        if (!entry)
            return nullptr;
        head = entry;
        return &entry->value;
    }

    void Clear()
    {
        for (Entry*& head : buckets) {
            while (head)
                delete std::exchange(head, head->next);
        }
    }

private:
    struct Entry {
        WORD hash;
        DebugBlock<WCHAR> key;
        Value value;
        Entry* next;
    };

    Entry* buckets[kBucketCount] = {};
};
