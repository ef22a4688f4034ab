// An A/W pair is one template over its character type and two one-line exports. This is what such a template needs.
#pragma once

#include <brenvik/runtime.h>

#include <type_traits>

template <class Char>
inline constexpr bool kIsWide = std::is_same_v<std::remove_cv_t<Char>, WCHAR>;

// The first or the second of two types, and of two values, by character set.
template <class Char, class Ansi, class Wide>
using ForChar = std::conditional_t<kIsWide<Char>, Wide, Ansi>;

template <class Char, class Ansi, class Wide>
constexpr auto Pick([[maybe_unused]] Ansi ansi, [[maybe_unused]] Wide wide)
{
    if constexpr (kIsWide<Char>)
        return wide;
    else
        return ansi;
}

// ZO_AW(Char, CreateFile)(...) calls CreateFileA or CreateFileW; it serves for constants such as LVM_GETITEM too.
#define ZO_AW(Char, name)      Pick<Char>(name##A, name##W)
#define ZO_AW_TYPE(Char, name) ForChar<Char, name##A, name##W>
#define ZO_TEXT(Char, literal) Pick<Char>(literal, L##literal)

// Room for all that wsprintf and wvsprintf write, which stop at 1024 characters. A buffer that is cleared first stays
// terminated however they cut.
inline constexpr int kWsprintfRoom = 1025;

// The string routines of <brenvik/runtime.h>, for either character set.
namespace rt {

template <class Char>
constexpr int Length(const Char* text)
{
    int length = 0;
    while (text[length])
        ++length;
    return length;
}

template <class Char>
constexpr int Length(const Char* text, int limit)
{
    int length = 0;
    while (length < limit && text[length])
        ++length;
    return length;
}

template <class Char>
constexpr int Compare(const Char* first, const Char* second)
{
    while (*first && *first == *second)
        ++first, ++second;
    return *first - *second;
}

template <class Char>
constexpr int Compare(const Char* first, const Char* second, int count)
{
    for (; count > 0; --count, ++first, ++second) {
        if (!*first || *first != *second)
            return *first - *second;
    }
    return 0;
}

template <class Char>
Char* Copy(Char* destination, const Char* source)
{
    for (Char* next = destination; (*next++ = *source++);) {
    }
    return destination;
}

// Fills all `count` characters: a short source is padded with terminators, a long one is left unterminated.
template <class Char>
Char* CopyPadded(Char* destination, const Char* source, UINT count)
{
    for (UINT i = 0; i < count; ++i)
        destination[i] = *source ? *source++ : 0;
    return destination;
}

// Copies what fits into a buffer of `size` characters, terminates it, and returns the length copied.
template <class Char>
int CopyTruncated(Char* destination, const Char* source, int size)
{
    int length = 0;
    for (; length + 1 < size && source[length]; ++length)
        destination[length] = source[length];
    if (size > 0)
        destination[length] = 0;
    return length;
}

template <class Char>
Char* Append(Char* destination, const Char* source)
{
    Copy(destination + Length(destination), source);
    return destination;
}

// Appends at most `count` characters, and a terminator.
template <class Char>
Char* Append(Char* destination, const Char* source, UINT count)
{
    Char* next = destination + Length(destination);
    for (; count && *source; --count)
        *next++ = *source++;
    *next = 0;
    return destination;
}

// The searches keep the constness of their text, and find the terminator when asked for it.
template <class Char>
constexpr Char* Find(Char* text, int character)
{
    for (; *text != static_cast<Char>(character); ++text) {
        if (!*text)
            return nullptr;
    }
    return text;
}

template <class Char>
constexpr Char* FindLast(Char* text, int character)
{
    Char* last = nullptr;
    do {
        if (*text == static_cast<Char>(character))
            last = text;
    } while (*text++);
    return last;
}

template <class Char>
constexpr Char* FindPart(Char* text, const std::remove_const_t<Char>* part)
{
    for (const int length = Length(part); Compare<std::remove_const_t<Char>>(text, part, length) != 0; ++text) {
        if (!*text)
            return nullptr;
    }
    return text;
}

// The first character that occurs in the set. This one never finds the terminator.
template <class Char>
constexpr Char* FindAny(Char* text, const std::remove_const_t<Char>* set)
{
    for (; *text; ++text) {
        if (Find(set, *text))
            return text;
    }
    return nullptr;
}

inline char ToLower(char character) { return static_cast<char>(Rt_tolower(static_cast<BYTE>(character))); }
inline char ToUpper(char character) { return static_cast<char>(Rt_toupper(static_cast<BYTE>(character))); }
inline WCHAR ToLower(WCHAR character) { return static_cast<WCHAR>(Rt_towlower(character)); }
inline WCHAR ToUpper(WCHAR character) { return static_cast<WCHAR>(Rt_towupper(character)); }

} // namespace rt

// Compares at most `count` characters without regard to case: -1, 0 or 1.
int Rt_wcsnicmp(LPCWSTR first, LPCWSTR second, int count);

inline bool Rt_isalpha(char character) { return IsCharAlphaA(character); }
inline bool Rt_iswalpha(WCHAR character) { return IsCharAlphaW(character); }
