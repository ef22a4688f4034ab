// A caller's buffer that shows what was written into it, and crashes at any write beyond it (or into it, once it is
// read-only).
#pragma once

#include <tests/support/memory.h>

#include <algorithm>
#include <string>

inline constexpr char kUntouched = '#';

// Filled with kUntouched, and ending at an inaccessible page.
template <class Char>
class Guarded {
public:
    explicit Guarded(int size) : size{size}, block{size * sizeof(Char)}
    {
        std::fill_n(Data(), size, static_cast<Char>(kUntouched));
    }

    Char* Data() const { return block.Data<Char>(); }

    // From now on any write into it crashes as well.
    void MakeReadOnly() const
    {
        DWORD before = 0;
        REQUIRE(VirtualProtect(Data(), size * sizeof(Char), PAGE_READONLY, &before));
    }

    // Every character, with the terminators shown as '|'.
    std::string Shown() const
    {
        std::string shown;
        for (int i = 0; i < size; ++i)
            shown += Data()[i] ? static_cast<char>(Data()[i]) : '|';
        return shown;
    }

private:
    int size;
    GuardedBlock block;
};

// What a buffer of `size` characters shows when `written` is all that was written into it.
inline std::string Showing(std::string written, int size)
{
    written.resize(size, kUntouched);
    return written;
}

// A text placed at the very end of a guarded block, so that reading past its terminator crashes.
template <class Char>
class GuardedText : public Guarded<Char> {
public:
    explicit GuardedText(const std::string& text) : Guarded<Char>(text.size() + 1)
    {
        *std::copy(text.begin(), text.end(), this->Data()) = 0;
    }

    operator const Char*() const { return this->Data(); }
};
