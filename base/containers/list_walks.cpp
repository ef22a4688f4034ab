#include "list_walks.h"

#include <brenvik/thread_storage.h>
#include <incpriv/locks.h>

#include <algorithm>

namespace {

struct WalkRecord {
    const void* list; // NULL once the list has gone
    ListNode* next;
    ListNode* end;
    const void* frame; // where the walk stands on its thread's stack
};

constexpr UINT kFirstCapacity = 4;

// The records of a thread's walks, the innermost last. It is the thread's for the thread's life, so that a walk takes
// no memory unless it is the thread's first or nests deeper than any before it.
struct WalkTable {
    UINT count;
    UINT capacity;
    WalkRecord* records; // `first` until the walks nest deeper
    WalkRecord first[kFirstCapacity];
};

constexpr LONG kNoSlot = static_cast<LONG>(TLS_OUT_OF_INDEXES);

// Taken by the first walk, and kept for the life of the process.
LONG volatile tableSlot = kNoSlot;
TssKey volatile tableKey;

DWORD Slot()
{
    if (tableSlot != kNoSlot)
        return tableSlot;
    const DWORD fresh = TlsAlloc();
    if (fresh == TLS_OUT_OF_INDEXES)
        return fresh;
    const LONG taken = InterlockedCompareExchange(&tableSlot, static_cast<LONG>(fresh), kNoSlot);
    if (taken == kNoSlot)
        return fresh;
    TlsFree(fresh);
    return taken;
}

WalkTable* ThreadTable()
{
    const LONG slot = tableSlot;
    return slot == kNoSlot ? nullptr : static_cast<WalkTable*>(TlsGetValue(slot));
}

// When its thread ends, or the store closes at the library's end.
void WINAPI FreeTable(void* value)
{
    auto* table = static_cast<WalkTable*>(value);
    if (ThreadTable() == table)
        TlsSetValue(tableSlot, nullptr);
    if (table->records != table->first)
        HeapFree(GetProcessHeap(), 0, table->records);
    HeapFree(GetProcessHeap(), 0, table);
}

// The key under which the thread-specific store frees each thread's table; 0 while the store is down.
TssKey TableKey()
{
    if (tableKey)
        return tableKey;
    const SyncLockScope lock{Section::ThreadStorage};
    if (!tableKey)
        tableKey = TssStore_Register(FreeTable, nullptr, nullptr, FALSE);
    return tableKey;
}

// A table that the store cannot hold stays with its thread, and goes only with the process.
WalkTable* NewTable(DWORD slot)
{
    auto* table = static_cast<WalkTable*>(HeapAlloc(GetProcessHeap(), 0, sizeof(WalkTable)));
    if (!table)
        return nullptr;
    table->count = 0;
    table->capacity = kFirstCapacity;
    table->records = table->first;
    TlsSetValue(slot, table);
    if (const TssKey key = TableKey())
        TssStore_SetValue(key, table, nullptr);
    return table;
}

bool Grow(WalkTable& table)
{
    const UINT capacity = 2 * table.capacity;
    const SIZE_T size = capacity * sizeof(WalkRecord);
    const bool inTable = table.records == table.first;
    void* block =
        inTable ? HeapAlloc(GetProcessHeap(), 0, size) : HeapReAlloc(GetProcessHeap(), 0, table.records, size);
    if (!block)
        return false;
    auto* records = static_cast<WalkRecord*>(block);
    if (inTable)
        std::copy_n(table.first, table.count, records);
    table.records = records;
    table.capacity = capacity;
    return true;
}

template <class Change>
void ChangeRecords(const void* list, Change change)
{
    WalkTable* table = ThreadTable();
    for (UINT i = 0; table && i < table->count; ++i) {
        if (table->records[i].list == list)
            change(table->records[i]);
    }
}

} // namespace

ListWalk::ListWalk(const void* list, ListNode* first, ListNode* end)
{
    const DWORD slot = Slot();
    if (slot == TLS_OUT_OF_INDEXES)
        return;
    auto* table = static_cast<WalkTable*>(TlsGetValue(slot));
    if (!table && !(table = NewTable(slot)))
        return;
    // A walk that this one runs inside stands higher on the stack, so a record at this height or below is left by a
    // walk that an exception skipped.
    while (table->count != 0 && table->records[table->count - 1].frame <= this)
        --table->count;
    if (table->count == table->capacity && !Grow(*table))
        return;
    index = table->count++;
    table->records[index] = {list, first, end, this};
}

// Records above this one's are of walks inside it that an exception skipped.
ListWalk::~ListWalk()
{
    if (index != kNoRecord)
        ThreadTable()->count = index;
}

ListNode* ListWalk::Step() const
{
    WalkRecord& record = ThreadTable()->records[index];
    ListNode* node = record.next;
    if (!record.list || !node || node == record.end)
        return nullptr;
    record.next = node->next;
    return node;
}

bool ListWalk::IsListGone() const { return !ThreadTable()->records[index].list; }

void ListWalk::Unlinking(const void* list, const ListNode* node)
{
    ChangeRecords(list, [node](WalkRecord& record) {
        if (record.next == node)
            record.next = node->next;
        if (record.end == node)
            record.end = node->next;
    });
}

void ListWalk::Destroying(const void* list)
{
    ChangeRecords(list, [](WalkRecord& record) { record.list = nullptr; });
}
