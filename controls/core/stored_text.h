// The texts that stored cells and columns own: a counted string, or NULL, or the callback value.
#pragma once

#include <brenvik/memory.h>
#include <brenvik/qstring.h>
#include <incpriv/cast.h>
#include <incpriv/chars.h>
#include <incpriv/library.h>

namespace stored {

template <class Char>
Char* Callback()
{
    return As<Char*>(-1);
}

template <class Char>
bool IsCallback(const Char* text)
{
    return text == Callback<Char>();
}

template <class Char>
bool HasCharacters(const Char* text)
{
    return text && !IsCallback(text);
}

template <class Char>
int Length(const Char* text)
{
    return HasCharacters(text) ? ZO_AW(Char, QSTRING_GetLength)(text) : 0;
}

template <class Char>
void Release(Char* text)
{
    if (HasCharacters(text))
        ZO_AW(Char, QSTRING_Destroy)(text);
}

// Makes `text` a copy of the source, and returns its length. It stays as it was when memory is short.
template <class Char>
int Assign(Char*& text, const Char* source)
{
    if (HasCharacters(source)) {
        if (Char* copy = ZO_AW(Char, QSTRING_Recreate)(IsCallback(text) ? nullptr : text, source, 0))
            text = copy;
    } else {
        Release(text);
        text = const_cast<Char*>(source);
    }
    return Length(text);
}

// Copies what fits into a caller's buffer, which may be NULL, and returns the whole length.
template <class Char>
int HandOut(const Char* text, Char* buffer, int size)
{
    if (HasCharacters(buffer))
        rt::CopyTruncated(buffer, HasCharacters(text) ? text : ZO_TEXT(Char, ""), size);
    return Length(text);
}

// What the cell and the column library need brought up.
inline constexpr LibInitEntry kInitTable[] = {{QSTRING_Initialise, QSTRING_Uninitialise}};

} // namespace stored
