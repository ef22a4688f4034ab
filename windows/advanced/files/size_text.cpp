#include "file_size.h"

#include <hoskel/file_size.h>
#include <incpriv/chars.h>

#include <algorithm>
#include <iterator>

namespace {

constexpr DWORD kUnknownSize = 0xFFFFFFFF;
constexpr DWORD kKilobyte = 1024;
constexpr UINT kKilobytesString = 7006;
constexpr UINT kBytesString = 7007;

// Ten digits with a comma after each but the last.
constexpr int kMaxNumberLength = 19;
constexpr int kMaxUnitSize = 1024;

// The user's digit grouping, from the right: "3;0" is threes throughout, "3;2;0" a three and then twos, and "3" one
// group with the rest left whole.
template <class Char>
class DigitGroups {
public:
    DigitGroups()
    {
        if (!ZO_AW(Char, GetLocaleInfo)(LOCALE_USER_DEFAULT, LOCALE_SGROUPING, pattern, std::size(pattern)))
            pattern[0] = 0;
    }

    // The size of the next group; 0 for all remaining digits.
    int Next()
    {
        while (pattern[position] == ';')
            ++position;
        const Char digit = pattern[position];
        if (digit < '0' || digit > '9')
            return 0;
        if (digit != '0') {
            size = digit - '0';
            ++position;
        }
        return size;
    }

private:
    Char pattern[32];
    int position = 0;
    int size = 0;
};

// Returns the end of the digits, which are not terminated. The separator is a comma in every locale.
template <class Char>
Char* WriteGrouped(Char* text, DWORD value)
{
    DigitGroups<Char> groups;
    Char* end = text;
    for (int left = groups.Next();;) {
        *end++ = '0' + value % 10;
        value /= 10;
        if (!value)
            break;
        if (--left == 0) {
            *end++ = ',';
            left = groups.Next();
        }
    }
    std::reverse(text, end);
    return end;
}

template <class Char>
int ToString(Char* buffer, int bufferSize, DWORD size)
{
    const bool hasRoom = buffer && bufferSize > 0;
    if (size == kUnknownSize) {
        if (hasRoom)
            *buffer = 0;
        return 0;
    }

    const bool inKilobytes = size >= 2 * kKilobyte;
    Char text[kMaxNumberLength + 1 + kMaxUnitSize];
    Char* unit = WriteGrouped(text, inKilobytes ? size / kKilobyte : size);
    *unit++ = ' ';
    if (!ZO_AW(Char, LoadString)(UnitNamesModule(), inKilobytes ? kKilobytesString : kBytesString, unit, kMaxUnitSize))
        rt::Copy(unit, inKilobytes ? ZO_TEXT(Char, "KB") : ZO_TEXT(Char, "bytes"));

    if (hasRoom)
        rt::CopyPadded(buffer, text, bufferSize)[bufferSize - 1] = 0;
    return bufferSize;
}

} // namespace

int WINAPI FileSize_ToStringA(LPSTR buffer, int bufferSize, DWORD size) { return ToString(buffer, bufferSize, size); }
int WINAPI FileSize_ToStringW(LPWSTR buffer, int bufferSize, DWORD size) { return ToString(buffer, bufferSize, size); }
