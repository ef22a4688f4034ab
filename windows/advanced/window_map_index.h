// The positions of a window map's entries by their window handle, kept beside the map's table so that an entry is
// found without walking the table. A handle that the table holds more than once is known by its first position.
#pragma once

#include <incpriv/allocation.h>
#include <incpriv/cast.h>

#include <bit>
#include <span>

class HandleIndex {
public:
    HandleIndex() = default;
    HandleIndex(const HandleIndex&) = delete;
    HandleIndex& operator=(const HandleIndex&) = delete;

    // The first position of the handle, or -1.
    int Find(HWND window) const
    {
        const Slot* slot = SlotOf(window);
        return slot ? slot->position : -1;
    }

    // After the table appended an entry at `position`. False when there is no room: the index is of no use then.
    bool Add(HWND window, int position)
    {
        if (Slot* slot = SlotOf(window)) {
            ++slot->count;
            return true;
        }
        if (2 * (used + 1) > capacity && !Grow())
            return false;
        Place({window, position, 1});
        ++used;
        return true;
    }

    // After the table removed the entry of the handle at `position`, which moved the later entries down by one.
    // `nextOf` gives the table's next position of the handle after a position, for a handle held more than once. This
    // visits every slot, as the table's removal moves every later entry.
    template <class NextOf>
    void Remove(HWND window, int position, const NextOf& nextOf)
    {
        Slot* slot = SlotOf(window);
        if (!slot)
            return;
        const bool gone = --slot->count == 0;
        if (gone)
            Erase(slot);
        for (Slot& other : Slots()) {
            if (other.window && other.position > position)
                --other.position;
        }
        if (slot = SlotOf(window); !gone && slot->position == position)
            slot->position = nextOf(position - 1);
    }

private:
    struct Slot {
        HWND window; // NULL for a free slot
        int position;
        int count;
    };

    static constexpr UINT kFirstCapacity = 64;

    std::span<Slot> Slots() const { return {slots.Get(), capacity}; }

    UINT Home(HWND window) const
    {
        // Handles differ most in their low bits; the multiplication spreads them over the whole index.
        constexpr UINT kSpread = 0x9E3779B1;
        return (As<UINT>(window) * kSpread) >> (32 - std::countr_zero(capacity));
    }

    Slot* SlotOf(HWND window) const
    {
        if (!capacity || !window)
            return nullptr;
        for (UINT at = Home(window);; at = (at + 1) & (capacity - 1)) {
            Slot& slot = slots.Get()[at];
            if (slot.window == window)
                return &slot;
            if (!slot.window)
                return nullptr;
        }
    }

    void Place(const Slot& entry)
    {
        UINT at = Home(entry.window);
        while (slots.Get()[at].window)
            at = (at + 1) & (capacity - 1);
        slots.Get()[at] = entry;
    }

    // Moves back the slots that a free slot would cut off from their home.
    void Erase(Slot* slot)
    {
        const UINT mask = capacity - 1;
        UINT hole = static_cast<UINT>(slot - slots.Get());
        slots.Get()[hole] = {};
        --used;
        for (UINT at = (hole + 1) & mask; slots.Get()[at].window; at = (at + 1) & mask) {
            const UINT home = Home(slots.Get()[at].window);
            // The slot may move into the hole when its home does not lie cyclically between the hole and it.
            if (((at - home) & mask) >= ((at - hole) & mask)) {
                slots.Get()[hole] = slots.Get()[at];
                slots.Get()[at] = {};
                hole = at;
            }
        }
    }

    bool Grow()
    {
        const UINT larger = capacity ? 2 * capacity : kFirstCapacity;
        DebugBlock<Slot> grown{ZO_ALLOC_ARRAY(Slot, larger)};
        if (!grown)
            return false;
        for (UINT at = 0; at < larger; ++at)
            grown.Get()[at] = {};
        std::swap(slots, grown);
        const std::span<Slot> old{grown.Get(), capacity};
        capacity = larger;
        for (const Slot& slot : old) {
            if (slot.window)
                Place(slot);
        }
        return true;
    }

    DebugBlock<Slot> slots;
    UINT capacity = 0;
    UINT used = 0;
};
