#include "result_buffers.h"

#include <fennor/number_text.h>
#include <incpriv/chars.h>

#include <algorithm>
#include <cstdio>
#include <cstdlib>
#include <type_traits>
#include <utility>

namespace {

constexpr int kWidthMask = 0x7F;
constexpr int kPrecisionMask = 0x1F001F;

// What a count of 0 stands for.
template <class Number>
constexpr int kDefaultLimit = std::is_floating_point_v<Number> ? 41 : 21;

// Writes at most `limit` characters, and a terminator only when there is room. The length, or -1 when the text was cut.
template <class Char, class... Values>
int Print(Char* buffer, int limit, const Char* format, Values... values)
{
    return limit ? Pick<Char>(_snprintf, _snwprintf)(buffer, limit, format, values...) : -1;
}

// The text ends at the end of the buffer. The value is never negated, so the most negative one needs no care.
template <class Char, class Integer>
const Char* Decimal(Integer value, const Char* caller)
{
    Char* buffer = ResultBuffer(caller);
    if (!buffer)
        return ZO_TEXT(Char, "");

    Char* text = buffer + kResultSize - 1;
    *text = 0;
    const int sign = std::cmp_less(value, 0) ? -1 : 1;
    do {
        *--text = '0' + sign * static_cast<int>(value % 10);
    } while (value /= 10);
    if (sign < 0)
        *--text = '-';
    return text;
}

template <class Char, class... Values>
const Char* Padded(const Char* format, int width, Values... values)
{
    Char* buffer = ResultBuffer(Pick<Char>("_LongToStringPadA", L"_LongToStringPadW"));
    if (!buffer)
        return ZO_TEXT(Char, "");

    Print(buffer, kResultSize - 1, format, width & kWidthMask, values...);
    buffer[kResultSize - 1] = 0;
    return buffer;
}

// Past this many digits after the point every double has been written out exactly (the smallest one has 1074), so a
// greater precision only adds zeros and changes no rounding.
constexpr int kExactDigits = 1100;
// The value at that precision: a sign, 309 digits before the point, the point and the digits after it.
constexpr int kValueSize = 1 + 309 + 1 + kExactDigits + 1;

// The start of a text that comes in runs, as much of it as fits the room.
template <class Char>
class Prefix {
public:
    Prefix(Char* buffer, int room) : next{buffer}, room{room} {}

    void Add(const Char* text, int length) { Advance(std::copy_n(text, Take(length), next)); }
    void Repeat(Char character, LONGLONG times) { Advance(std::fill_n(next, Take(times), character)); }

private:
    int Take(LONGLONG wanted) const { return static_cast<int>(std::min<LONGLONG>(wanted, room)); }
    void Advance(Char* end)
    {
        room -= end - next;
        next = end;
    }

    Char* next;
    int room;
};

// The runtime's formatter writes nothing at a width of 2^30 - 1 or more, and a wrong text at a precision near 2^31 or a
// negative one other than -1. So it writes only the value, at a precision that it takes (any negative one means its
// default), and the rest of the precision and the padding to the width are added here as it would add them. Beyond
// kExactDigits its last character repeats: a zero, or the blank that it writes in the zeros' place after an infinity or
// a NaN aligned to the left, which is why it is given a width on the side of the real one.
template <class Char, class Number, class... Precision>
int IntoBuffer(Number value, Char* buffer, int count, int width, const Char* format, Precision... precision)
{
    Char text[kValueSize];
    const int side = width < 0 ? -1 : 0;
    const int length = Print(text, kValueSize, format, side, std::clamp(precision, -1, kExactDigits)..., value);
    const LONGLONG more = (0 + ... + std::max(LONGLONG{precision} - kExactDigits, 0LL));
    const LONGLONG padding = std::max(std::abs(LONGLONG{width}) - length - more, 0LL);
    const LONGLONG whole = padding + length + more;

    const int limit = count == 0 ? kDefaultLimit<Number> : count < 0 ? ~count : count;
    Prefix<Char> prefix{buffer, limit};
    if (width > 0)
        prefix.Repeat(' ', padding);
    prefix.Add(text, length);
    prefix.Repeat(text[length - 1], more);
    if (width < 0)
        prefix.Repeat(' ', padding);

    if (whole < limit) {
        buffer[whole] = 0;
        return static_cast<int>(whole);
    }
    if (count < 0) {
        buffer[limit] = 0;
        return count;
    }
    return whole == limit ? limit : count;
}

} // namespace

LPCSTR WINAPI LongToStringA(LONG value) { return Decimal(value, "LongToStringA"); }
LPCWSTR WINAPI LongToStringW(LONG value) { return Decimal(value, L"LongToStringW"); }
LPCSTR WINAPI ULongToStringA(ULONG value) { return Decimal(value, "ULongToStringA"); }
LPCWSTR WINAPI ULongToStringW(ULONG value) { return Decimal(value, L"ULongToStringW"); }
LPCSTR WINAPI LLongToStringA(LONGLONG value) { return Decimal(value, "LLongToStringA"); }
LPCWSTR WINAPI LLongToStringW(LONGLONG value) { return Decimal(value, L"LLongToStringW"); }
LPCSTR WINAPI ULLongToStringA(ULONGLONG value) { return Decimal(value, "ULLongToStringA"); }
LPCWSTR WINAPI ULLongToStringW(ULONGLONG value) { return Decimal(value, L"ULLongToStringW"); }

LPCSTR WINAPI LongToStringPadA(LONG value, int width) { return Padded("%0*ld", width, value); }
LPCWSTR WINAPI LongToStringPadW(LONG value, int width) { return Padded(L"%0*ld", width, value); }
LPCSTR WINAPI ULongToStringPadA(ULONG value, int width) { return Padded("%0*lu", width, value); }
LPCWSTR WINAPI ULongToStringPadW(ULONG value, int width) { return Padded(L"%0*lu", width, value); }

LPCSTR WINAPI DoubleToStringPadA(double value, int width, int precision)
{
    return Padded("%0*.*lf", width, precision & kPrecisionMask, value);
}

LPCWSTR WINAPI DoubleToStringPadW(double value, int width, int precision)
{
    return Padded(L"%0*.*lf", width, precision & kPrecisionMask, value);
}

int WINAPI ltostr(LONG value, LPSTR buffer, int count, int width)
{
    return IntoBuffer(value, buffer, count, width, "%*ld");
}

int WINAPI ltowcs(LONG value, LPWSTR buffer, int count, int width)
{
    return IntoBuffer(value, buffer, count, width, L"%*ld");
}

int WINAPI ultostr(ULONG value, LPSTR buffer, int count, int width)
{
    return IntoBuffer(value, buffer, count, width, "%*lu");
}

int WINAPI ultowcs(ULONG value, LPWSTR buffer, int count, int width)
{
    return IntoBuffer(value, buffer, count, width, L"%*lu");
}

int WINAPI dtostr(double value, LPSTR buffer, int count, int width, int precision)
{
    return IntoBuffer(value, buffer, count, width, "%*.*f", precision);
}

int WINAPI dtowcs(double value, LPWSTR buffer, int count, int width, int precision)
{
    return IntoBuffer(value, buffer, count, width, L"%*.*f", precision);
}
