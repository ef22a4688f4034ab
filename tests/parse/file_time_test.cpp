/*
 * Tests how file times are written as times, dates and durations, and how durations are split into
 * units. Written runs FileTimeString on a buffer large enough for the texts here and checks its
 * result, while the tests of limits call it directly on guarded buffers. Dates are compared with
 * what the system makes of the same day, since their form depends on the user's locale. Times are
 * expected as they were put in, without a shift to the local zone.
 */
#include "guarded.h"

#include <fennor/file_time.h>
#include <tests/support/char_sets.h>

namespace {

// File times count units of 100 nanoseconds, ten million to a second.
constexpr ULONGLONG kSecond = 10'000'000;
constexpr ULONGLONG kHour = 3600 * kSecond;

// The first cast keeps the low 32 bits and the shift brings down the high ones.
FILETIME FromCount(ULONGLONG count) { return {static_cast<DWORD>(count), static_cast<DWORD>(count >> 32)}; }

FILETIME FromTime(WORD year, WORD month, WORD day, WORD hour, WORD minute, WORD second, WORD milliseconds)
{
    // The 0 is the day of the week, which comes before the day of the month in this structure and
    // is ignored by the conversion.
    const SYSTEMTIME time{year, month, 0, day, hour, minute, second, milliseconds};
    FILETIME fileTime{};
    SystemTimeToFileTime(&time, &fileTime);
    return fileTime;
}

// 2 March 2006, 22:05:07.089
const FILETIME kEvening = FromTime(2006, 3, 2, 22, 5, 7, 89);

// What the locale makes of that date.
template <class Char>
std::string ShortDate()
{
    const SYSTEMTIME time{2006, 3, 0, 2, 22, 5, 7, 89};
    Char date[32];
    // Without this text there is nothing to compare with, so a failure ends the test here.
    REQUIRE(ZO_AW(Char, GetDateFormat)(LOCALE_USER_DEFAULT, DATE_SHORTDATE, &time, nullptr, date, 32));
    return Ascii(date);
}

template <class Char>
std::string Written(const FILETIME& time, UINT type, BOOL result = TRUE)
{
    Char text[100];
    // Filled beforehand, so a call that writes nothing cannot pass for one that writes an empty
    // text.
    std::fill_n(text, 100, '#');
    CHECK(ZO_AW(Char, FileTimeString)(&time, type, text, 100) == result);
    return Ascii(text);
}

} // namespace

TEST_CASE_TEMPLATE("times are in 24-hour form, and dates in the locale's short form", Char, char, WCHAR)
{
    const std::string date = ShortDate<Char>();
    const struct {
        UINT type;
        std::string text;
    } rows[] = {
        {FTS_TIME, "22:05:07"},
        {FTS_TIME | FTS_NOTIMEMARKER, "22:05:07"},
        {FTS_TIME | FTS_FORCE24HOUR | FTS_NOTIMEMARKER, "22:05:07"},
        {FTS_TIME | FTS_NOSECONDS | FTS_NOTIMEMARKER, "22:05"},
        {FTS_TIME | FTS_MILLISECONDS, "22:05:07.089"},
        {FTS_DATE, date},
        {FTS_DATETIME, date + " 22:05:07"},
        {FTS_DATETIME | FTS_NOTIMEMARKER, date + " 22:05:07"},
        {FTS_TIMEDATE | FTS_NOTIMEMARKER, "22:05:07 " + date},
        {FTS_TIMEDATE | FTS_MILLISECONDS, "22:05:07.089 " + date},
    };
    for (const auto& row : rows) {
        CAPTURE(row.type);
        CHECK(Written<Char>(kEvening, row.type) == row.text);
    }

    // The hour has no leading zero, and midnight is 0, not 12 or 24.
    CHECK(Written<Char>(FromTime(2006, 3, 2, 0, 30, 0, 0), FTS_TIME | FTS_NOSECONDS) == "0:30");

    // A caller that forces the 24-hour form itself keeps the locale's marker.
    Char evening[16]{};
    REQUIRE(ZO_AW(Char, GetLocaleInfo)(LOCALE_USER_DEFAULT, LOCALE_S2359, evening, 16));
    const std::string marked = Written<Char>(kEvening, FTS_TIME | FTS_FORCE24HOUR);
    CHECK(marked.starts_with("22:05:07"));
    // The marker may be empty, depending on the locale, and then this holds for any text. That is
    // why the time is checked separately.
    CHECK(marked.ends_with(Ascii(evening)));
}

