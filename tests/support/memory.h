// Leaks and shortages of Brenvik's memory.
#pragma once

#include "debug_output.h"
#include "import_patch.h"

#include <algorithm>
#include <functional>
#include <string_view>

// The blocks, plain and debug, that are live in the small, standard and large allocators.
int LiveBlocks();

// The kernel handles that the process holds. Wine's GetProcessHandleCount answers 0, so each possible value is tried.
int LiveHandles();

// Checks, when it ends, that as many blocks are live as when it began.
class LeakCheck {
public:
    ~LeakCheck() { CHECK(LiveBlocks() == before); }

private:
    int before = LiveBlocks();
};

// Lets `successes` of Brenvik's heap allocations and reallocations through, and fails the one after them.
class FailingAllocation {
public:
    explicit FailingAllocation(int successes = 0);

    // Whether the failure has happened.
    bool Struck() const;

private:
    ImportPatch alloc;
    ImportPatch realloc;
};

// Runs the work with the first heap allocation failing, then the second, and so on, until the work needs no more than
// are let through. Each run must give back every block that it took. Returns the allocations that the work makes.
int EachAllocationFails(const std::function<void()>& work);

// A block that ends at an inaccessible page, so that any access beyond it crashes.
class GuardedBlock {
public:
    explicit GuardedBlock(size_t size);
    GuardedBlock(const GuardedBlock&) = delete;
    ~GuardedBlock() { VirtualFree(pages, 0, MEM_RELEASE); }

    template <class T = BYTE>
    T* Data() const
    {
        return reinterpret_cast<T*>(data);
    }

private:
    BYTE* pages;
    BYTE* data;
};

// ASCII characters in the form `Char` that end at an inaccessible page, with no terminator after them.
template <class Char>
class CountedText {
public:
    explicit CountedText(std::string_view ascii) : block{ascii.size() * sizeof(Char)}, length{int(ascii.size())}
    {
        std::copy(ascii.begin(), ascii.end(), block.Data<Char>());
    }

    operator const Char*() const { return block.Data<Char>(); }
    int Length() const { return length; }

private:
    GuardedBlock block;
    int length;
};
