// A set of menus, so that a walk enters each menu once however the menus refer to one another: a menu may be made to
// hold one that holds it. Each menu carries a mark that a walk can raise while it is inside the menu.
#pragma once

#include <incpriv/allocation.h>

#include <utility>

class MenuSet {
public:
    MenuSet() = default;
    MenuSet(const MenuSet&) = delete;
    MenuSet& operator=(const MenuSet&) = delete;

    // False when the menu was in the set already, or there is no room for it.
    bool Add(HMENU menu)
    {
        const size_t before = count;
        return Locate(menu) && count > before;
    }

    // Raises the menu's mark, adding the menu first; false when its mark was up already or there is no room for it.
    bool Raise(HMENU menu)
    {
        Slot* slot = Locate(menu);
        return slot && !std::exchange(slot->marked, true);
    }

    void Lower(HMENU menu)
    {
        if (Slot* slot = Locate(menu))
            slot->marked = false;
    }

private:
    struct Slot {
        HMENU menu;
        bool marked;
    };

    static constexpr size_t kFirstCapacity = 16; // a power of two
    static constexpr UINT_PTR kSpread = 0x9E3779B1u;

    size_t Start(HMENU menu) const { return (reinterpret_cast<UINT_PTR>(menu) >> 2) * kSpread & (capacity - 1); }

    // The slot of the menu, or an empty one where it is to go, which then holds it; nullptr when there is no room.
    Slot* Locate(HMENU menu)
    {
        if (2 * (count + 1) > capacity && !Grow())
            return nullptr;
        Slot* slots = table.Get();
        size_t at = Start(menu);
        while (slots[at].menu && slots[at].menu != menu)
            at = (at + 1) & (capacity - 1);
        if (!slots[at].menu) {
            slots[at] = {menu, false};
            ++count;
        }
        return &slots[at];
    }

    bool Grow()
    {
        const size_t larger = capacity ? 2 * capacity : kFirstCapacity;
        DebugBlock<Slot> grown{ZO_ALLOC_ARRAY(Slot, larger)};
        if (!grown)
            return false;
        for (size_t at = 0; at < larger; ++at)
            grown.Get()[at] = {};
        const DebugBlock<Slot> old{table.Release()};
        table.Reset(grown.Release());
        const size_t oldCapacity = std::exchange(capacity, larger);
        count = 0;
        for (size_t at = 0; at < oldCapacity; ++at) {
            if (const Slot& slot = old.Get()[at]; slot.menu)
                *Locate(slot.menu) = slot;
        }
        return true;
    }

    DebugBlock<Slot> table;
    size_t capacity = 0;
    size_t count = 0;
};