TEST_CASE_TEMPLATE("durations are hours, minutes and seconds, also beyond 136 years", Char, char, WCHAR)
{
    // 37,230,000,000 units are 3723 seconds, so 1:02:03. Hours are not turned into days, and a
    // started second is dropped: one unit short of a minute is still 0:00:59.
    const struct {
        ULONGLONG count;
        std::string text;
    } rows[] = {
        {37'230'000'000, "1:02:03"},
        {26 * kHour, "26:00:00"},
        {59 * kSecond + kSecond - 1, "0:00:59"},
        {0, "0:00:00"},
        {1'200'000 * kHour + 5 * kSecond, "1200000:00:05"},
    };
    for (const auto& row : rows) {
        CAPTURE(row.text);
        CHECK(Written<Char>(FromCount(row.count), FTS_DURATION) == row.text);
    }
}

TEST_CASE("a duration splits into whole units, or their remainders, or whole hours")
{
    const struct {
        ULONGLONG count;
        LONG hours;
        // The flags serve as indexes into these arrays, so the order has to follow their values.
        // For 3723 seconds that is 62 minutes in total, 2 within the hour and 60 in the whole
        // hour.
        ULONG minutes[3]; // total, within the hour, whole hours
        ULONG seconds[3];
    } rows[] = {
        {37'230'000'000, 1, {62, 2, 60}, {3723, 3, 3600}},
        {kHour - 1, 0, {59, 59, 0}, {3599, 59, 0}},
        {0, 0, {0, 0, 0}, {0, 0, 0}},
        // 137 years and more: the seconds no longer fit 32 bits, their remainders still do.
        {1'200'000 * kHour + 61 * kSecond, 1'200'000, {72'000'001, 1, 72'000'000}, {0, 1, 0}},
    };
    for (const auto& row : rows) {
        CAPTURE(row.count);
        const FILETIME duration = FromCount(row.count);
        CHECK(FileTime_GetHours(&duration) == row.hours);
        for (UINT flags : {FTD_TOTAL, FTD_REMAINDER, FTD_WHOLE_HOURS}) {
            CAPTURE(flags);
            CHECK(FileTime_GetMinutes(&duration, flags) == row.minutes[flags]);
            // 1,200,000 hours are 4,320,000,000 seconds, above the 4,294,967,295 that 32 bits
            // hold. The zeros in that row only fill the places that are not compared.
            if (row.hours < 1'000'000 || flags == FTD_REMAINDER)
                CHECK(FileTime_GetSeconds(&duration, flags) == row.seconds[flags]);
        }
        // With both flags given, the whole hours win over the remainder.
        CHECK(FileTime_GetMinutes(&duration, FTD_REMAINDER | FTD_WHOLE_HOURS) == row.minutes[FTD_WHOLE_HOURS]);
    }
}

TEST_CASE_TEMPLATE("the buffer gets exactly its count, padded with terminators and cut without one", Char, char, WCHAR)
{
    const std::string date = ShortDate<Char>();
    // The cut to 5 characters below proves something only if the date is longer than that.
    REQUIRE(date.size() > 5);
    const auto write = ZO_AW(Char, FileTimeString);
    {
        const Guarded<Char> buffer{5};
        CHECK(write(&kEvening, FTS_DATE, buffer.Data(), 5));
        CHECK(buffer.Shown() == date.substr(0, 5));
    }
    {
        // The count -1 stands for a default size, which differs between the character sets. The
        // guarded buffer has exactly that size, and everything after the 8 characters must be
        // terminators.
        constexpr int kDefault = kIsWide<Char> ? 44 : 46;
        const Guarded<Char> buffer{kDefault};
        CHECK(write(&kEvening, FTS_TIME | FTS_NOTIMEMARKER, buffer.Data(), -1));
        CHECK(buffer.Shown() == "22:05:07" + std::string(kDefault - 8, '|'));
    }
    {
        // A count of 0 is no error: the call succeeds and has no place to write to.
        const Guarded<Char> nothing{0};
        CHECK(write(&kEvening, FTS_DATE, nothing.Data(), 0));
    }
}

TEST_CASE_TEMPLATE("a bad time or layout gives FALSE", Char, char, WCHAR)
{
    const auto write = ZO_AW(Char, FileTimeString);
    const DebugOutput output;
    for (const UINT type : {0x0u, 0x4u, 0x5u, 0x6u, 0x9u, 0xFu}) {
        CAPTURE(type);
        const ExpectAssertions expected{"0"};
        // Written expects FALSE here, and the buffer must still end up as an empty text.
        CHECK(Written<Char>(kEvening, type | FTS_NOTIMEMARKER, FALSE).empty());
    }
    // The number is the whole type in hexadecimal, so this is the report for 0x5 together with
    // FTS_NOTIMEMARKER.
    CHECK(output.Contains("FileTimeString: invalid type parameter (0805)!\n"));

    // With the top bit set the count is no valid file time for the system. Unlike with a bad
    // layout, the buffer is then left as it was.
    const FILETIME bad = FromCount(0x8000000000000000);
    const Guarded<Char> buffer{4};
    CHECK(!write(&bad, FTS_DATE, buffer.Data(), 4));
    CHECK(buffer.Shown() == "####");

    const ExpectAssertions expected{"lpcFT != NULL", "lpszBuff != NULL"};
    CHECK(!write(nullptr, FTS_DATE, buffer.Data(), 4));
    CHECK(!write(&kEvening, FTS_DATE, nullptr, 4));
}

TEST_CASE("text to file time is reserved, and says nothing")
{
    const DebugOutput output;
    // Recognisable values, so that the check below can tell that neither the time nor the end
    // pointers were written.
    FILETIME time{1, 2};
    LPCSTR end = nullptr;
    LPCWSTR wideEnd = nullptr;
    CHECK(FileTimeFromStringA("22:05:07", FTS_TIME, &time, &end, nullptr) == 0);
    CHECK(FileTimeFromStringW(L"22:05:07", FTS_TIME, &time, &wideEnd, nullptr) == 0);
    CHECK((time.dwLowDateTime == 1 && time.dwHighDateTime == 2 && !end && !wideEnd));
    CHECK(output.Lines().empty());
    FileTimeString_Initialise();
    FileTimeString_Uninitialise();
}
