// How bytes are written as hexadecimal digits, for the display and for the text copy.
#pragma once

#include <windows.h>

// The digits of an item of a group code; 0, after an assertion, for a code that has no items.
int DigitsPerItem(UINT groupCode);

// The largest item has 64 digits, after a prefix of two.
inline constexpr int kLongestItem = 2 + 64;

struct HexDigits {
    explicit HexDigits(bool upper) : digits{upper ? "0123456789ABCDEF" : "0123456789abcdef"}, prefix{upper ? 'X' : 'x'}
    {}

    // Writes the two digits of a byte, and returns the place after them.
    char* Byte(char* out, BYTE value) const
    {
        out[0] = digits[value >> 4];
        out[1] = digits[value & 15];
        return out + 2;
    }

    char* Prefix(char* out) const
    {
        out[0] = '0';
        out[1] = prefix;
        return out + 2;
    }

    // An item of the group code: the little-endian value of its bytes, most significant digit first. A nibble item
    // shows the low digit of its byte when `high` is false. Returns the number of characters written.
    int Item(char* out, const BYTE* bytes, UINT groupCode, bool high, bool prefixed) const;

    const char* digits;
    char prefix;
};
