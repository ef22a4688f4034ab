// The registry of live strings, which tells a string from any other pointer and finds the ones that were never
// released.
#pragma once

#include <brenvik/qstring.h>

#include <span>

class StringMap {
public:
    StringMap() = default;
    StringMap(const StringMap&) = delete;
    // Reports leaked strings, and does not free them.
    ~StringMap();

    // The slot that now holds the handle; NULL when memory runs out.
    HQSTRING* Add(HQSTRING handle);
    void Remove(HQSTRING handle, HQSTRING* slot);

    // Whether the handle stands in that slot, which may be any address, or for NULL in any slot.
    bool Holds(HQSTRING handle, const HQSTRING* slot) const;

private:
    static constexpr UINT kInlineSlots = 256;

    std::span<HQSTRING> Overflow() const { return {m_hmHeap, m_cHeap}; }
    HQSTRING* TakeInlineSlot();
    HQSTRING* TakeOverflowSlot();
    void ReleaseOverflowSlot(UINT index);
    bool Grow();

    HQSTRING slots[kInlineSlots] = {};
    UINT m_iFree = 0; // the lowest free inline slot
    HQSTRING* m_hmHeap = nullptr;
    UINT m_cHeap = 0;

    // The free overflow slots are those from `untouched` on, which nobody has taken since the array grew, and those
    // below it that were released since, kept as a heap with the lowest on top. So the lowest free slot is found
    // without a look at the taken ones. The heap has room for every overflow slot.
    UINT untouched = 0;
    UINT* released = nullptr;
    UINT releasedCount = 0;
};

// Adds (positive) or drops (negative) a reference on the one map, and returns it: NULL while the library is down.
StringMap* StringMap_Access(int change);
