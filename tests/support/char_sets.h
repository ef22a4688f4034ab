// One table of ASCII cases for both forms of a function: TEST_CASE_TEMPLATE("...", Char, char, WCHAR).
#pragma once

#include <incpriv/chars.h>

#include <string>

// A text in the character set `Char` that passes as a pointer to its characters. It may be NULL.
template <class Char>
class TextIn {
public:
    TextIn(const std::string& ascii) : text{ascii.begin(), ascii.end()} {}
    TextIn(const char* ascii) : TextIn{std::string{ascii ? ascii : ""}} { isNull = !ascii; }

    operator const Char*() const { return isNull ? nullptr : text.c_str(); }

private:
    std::basic_string<Char> text;
    bool isNull = false;
};

// A result as ASCII: up to its terminator, or exactly `count` characters.
template <class Char>
std::string Ascii(const Char* text, int count = -1)
{
    return {text, text + (count < 0 ? rt::Length(text) : count)};
}
