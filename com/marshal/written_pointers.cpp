// An open-addressed hash table in global memory: a look-up costs the same however many pointers are held. It is freed
// when the last pointer leaves it, so that it is there only while marshal data is.
#include "written_pointers.h"

#include <incpriv/locks.h>
#include <incpriv/owner.h>

#include <span>
#include <utility>

namespace {

struct Slot {
    UINT_PTR pointer; // 0 marks a free slot: NULL is never written
    ULONG copies;
};

constexpr ULONG kFirstCapacity = 16; // a power of 2, as every capacity is

class PointerTable {
public:
    bool Add(UINT_PTR pointer)
    {
        if (Slot* slot = Find(pointer)) {
            if (slot->copies == MAXDWORD)
                return false;
            ++slot->copies;
            return true;
        }
        // Kept at most half full, so that the runs that a look-up walks stay short.
        if ((used + 1) * 2 > capacity && !Grow())
            return false;
        *FreeSlotFor(pointer) = {pointer, 1};
        ++used;
        return true;
    }

    bool Take(UINT_PTR pointer)
    {
        Slot* slot = Find(pointer);
        if (!slot)
            return false;
        if (--slot->copies == 0)
            Remove(slot);
        return true;
    }

    void Clear()
    {
        GlobalFree(std::exchange(slots, nullptr));
        used = capacity = 0;
    }

private:
    Slot* Slots() const { return slots; }
    ULONG Home(UINT_PTR pointer) const { return static_cast<ULONG>((pointer >> 3) * 2654435761U) & (capacity - 1); }
    ULONG After(ULONG index) const { return (index + 1) & (capacity - 1); }

    Slot* Find(UINT_PTR pointer) const
    {
        if (!capacity || !pointer)
            return nullptr;
        for (ULONG i = Home(pointer);; i = After(i)) {
            Slot& slot = Slots()[i];
            if (slot.pointer == pointer)
                return &slot;
            if (!slot.pointer)
                return nullptr;
        }
    }

    Slot* FreeSlotFor(UINT_PTR pointer) const
    {
        ULONG i = Home(pointer);
        while (Slots()[i].pointer)
            i = After(i);
        return &Slots()[i];
    }

    bool Grow()
    {
        const ULONG larger = capacity ? capacity * 2 : kFirstCapacity;
        if (larger > MAXDWORD / sizeof(Slot))
            return false;
        auto* const fresh = static_cast<Slot*>(GlobalAlloc(GMEM_FIXED | GMEM_ZEROINIT, larger * sizeof(Slot)));
        if (!fresh)
            return false;
        const GlobalBlock old{std::exchange(slots, fresh)};
        const ULONG oldCapacity = std::exchange(capacity, larger);
        for (const Slot& slot : std::span{static_cast<const Slot*>(old.Get()), oldCapacity}) {
            if (slot.pointer)
                *FreeSlotFor(slot.pointer) = slot;
        }
        return true;
    }

    // Moves back each later slot of the run that would no longer be found past the gap.
    void Remove(Slot* removed)
    {
        ULONG gap = static_cast<ULONG>(removed - Slots());
        for (ULONG i = After(gap); Slots()[i].pointer; i = After(i)) {
            const ULONG home = Home(Slots()[i].pointer);
            const bool reachesGap = gap <= i ? home <= gap || home > i : home <= gap && home > i;
            if (reachesGap) {
                Slots()[gap] = Slots()[i];
                gap = i;
            }
        }
        Slots()[gap] = {};
        if (--used == 0)
            Clear();
    }

    // Freed by Clear, which the library's unloading calls: nothing else runs at its end.
    Slot* slots = nullptr;
    ULONG used = 0;
    ULONG capacity = 0;
};

constinit CRITICAL_SECTION section{};
constinit PointerTable table;

} // namespace

void WrittenPointers_Initialise() { InitializeCriticalSection(&section); }

void WrittenPointers_Uninitialise()
{
    // Data that was never used up holds its references for ever; only the table goes.
    table.Clear();
    DeleteCriticalSection(&section);
}

bool WrittenPointers_Add(IUnknown* pointer)
{
    const LockScope lock{&section};
    return pointer && table.Add(reinterpret_cast<UINT_PTR>(pointer));
}

bool WrittenPointers_Take(IUnknown* pointer)
{
    const LockScope lock{&section};
    return table.Take(reinterpret_cast<UINT_PTR>(pointer));
}
