// What the functions on paths have in common.
#pragma once

#include <incpriv/chars.h>

#include <climits>

constexpr bool IsSeparator(int character) { return character == '\\' || character == '/'; }

template <class Char>
bool HasDrive(const Char* path)
{
    return path[0] && path[1] == ':';
}

// Where the last name starts: after the last separator, or at the start of a path that has none.
template <class Char>
Char* LastName(Char* path)
{
    Char* name = path;
    while (*path) {
        if (IsSeparator(*path++))
            name = path;
    }
    return name;
}

// For a size or a count.
inline constexpr int kUnbounded = INT_MAX;

// Builds a path in a buffer, dropping what does not fit. Only Finish writes a terminator, so the first text that is
// added may be the buffer's own.
template <class Char>
class PathWriter {
public:
    PathWriter(Char* buffer, int size) : buffer{buffer}, size{size} {}

    PathWriter& Add(Char character)
    {
        if (length + 1 < size)
            buffer[length++] = character;
        else
            cut = true;
        return *this;
    }

    // Adds at most `count` characters. NULL adds nothing.
    PathWriter& Add(const Char* text, int count = kUnbounded)
    {
        for (; text && *text && count > 0; --count)
            Add(*text++);
        return *this;
    }

    // An empty path stays empty.
    PathWriter& EndWithSeparator() { return length && !IsSeparator(buffer[length - 1]) ? Add('\\') : *this; }

    // Whether everything fitted.
    bool Finish()
    {
        buffer[length] = 0;
        return !cut;
    }

private:
    Char* buffer;
    int size;
    int length = 0;
    bool cut = false;
};
