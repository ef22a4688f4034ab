#pragma once

#include <brenvik/memory.h>
#include <incpriv/qstring.h>
#include <tests/support/memory.h>

// A text of either width, written and compared as ANSI.
template <class Char>
struct Text : std::basic_string<Char> {
    Text(std::string_view text) : std::basic_string<Char>(text.begin(), text.end()) {}
    operator const Char*() const { return this->c_str(); }
};

template <class Char>
QString<Char> Make(std::string_view text, int room = 0)
{
    return QString<Char>{qs::Create<Char>(Text<Char>{text}, room)};
}

// The characters of a live string, whose recorded length must be right.
template <class Char>
std::string Read(const Char* string)
{
    REQUIRE(string);
    CHECK(qs::Length(string) == rt::Length(string));
    return {string, string + rt::Length(string)};
}

template <class Char>
std::string Read(const QString<Char>& string)
{
    return Read(string.Get());
}

// The header's fields, by their distance in words from the characters.
enum Field { kSize = -6, kLength, kFlags, kReferences, kSelf, kSlot };

inline int& FieldOf(const void* string, Field field) { return As<int*>(string)[field]; }
