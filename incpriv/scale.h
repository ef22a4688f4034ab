// Proportions of a range whose ends may be any two 32-bit values.
#pragma once

#include <windows.h>

#include <algorithm>
#include <climits>

// MulDiv for operands that may need 33 bits. A result that does not fit in 32 is the nearest that does.
constexpr LONGLONG Scale(LONGLONG value, LONGLONG numerator, LONGLONG denominator)
{
    const LONGLONG product = denominator < 0 ? -value * numerator : value * numerator;
    const LONGLONG divisor = denominator < 0 ? -denominator : denominator;
    return std::clamp<LONGLONG>((product + (product < 0 ? -divisor : divisor) / 2) / divisor, INT_MIN, INT_MAX);
}
