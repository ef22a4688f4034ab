#pragma once

#include <brenvik/runtime.h>
#include <com/core/blocks.h>
#include <incpriv/com_ptr.h>

#include <algorithm>

// The elements of a collection, in one block of task memory. `Policy` gives Copy(element) and Free(element).
//
// Freeing an element can run foreign code that comes back to the collection, so an element always leaves first.
template <class Policy>
class ElementArray {
public:
    using Element = typename Policy::Element;

    ULONG Count() const { return count; }
    const Element* Data() const { return block; }

    HRESULT Insert(ULONG index, const Element* items, ULONG added)
    {
        if (added == 0)
            return S_OK;
        if (!Reserve(ULONGLONG{count} + added))
            return E_OUTOFMEMORY;
        Element* place = block.Get() + index;
        Rt_memmove(place + added, place, (count - index) * sizeof(Element));
        std::transform(items, items + added, place, Policy::Copy);
        count += added;
        return S_OK;
    }

    // These two return the element that was there, for the caller to free.
    [[nodiscard]] Element Take(ULONG index)
    {
        Element* place = block.Get() + index;
        const Element taken = *place;
        Rt_memmove(place, place + 1, (--count - index) * sizeof(Element));
        return taken;
    }

    [[nodiscard]] Element Exchange(ULONG index, const Element& item)
    {
        return std::exchange(block.Get()[index], Policy::Copy(item));
    }

    // Frees every element, first to last, and the block.
    void Clear()
    {
        const TaskBlock<Element> old{block.Release()};
        capacity = 0;
        std::for_each_n(old.Get(), std::exchange(count, 0), Policy::Free);
    }

private:
    // Small blocks grow in steps of 16 slots, and large ones by half, so that adding one at a time stays linear.
    bool Reserve(ULONGLONG needed)
    {
        constexpr ULONG kStep = 16;

        if (needed <= capacity)
            return true;
        const ULONGLONG slots = std::max<ULONGLONG>((needed / kStep + 1) * kStep, capacity + capacity / 2);
        if (slots * sizeof(Element) > MAXDWORD)
            return false;
        if (!Reallocate(block, slots * sizeof(Element)))
            return false;
        capacity = slots;
        return true;
    }

    TaskBlock<Element> block;
    ULONG count = 0;
    ULONG capacity = 0;
};
