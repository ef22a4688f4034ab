// Elements that a copy reads outside their container, while what the copy runs (an AddRef, a record's copy) may come
// back and change the container.
//
//     Lent::Loan loan{loans, element};   // for as long as the copy reads loan.Value()
//     loans.Free(leaving);                // wherever the container lets an element go
//
// An element that leaves the container while it is lent is not freed there: the outermost loan that holds it takes it
// over and frees it when the copy has returned. A lent element is told by its bits, which no other element that owns
// memory or a reference can share with it while it lives; an element without either has nothing to free.
#pragma once

#include <brenvik/runtime.h>

#include <utility>

template <class Element, void (*FreeElement)(Element&)>
class Loans {
public:
    class [[nodiscard]] Loan {
    public:
        Loan(Loans& loans, const Element& element) : loans{loans}, value{element}, next{loans.latest}
        {
            loans.latest = this;
        }
        Loan(const Loan&) = delete;
        Loan& operator=(const Loan&) = delete;
        ~Loan()
        {
            loans.latest = next;
            if (owned)
                FreeElement(value);
        }

        Element& Value() { return value; }

    private:
        friend Loans;

        Loans& loans;
        Element value;
        Loan* next;
        bool owned = false;
    };

    Loans() = default;
    Loans(const Loans&) = delete;
    Loans& operator=(const Loans&) = delete;

    // Frees an element that has left the container, or leaves it to the loan that holds it.
    void Free(Element& element)
    {
        Loan* holder = nullptr;
        for (Loan* loan = latest; loan; loan = loan->next) {
            if (!loan->owned && Rt_memcmp(&loan->value, &element, sizeof(Element)) == 0)
                holder = loan;
        }
        if (holder)
            holder->owned = true;
        else
            FreeElement(element);
    }

private:
    Loan* latest = nullptr; // the innermost; nested loans end in the reverse order of their making
};
