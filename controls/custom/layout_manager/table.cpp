#include "table.h"
#include "layout_manager.h"

#include <hoskel/trace.h>

#include <array>

namespace {

struct Slot {
    HWND parent;
    HWND layout; // NULL for a free slot
};

struct Table {
    CRITICAL_SECTION section;
    std::array<Slot, 10> slots;
    bool initialised;
};

Table table;

class [[nodiscard]] TableLock {
public:
    TableLock() { EnterCriticalSection(&table.section); }
    TableLock(const TableLock&) = delete;
    ~TableLock() { LeaveCriticalSection(&table.section); }
};

Slot* SlotOf(HWND layout)
{
    for (Slot& slot : table.slots) {
        if (slot.layout == layout)
            return &slot;
    }
    return nullptr;
}

} // namespace

namespace layout_table {

bool Initialise()
{
    if (table.initialised)
        return false;
    InitializeCriticalSection(&table.section);
    table.slots = {};
    table.initialised = true;
    return true;
}

bool Uninitialise()
{
    if (!table.initialised)
        return false;
    for (const Slot& slot : table.slots) {
        if (slot.layout)
            Trace_PrintfA("Process has detached with non-null layout control window: %08x!\n", slot.layout);
    }
    DeleteCriticalSection(&table.section);
    table.initialised = false;
    return true;
}

HWND Find(HWND parent)
{
    if (!table.initialised)
        return nullptr;
    const TableLock lock;
    for (const Slot& slot : table.slots) {
        if (slot.layout && slot.parent == parent)
            return slot.layout;
    }
    return nullptr;
}

bool Add(HWND parent, HWND layout)
{
    if (!table.initialised)
        return false;
    const TableLock lock;
    Slot* const free = SlotOf(nullptr);
    if (free)
        *free = {parent, layout};
    return free;
}

bool Remove(HWND layout)
{
    if (!table.initialised || !layout)
        return false;
    const TableLock lock;
    Slot* const slot = SlotOf(layout);
    if (slot)
        *slot = {};
    return slot;
}

} // namespace layout_table

void ZoLayoutManager_Uninitialise() { layout_table::Uninitialise(); }
