// A simple vector of plain records. Their addresses hold until one is added or removed.
#pragma once

#include <brenvik/container.h>
#include <incpriv/owner.h>

#include <span>

template <class Item>
class ItemVector {
public:
    int Count() const { return SimpleContainer_GetItemCount(vector); }

    // NULL for an index out of range.
    Item* At(int index) const
    {
        return index >= 0 && index < Count() ? static_cast<Item*>(SimpleVector_GetItem(vector, index)) : nullptr;
    }

    std::span<Item> Items() const { return {At(0), static_cast<size_t>(Count())}; }

    // An index out of range appends. NULL when memory is short.
    Item* Insert(int index, const Item& item)
    {
        if (!vector)
            vector.Reset(SimpleVector_Create(nullptr, sizeof(Item), nullptr, nullptr, nullptr, nullptr, nullptr));
        void* const added = vector ? SimpleVector_InsertItems(vector, At(index), &item, 1) : SIMPCONT_ERROR;
        return added == SIMPCONT_ERROR ? nullptr : static_cast<Item*>(added);
    }

    Item* Append(const Item& item) { return Insert(Count(), item); }
    void Remove(const Item& item) { SimpleContainer_RemoveItems(vector, &item, 1); }
    void Clear() { vector.Reset(); }

private:
    Owner<HSIMPCONT, SimpleContainer_Destroy> vector;
};
