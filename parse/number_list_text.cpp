// Sets of numbers to and from texts such as "1-5;7". An index goes by way of an array.
#define ZO_UNIT "QLNumLst"

#include "characters.h"

#include <fennor/number_list.h>
#include <fennor/number_text.h>
#include <incpriv/assertion.h>
#include <incpriv/number_parsers.h>
#include <incpriv/qstring.h>

#include <algorithm>
#include <climits>
#include <optional>

namespace {

// An array with a flag for every number up to the largest.
class ScratchArray : public NumberArray {
public:
    // One flag more than the largest number, so 7 asks for the eight flags 0 to 7. From INT_MAX up
    // the count would not fit an int, so 0 is asked for; NumberArray_Create refuses that and
    // leaves pbArray null for the bool test. Parse and NumberArray_FromIndex clear the flags
    // before they set any.
    explicit ScratchArray(UINT largest) { NumberArray_Create(this, largest < INT_MAX ? largest + 1 : 0); }
    // The destructor frees the flags, so a copy would free them twice.
    ScratchArray(const ScratchArray&) = delete;
    ScratchArray& operator=(const ScratchArray&) = delete;
    ~ScratchArray() { NumberArray_Destroy(this); }

    explicit operator bool() const { return pbArray; }
};

// Both ends are included. The last may lie below the first, as in "5-2"; Mark then takes nothing.
struct Range {
    int first;
    int last;
};

// LongFromStringA would skip the 0 of "0-2" and read -2.
LONG ReadDigits(LPCSTR& next) { return Rt_strtol(next, &next, 10); }
LONG ReadDigits(LPCWSTR& next) { return LongFromStringW(next, &next); }

// Reads up to the end of the item. The end of a range is read as a negative number.
template <class Char>
std::optional<Range> ReadItem(const Char*& next)
{
    if (!IsDigit(*next))
        return {};
    const int first = ReadDigits(next);
    int last = first;
    if (*next == '-' || IsDigit(*next)) {
        const LONG negated = ZO_AW(Char, LongFromString)(next, &next);
        // The hyphen is read as a minus sign, so "1-5" gives -5 here. An end of 0, as in "1-0",
        // cannot turn negative and counts as a syntax error.
        if (negated >= 0)
            return {};
        // Negating LONG_MIN would overflow, so "1-2147483648" ends at INT_MAX.
        last = -std::max<LONG>(negated, -INT_MAX);
    }
    if (*next && *next != ';')
        return {};
    return Range{first, last};
}

// The largest number taken, or 0.
int Mark(Range range, NumberArray* array)
{
    // Numbers beyond the array are dropped without an error: with eight flags, "3-9" marks 3 to 7
    // and returns 7, and "9" returns 0.
    const int last = array ? std::min(range.last, array->cArray - 1) : range.last;
    if (last < range.first)
        return 0;
    if (array)
        std::fill(array->pbArray + range.first, array->pbArray + last + 1, TRUE);
    return last;
}

// The largest number taken; nothing for a syntax error.
template <class Char>
std::optional<int> Parse(const Char* next, NumberArray* array)
{
    if (array)
        std::fill_n(array->pbArray, array->cArray, FALSE);
    // Whatever stands before the first digit is skipped, so "-5" reads as 5 and a text without
    // digits is an empty set.
    while (*next && !IsDigit(*next))
        ++next;

    int largest = 0;
    while (*next) {
        const std::optional<Range> range = ReadItem(next);
        if (!range)
            return {};
        largest = std::max(largest, Mark(*range, array));
        while (*next == ';')
            ++next;
    }
    return largest;
}

template <class Char>
int ParseArray(const Char* text, NumberArray* array)
{
    return ZO_ASSERT(text, "pszList != NULL") ? Parse(text, array).value_or(0) : 0;
}

// The text is parsed twice, first for the largest number and then to mark the flags, so "3;1-2;2"
// fills the index with 1, 2, 3. Returns the count of numbers, 0 for a syntax error, and -1 for a
// null text or when the array cannot be made.
template <class Char>
int ParseIndex(const Char* text, NumberIndex* index)
{
    if (!text)
        return -1;
    const std::optional<int> largest = Parse(text, nullptr);
    if (!largest)
        return 0;

    ScratchArray array(*largest);
    if (!array)
        return -1;
    Parse(text, &array);
    return NumberIndex_FromArray(index, &array);
}

template <class Char>
bool AppendRange(QString<Char>& text, Range range)
{
    Char item[sizeof ";2147483647-2147483647"] = {};
    const Char* format = range.first == range.last ? ZO_TEXT(Char, ";%d") : ZO_TEXT(Char, ";%d-%d");
    ZO_AW(Char, wsprintf)(item, format, range.first, range.last);
    // The first item goes in without its leading semicolon.
    return qs::Append(text, text ? item : item + 1);
}

template <class Char>
int WriteEmpty(Char* buffer)
{
    if (buffer)
        *buffer = 0;
    return 0;
}

template <class Char>
int WriteArray(const NumberArray* array, Char* buffer, int size)
{
    if (!ZO_ASSERT(array, "pcArray != NULL"))
        return -1;

    QString<Char> text;
    for (int number = 0; number < array->cArray; ++number) {
        if (!array->pbArray[number])
            continue;
        const int first = number;
        // Leaves number on the last of the run, and the loop's own step goes on from there. Flags
        // 1, 2, 3 and 5 give "1-3;5".
        while (number + 1 < array->cArray && array->pbArray[number + 1])
            ++number;
        if (!AppendRange(text, {first, number}))
            return -1;
    }
    if (!text)
        return WriteEmpty(buffer);
    return buffer ? qs::Get(text, size, buffer) : qs::Length(text);
}

template <class Char>
int WriteIndex(const NumberIndex* index, Char* buffer, int size)
{
    if (!ZO_ASSERT(index, "pcIndex != NULL"))
        return -1;
    // max_element on an empty range returns its end, which must not be read.
    if (index->cIndex <= 0)
        return WriteEmpty(buffer);

    // Going through flags sorts the numbers and drops duplicates: 5, 2, 1, 2 is written "1-2;5".
    ScratchArray array{*std::max_element(index->puIndex, index->puIndex + index->cIndex)};
    if (!array)
        return -1;
    NumberArray_FromIndex(&array, index);
    return WriteArray(&array, buffer, size);
}

} // namespace

int WINAPI NumberArray_FromStringA(LPCSTR text, NumberArray* array) { return ParseArray(text, array); }
int WINAPI NumberArray_FromStringW(LPCWSTR text, NumberArray* array) { return ParseArray(text, array); }

int WINAPI NumberIndex_FromStringA(LPCSTR text, NumberIndex* index) { return ParseIndex(text, index); }
int WINAPI NumberIndex_FromStringW(LPCWSTR text, NumberIndex* index) { return ParseIndex(text, index); }

int WINAPI NumberArray_ToStringA(const NumberArray* array, LPSTR buffer, int size)
{
    return WriteArray(array, buffer, size);
}

int WINAPI NumberArray_ToStringW(const NumberArray* array, LPWSTR buffer, int size)
{
    return WriteArray(array, buffer, size);
}

int WINAPI NumberIndex_ToStringA(const NumberIndex* index, LPSTR buffer, int size)
{
    return WriteIndex(index, buffer, size);
}

int WINAPI NumberIndex_ToStringW(const NumberIndex* index, LPWSTR buffer, int size)
{
    return WriteIndex(index, buffer, size);
}
