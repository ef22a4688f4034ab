#define ZO_UNIT "QRDatTim"

#include "calendar_names.h"
#include "characters.h"

#include <fennor/date_text.h>
#include <fennor/indexed_string.h>
#include <fennor/number_text.h>
#include <incpriv/assertion.h>
#include <incpriv/chars.h>

#include <algorithm>

namespace {

// Where the fields start in "Wed Jan 02 10:30:00 1980".
namespace full {
constexpr int kWeekday = 0, kMonth = 4, kDay = 8, kHour = 11, kMinute = 14, kSecond = 17, kYear = 20;
}

// And in "02 Jan 1980".
namespace brief {
constexpr int kDay = 0, kMonth = 3, kYear = 7, kLength = 11;
}

constexpr int kBaseYear = 1900;
constexpr int kLastYear = 9999;
constexpr int kUnknownDaylightSaving = -1;
constexpr __time32_t kNoTime = -1;

// Rewrites the text of ctime, which may be NULL, in place.
template <class Char>
Char* ToBriefDate(Char* text)
{
    if (!text)
        return nullptr;
    Char date[brief::kLength + 1] = {};
    std::copy_n(text + full::kDay, brief::kMonth - brief::kDay, date + brief::kDay);
    std::copy_n(text + full::kMonth, brief::kYear - brief::kMonth, date + brief::kMonth);
    std::copy_n(text + full::kYear, brief::kLength - brief::kYear, date + brief::kYear);
    return rt::Copy(text, date);
}

template <class Char>
bool Reaches(const Char* text, int position)
{
    return rt::Length(text, position + 1) > position;
}

// Read apart from what follows, because LongFromString would skip a field of zeros together with the blank after it.
template <class Char>
int TwoDigits(const Char* text)
{
    const Char field[] = {text[0], text[1], 0};
    return ZO_AW(Char, LongFromString)(field, nullptr);
}

template <class Char>
int NameIndex(const Char* text, const Char* names)
{
    return ZO_AW(Char, ItemIndexFromString)(text, names, *NAME_DELIMITER);
}

template <class Char>
__time32_t MakeTime(tm fields, const Char* monthText, const Char* yearText)
{
    // Not every runtime notices a year that overflows its own fields.
    const LONG year = ZO_AW(Char, LongFromString)(yearText, nullptr);
    if (year < kBaseYear || year > kLastYear)
        return kNoTime;

    fields.tm_year = year - kBaseYear;
    fields.tm_mon = NameIndex(monthText, Pick<Char>(MONTH_NAMES, L"" MONTH_NAMES));
    fields.tm_isdst = kUnknownDaylightSaving;
    return _mktime32(&fields);
}

template <class Char>
__time32_t ParseFull(const Char* text)
{
    if (!ZO_ASSERT(text, "pcszStr"))
        return kNoTime;
    while (IsSpace(*text))
        ++text;
    if (!Reaches(text, full::kYear))
        return kNoTime;

    const tm fields{
        .tm_sec = TwoDigits(text + full::kSecond),
        .tm_min = TwoDigits(text + full::kMinute),
        .tm_hour = TwoDigits(text + full::kHour),
        .tm_mday = TwoDigits(text + full::kDay),
        .tm_wday = NameIndex(text + full::kWeekday, Pick<Char>(DAY_NAMES, L"" DAY_NAMES)),
    };
    return MakeTime(fields, text + full::kMonth, text + full::kYear);
}

template <class Char>
__time32_t ParseBrief(const Char* text)
{
    if (!ZO_ASSERT(text, "pcszStr") || !Reaches(text, brief::kYear))
        return kNoTime;
    return MakeTime({.tm_mday = TwoDigits(text + brief::kDay)}, text + brief::kMonth, text + brief::kYear);
}

} // namespace

LPSTR WINAPI cdate(const __time32_t* time) { return ToBriefDate(_ctime32(time)); }
LPWSTR WINAPI _wcdate(const __time32_t* time) { return ToBriefDate(_wctime32(time)); }

__time32_t WINAPI strtotime(LPCSTR text) { return ParseFull(text); }
__time32_t WINAPI _wcstotime(LPCWSTR text) { return ParseFull(text); }

__time32_t WINAPI strtodate(LPCSTR text) { return ParseBrief(text); }
__time32_t WINAPI _wcstodate(LPCWSTR text) { return ParseBrief(text); }
