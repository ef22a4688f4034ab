#include <incpriv/number_parsers.h>
#include <incpriv/owner.h>

#include <cerrno>
#include <climits>

namespace {

constexpr UINT kNoDigit = UINT_MAX;

bool IsSpace(int character) { return character == ' ' || (character >= '\t' && character <= '\r'); }

UINT DigitValue(int character)
{
    if (character >= '0' && character <= '9')
        return character - '0';
    if (character >= 'a' && character <= 'z')
        return character - 'a' + 10;
    if (character >= 'A' && character <= 'Z')
        return character - 'A' + 10;
    return kNoDigit;
}

// Takes the prefix that announces the base. 0 for a lone "0", which is no number.
template <class Char>
UINT ReadBase(const Char*& next)
{
    if (*next != '0')
        return 10;
    if (next[1] == 'x' || next[1] == 'X') {
        next += 2;
        return 16;
    }
    return next[1] ? 8 : 0;
}

// The value as a bit pattern. The limits are the greatest magnitudes, and the results of an overflow.
template <class Char>
ULONG Parse(const Char* next, const Char** end, UINT base, ULONG positiveLimit, ULONG negativeLimit)
{
    const ScopeExit reportEnd{[&] {
        if (end)
            *end = next;
    }};

    while (IsSpace(*next))
        ++next;
    const bool negative = *next == '-';
    if (negative || *next == '+')
        ++next;
    else if (DigitValue(*next) > 9)
        return 0;

    if (base == 0 && (base = ReadBase(next)) == 0)
        return 0;

    const ULONG limit = negative ? negativeLimit : positiveLimit;
    ULONG value = 0;
    for (UINT digit; (digit = DigitValue(*next)) < base;) {
        ++next;
        if (value > (limit - digit) / base) {
            errno = ERANGE;
            return limit;
        }
        value = value * base + digit;
    }
    return negative ? 0 - value : value;
}

} // namespace

LONG Rt_strtol(LPCSTR text, LPCSTR* end, int base) { return Parse(text, end, base, LONG_MAX, LONG_MIN); }
LONG Rt_wcstol(LPCWSTR text, LPCWSTR* end, int base) { return Parse(text, end, base, LONG_MAX, LONG_MIN); }
ULONG Rt_strtoul(LPCSTR text, LPCSTR* end, int base) { return Parse(text, end, base, ULONG_MAX, ULONG_MAX); }
ULONG Rt_wcstoul(LPCWSTR text, LPCWSTR* end, int base) { return Parse(text, end, base, ULONG_MAX, ULONG_MAX); }
