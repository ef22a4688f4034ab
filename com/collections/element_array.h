#pragma once

#include <brenvik/runtime.h>
#include <com/core/blocks.h>
#include <com/core/loans.h>
#include <incpriv/allocation.h>
#include <incpriv/com_ptr.h>

#include <algorithm>

// The elements of a collection, in one block of task memory. `Policy` gives Copy(element) and Free(element).
//
// Copying or freeing an element can run foreign code (an AddRef, a Release, a record's copy) that comes back to the
// collection and changes it. So a copy on the way in is made before the block is touched, one on the way out from an
// element lent out of the block, which stays whole until the copy returns, whatever leaves the collection meanwhile;
// an element leaves the block before it is freed; what follows a copy finds its place again by index.
template <class Policy>
class ElementArray {
public:
    using Element = typename Policy::Element;

    // Stands for the end of the array at the time the elements are stored.
    static constexpr ULONG kAtEnd = MAXDWORD;

    ULONG Count() const { return count; }

    // E_INVALIDARG when what the copies ran has put the index beyond the end.
    HRESULT Insert(ULONG index, const Element* items, ULONG added)
    {
        if (added == 0)
            return S_OK;
        // Room first, so that a count beyond all memory copies nothing.
        if (!Reserve(ULONGLONG{count} + added))
            return E_OUTOFMEMORY;
        Copies copies{items, added};
        if (!copies.Made())
            return E_OUTOFMEMORY;
        if (index == kAtEnd)
            index = count;
        if (index > count)
            return E_INVALIDARG;
        if (!Reserve(ULONGLONG{count} + added))
            return E_OUTOFMEMORY;
        Element* place = block.Get() + index;
        Rt_memmove(place + added, place, (count - index) * sizeof(Element));
        copies.MoveTo(place);
        count += added;
        return S_OK;
    }

    // Gives the element that was there to the caller, to free once the collection is whole. E_INVALIDARG when what
    // the copy ran has put the index beyond the end.
    HRESULT Replace(ULONG index, const Element& item, Element& replaced)
    {
        Element copy = Policy::Copy(item);
        if (index >= count) {
            Policy::Free(copy);
            return E_INVALIDARG;
        }
        replaced = std::exchange(block.Get()[index], copy);
        return S_OK;
    }

    // Returns the element that was there, for the caller to give to Free.
    [[nodiscard]] Element Take(ULONG index)
    {
        Element* place = block.Get() + index;
        const Element taken = *place;
        Rt_memmove(place, place + 1, (--count - index) * sizeof(Element));
        return taken;
    }

    // A copy of the element, which the caller owns.
    Element CopyOf(ULONG index)
    {
        typename Lent::Loan loan{loans, block.Get()[index]};
        return Policy::Copy(loan.Value());
    }

    // Frees an element that has left the block, once no copy reads it any more.
    void Free(Element& element) { loans.Free(element); }

    // Copies the other array's elements into this empty one, which nobody else can reach yet. What the copies run may
    // shorten the other, whose elements past its new end are then not copied.
    bool CopyFrom(ElementArray& other)
    {
        const ULONG wanted = other.count;
        if (!Reserve(wanted))
            return false;
        for (; count < wanted && count < other.count; ++count)
            block.Get()[count] = other.CopyOf(count);
        return true;
    }

    // Frees every element, first to last, and the block.
    void Clear()
    {
        const TaskBlock<Element> old{block.Release()};
        capacity = 0;
        std::for_each_n(old.Get(), std::exchange(count, 0), [this](Element& element) { Free(element); });
    }

private:
    // Copies of a caller's items, made before the collection is touched. What has not been stored is freed when this
    // ends.
    class Copies {
    public:
        Copies(const Element* items, ULONG count)
            : copies{static_cast<Element*>(CoTaskMemAlloc(ArrayBytes<Element>(count)))}, count{copies ? count : 0}
        {
            std::transform(items, items + this->count, copies.Get(), Policy::Copy);
        }
        Copies(const Copies&) = delete;
        ~Copies() { std::for_each_n(copies.Get(), count, Policy::Free); }

        bool Made() const { return static_cast<bool>(copies); }

        void MoveTo(Element* place) { Rt_memcpy(place, copies.Get(), std::exchange(count, 0) * sizeof(Element)); }

    private:
        TaskBlock<Element> copies;
        ULONG count;
    };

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

    using Lent = Loans<Element, Policy::Free>;

    TaskBlock<Element> block;
    ULONG count = 0;
    ULONG capacity = 0;
    Lent loans;
};
