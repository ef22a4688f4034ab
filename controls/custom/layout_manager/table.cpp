#include "table.h"
#include "layout_manager.h"

#include <hoskel/trace.h>

#include <array>

namespace {

constexpr int kParentSlots = 10;

struct Slot {
    HWND parent = nullptr;
    HWND layout = nullptr; // NULL while the slot only passes the parent's messages on, or is free
    ::Subclass subclass;
    bool installed = false;

    bool Free() const { return !layout && !installed; }
};

struct Table {
    CRITICAL_SECTION section;
    std::array<Slot, kParentSlots> slots;
    bool initialised;
};

Table table;

class [[nodiscard]] TableLock {
public:
    TableLock() { EnterCriticalSection(&table.section); }
    TableLock(const TableLock&) = delete;
    ~TableLock() { LeaveCriticalSection(&table.section); }
};

template <class Test>
Slot* FindSlot(Test test)
{
    for (Slot& slot : table.slots) {
        if (test(slot))
            return &slot;
    }
    return nullptr;
}

Slot* SlotOfLayout(HWND layout)
{
    return FindSlot([=](const Slot& slot) { return layout && slot.layout == layout; });
}

Slot* SlotOfParent(HWND parent)
{
    return FindSlot([=](const Slot& slot) { return !slot.Free() && slot.parent == parent; });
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
    const Slot* slot = SlotOfParent(parent);
    return slot ? slot->layout : nullptr;
}

bool Add(HWND parent, HWND layout)
{
    if (!table.initialised)
        return false;
    const TableLock lock;
    Slot* slot = SlotOfParent(parent);
    if (!slot)
        slot = FindSlot([](const Slot& candidate) { return candidate.Free(); });
    if (!slot || slot->layout)
        return false;
    slot->parent = parent;
    slot->layout = layout;
    return true;
}

bool Subclass(HWND layout, WNDPROC procedure)
{
    if (!table.initialised)
        return false;
    const TableLock lock;
    Slot* const slot = SlotOfLayout(layout);
    if (slot && !slot->installed)
        slot->installed = slot->subclass.Install(slot->parent, procedure);
    return slot && slot->installed;
}

std::optional<::Subclass> Base(HWND parent)
{
    if (!table.initialised)
        return std::nullopt;
    const TableLock lock;
    const Slot* slot = SlotOfParent(parent);
    if (!slot || !slot->installed)
        return std::nullopt;
    return slot->subclass;
}

void Remove(HWND layout)
{
    if (!table.initialised)
        return;
    const TableLock lock;
    Slot* const slot = SlotOfLayout(layout);
    if (!slot)
        return;
    if (slot->installed && !slot->subclass.Outermost()) {
        slot->layout = nullptr;
        return;
    }
    if (slot->installed)
        slot->subclass.Remove();
    *slot = {};
}

void Forget(HWND parent)
{
    if (!table.initialised)
        return;
    const TableLock lock;
    if (Slot* const slot = SlotOfParent(parent))
        *slot = {};
}

} // namespace layout_table

void ZoLayoutManager_Uninitialise() { layout_table::Uninitialise(); }
