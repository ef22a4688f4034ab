// The runtime's conversion reads more forms than ours, and by its own locale. So it is handed only the significant
// digits and a power of ten, for the sake of its rounding.
#include "value_parsers.h"

#include <algorithm>
#include <cstdlib>

namespace {

constexpr int kMostDigits = 40;        // far more than a double holds
constexpr int kMostExponent = 1000000; // far beyond its range

struct Decimal {
    char digits[kMostDigits + sizeof "e-2147483648"];
    int count = 0;
    int exponent = 0;
};

bool ReadMinus(LPCSTR& next)
{
    const bool minus = *next == '-';
    if (minus || *next == '+')
        ++next;
    return minus;
}

// False when there is no digit.
bool ReadMantissa(LPCSTR& next, Decimal& number)
{
    bool any = false;
    for (bool fraction = false; IsDecimalDigit(*next) || (*next == '.' && !fraction); ++next) {
        if (*next == '.') {
            fraction = true;
            continue;
        }
        any = true;
        if (fraction)
            --number.exponent;
        if (number.count == kMostDigits)
            ++number.exponent;
        else if (number.count > 0 || *next != '0')
            number.digits[number.count++] = *next;
    }
    return any;
}

// An incomplete exponent is no part of the number.
int ReadExponent(LPCSTR& next)
{
    if (!IsExponentLetter(*next))
        return 0;
    LPCSTR digit = next + 1;
    const bool minus = ReadMinus(digit);

    int exponent = 0;
    for (; IsDecimalDigit(*digit); next = ++digit)
        exponent = std::min(exponent * 10 + (*digit - '0'), kMostExponent);
    return minus ? -exponent : exponent;
}

} // namespace

double ParseDouble(LPCSTR text, LPCSTR* end)
{
    LPCSTR next = SkipBlanks(text);
    const bool minus = ReadMinus(next);

    Decimal number;
    const bool found = ReadMantissa(next, number);
    number.exponent += ReadExponent(next);
    if (end)
        *end = found ? next : text;
    if (number.count == 0)
        return 0;

    wsprintfA(number.digits + number.count, "e%d", number.exponent);
    const double value = atof(number.digits);
    return minus ? -value : value;
}
