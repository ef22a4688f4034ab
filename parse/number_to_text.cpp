#include "result_buffers.h"

#include <fennor/number_text.h>
#include <incpriv/chars.h>

#include <cstdio>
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

template <class Char, class Number, class... Layout>
int IntoBuffer(Number value, Char* buffer, int count, const Char* format, Layout... layout)
{
    const int limit = count == 0 ? kDefaultLimit<Number> : count < 0 ? ~count : count;
    const int length = Print(buffer, limit, format, layout..., value);
    if (count < 0 && (length < 0 || length == limit)) {
        buffer[limit] = 0;
        return count;
    }
    return length < 0 ? count : length;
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
    return IntoBuffer(value, buffer, count, "%*ld", width);
}

int WINAPI ltowcs(LONG value, LPWSTR buffer, int count, int width)
{
    return IntoBuffer(value, buffer, count, L"%*ld", width);
}

int WINAPI ultostr(ULONG value, LPSTR buffer, int count, int width)
{
    return IntoBuffer(value, buffer, count, "%*lu", width);
}

int WINAPI ultowcs(ULONG value, LPWSTR buffer, int count, int width)
{
    return IntoBuffer(value, buffer, count, L"%*lu", width);
}

int WINAPI dtostr(double value, LPSTR buffer, int count, int width, int precision)
{
    return IntoBuffer(value, buffer, count, "%*.*f", width, precision);
}

int WINAPI dtowcs(double value, LPWSTR buffer, int count, int width, int precision)
{
    return IntoBuffer(value, buffer, count, L"%*.*f", width, precision);
}
