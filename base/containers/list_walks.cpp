#include "list_walks.h"

#include <cstddef>

namespace {

struct WalkRecord {
    const void* list; // NULL once the list has gone
    ListNode* next;
    ListNode* end;
    const void* frame; // where the walk stands on its thread's stack
};

// The records of a thread's walks, the innermost last.
struct WalkTable {
    UINT count;
    UINT capacity;
    WalkRecord records[1];
};

constexpr UINT kFirstCapacity = 4;
constexpr LONG kNoSlot = static_cast<LONG>(TLS_OUT_OF_INDEXES);

// Taken by the first walk, and kept for the life of the process.
LONG volatile tableSlot = kNoSlot;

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

WalkTable* Grown(WalkTable* table, UINT capacity)
{
    const SIZE_T size = offsetof(WalkTable, records) + capacity * sizeof(WalkRecord);
    void* block = table ? HeapReAlloc(GetProcessHeap(), 0, table, size) : HeapAlloc(GetProcessHeap(), 0, size);
    if (!block)
        return nullptr;
    auto* grown = static_cast<WalkTable*>(block);
    if (!table)
        grown->count = 0;
    grown->capacity = capacity;
    return grown;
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
    // A walk that this one runs inside stands higher on the stack, so a record at this height or below is left by a
    // walk that an exception skipped.
    while (table && table->count != 0 && table->records[table->count - 1].frame <= this)
        --table->count;
    if (!table || table->count == table->capacity) {
        WalkTable* grown = Grown(table, table ? 2 * table->capacity : kFirstCapacity);
        if (!grown)
            return;
        TlsSetValue(slot, table = grown);
    }
    index = table->count++;
    table->records[index] = {list, first, end, this};
}

ListWalk::~ListWalk()
{
    if (index == kNoRecord)
        return;
    WalkTable* table = ThreadTable();
    // Records above this one's are of walks inside it that an exception skipped.
    table->count = index;
    if (index != 0)
        return;
    HeapFree(GetProcessHeap(), 0, table);
    TlsSetValue(tableSlot, nullptr);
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
