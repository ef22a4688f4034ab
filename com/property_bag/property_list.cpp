/*
 * Holds the properties in one growing block, searched from front to back.
 */
#include "property_list.h"

#include <com/core/blocks.h>
#include <incpriv/chars.h>

namespace {

constexpr size_t kFirstCapacity = 16;

} // namespace

// The block's size uses `capacity`, which must therefore stay declared before `block`.
PropertyList::PropertyList() : capacity{kFirstCapacity}, block{GlobalAlloc(GMEM_FIXED, capacity * sizeof(Property))} {}

Property* PropertyList::Find(LPCOLESTR name) const
{
    for (Property& property : All()) {
        if (rt::Compare<OLECHAR>(property.name, name) == 0)
            return &property;
    }
    return nullptr;
}

bool PropertyList::MakeRoom()
{
    if (count < capacity)
        return true;
    // Grows by half, from 16 to 24 to 36. If memory is short, the old capacity stands.
    const size_t larger = capacity + capacity / 2;
    if (!Reallocate(block, larger * sizeof(Property)))
        return false;
    capacity = larger;
    return true;
}

bool PropertyList::Append(LPCOLESTR name, OwnedVariant& value)
{
    OwnedBstr ownName{SysAllocString(name)};
    if (!ownName || !MakeRoom())
        return false;
    // All() spans `count` entries, so the count must rise before back() is the new slot.
    ++count;
    All().back() = {ownName.Release(), value.Detach()};
    return true;
}

void PropertyList::Remove(Property* property)
{
    Property removed = *property;
    // Removing the second of four moves two entries down.
    Rt_memmove(property, property + 1, (&All().back() - property) * sizeof(Property));
    --count;
    SysFreeString(removed.name);
    loans.Free(removed.value);
}

void PropertyList::Clear()
{
    // The count is read afresh each time, as freeing a value may change the list.
    while (count)
        Remove(&All().back());
}
