#pragma once

#include <incpriv/cast.h>
#include <incpriv/chars.h>

// The text of a name that may be a 16-bit identifier in place of a pointer, in which case it is the decimal number.
template <class Char>
class NameOrNumber {
public:
    explicit NameOrNumber(const Char* name) : name{name}
    {
        if (IS_INTRESOURCE(name))
            ZO_AW(Char, wsprintf)(digits, ZO_TEXT(Char, "%d"), As<int>(name));
    }

    const Char* Text() const { return IS_INTRESOURCE(name) ? digits : name; }

private:
    const Char* name;
    Char digits[sizeof "65535"];
};
