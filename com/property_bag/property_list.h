#pragma once

#include <com/core/loans.h>
#include <incpriv/com_ptr.h>

#include <span>

struct Property {
    BSTR name;
    VARIANT value;
};

inline void ClearValue(VARIANT& value) { VariantClear(&value); }

using LentValues = Loans<VARIANT, ClearValue>;

// A bag's properties in the order of their arrival. Its owner locks, and clears it before it ends.
//
// Clearing a value can run foreign code that comes back to the bag, so a property always leaves the list first. So can
// copying one: a copy reads a value lent out of the list, which stays whole until the copy returns.
class PropertyList {
public:
    PropertyList();

    // False when there was no memory for the first block.
    bool IsReady() const { return static_cast<bool>(block); }

    std::span<Property> All() const { return {static_cast<Property*>(block.Get()), count}; }
    Property* Find(LPCOLESTR name) const;

    // Takes the value over, unless memory is short.
    bool Append(LPCOLESTR name, OwnedVariant& value);
    void Remove(Property* property);
    void Clear();

    // LentValues::Loan loan{properties.Loans(), property->value};
    LentValues& Loans() { return loans; }

private:
    bool MakeRoom();

    LentValues loans;

    size_t count = 0;
    size_t capacity;
    GlobalBlock block;
};
