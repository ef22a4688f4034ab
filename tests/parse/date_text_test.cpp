/*
 * Tests the lookup of items in delimited lists and the conversion between times and texts such as
 * "02 Jan 1980". Expected times come from LocalTime, which uses the runtime's local zone, so the
 * checks do not depend on where they run. Guarded buffers and texts show whether a function
 * touches memory outside what it was given. In what they show, a | is a written terminator and a #
 * an untouched place.
 */
#include "guarded.h"

#include <fennor/date_text.h>
#include <fennor/indexed_string.h>
#include <tests/support/char_sets.h>

namespace {

// Both lists end with a delimiter, after which no further item begins, so the indexes run from 0
// to 6 and from 0 to 11.
constexpr char kDays[] = "Sun;Mon;Tue;Wed;Thu;Fri;Sat;";
constexpr char kMonths[] = "Jan;Feb;Mar;Apr;May;Jun;Jul;Aug;Sep;Oct;Nov;Dec;";

__time32_t LocalTime(int year, int month, int day, int hour = 0, int minute = 0, int second = 0)
{
    // The runtime counts months from 0 and years from 1900. With -1 it decides itself whether
    // daylight saving time applies.
    tm fields{.tm_sec = second,
              .tm_min = minute,
              .tm_hour = hour,
              .tm_mday = day,
              .tm_mon = month - 1,
              .tm_year = year - 1900,
              .tm_isdst = -1};
    // Gives -1 for a time that does not fit, and brings fields out of range back into it.
    return _mktime32(&fields);
}

} // namespace

TEST_CASE_TEMPLATE("an item is found when it begins the text or the text begins it", Char, char, WCHAR)
{
    const struct {
        LPCSTR text;
        LPCSTR list;
        int index;
    } rows[] = {
        {"Tue", kDays, 2}, {"Wednesday", kDays, 3}, {"Sa", kDays, 6},          {"Sun", kDays, 0}, {"Xyz", kDays, -1},
        {"", kDays, -1},   {nullptr, kDays, -1},    {"Tue", nullptr, -1},      {"b", "a;;b", 2},  {"b", "a;;b;", 2},
        {"", "a;;b", -1},  {"c", "a;;b", -1},       {"Dec 1980", kMonths, 11},
    };
    // "Wednesday" begins with the item "Wed", and "Sa" begins the item "Sat", so either may be the
    // longer one. An empty item is counted but never matches: "b" is found in "a;;b" at 2, not at
    // 1.
    for (const auto& row : rows) {
        CAPTURE(row.text ? row.text : "NULL");
        CHECK(ZO_AW(Char, ItemIndexFromString)(TextIn<Char>(row.text), TextIn<Char>(row.list), ';') == row.index);
    }
    CHECK(ZO_AW(Char, ItemIndexFromString)(TextIn<Char>("b"), TextIn<Char>("a,b"), ',') == 1);
}

TEST_CASE_TEMPLATE("an item is copied padded with terminators, and cut without one when it fills the buffer", Char,
                   char, WCHAR)
{
    const struct {
        LPCSTR list;
        int index;
        int size;
        std::string written;
        // The number of characters copied, so 4 for "January" cut to "Janu", and -1 when there is
        // no such item. An item that exists but is empty gives 0.
        int result;
    } rows[] = {
        {kMonths, 2, 10, "Mar|||||||", 3}, {kMonths, 11, 4, "Dec|", 3},
        {kMonths, 12, 4, "|", -1}, // a closing delimiter starts no item
        {kMonths, -1, 4, "|", -1},         {nullptr, 0, 4, "|", -1},
        {"January;Feb", 0, 4, "Janu", 4},  {"January;Feb", 1, 3, "Feb", 3},
        {"a;;b", 1, 2, "||", 0},           {"a;;b", 2, 2, "b|", 1},
        {"a;;b", 3, 2, "|", -1},           {kMonths, 4, 0, "", 3},
    };
    for (const auto& row : rows) {
        CAPTURE(row.index);
        // At least one place, so that the row with size 0 can show that nothing is written. That
        // row still returns 3, the length of "May".
        const Guarded<Char> buffer{std::max(row.size, 1)};
        CHECK(ZO_AW(Char, ItemFromIndexedString)(TextIn<Char>(row.list), ';', row.index, buffer.Data(), row.size) ==
              row.result);
        CHECK(buffer.Shown() == Showing(row.written, std::max(row.size, 1)));
    }
    // A null buffer asks for the length too, whatever size comes with it.
    CHECK(ZO_AW(Char, ItemFromIndexedString)(TextIn<Char>(kMonths), ';', 5, nullptr, 10) == 3);

    // An empty list is reported, but its item 0 counts as an empty one and gives 0, whereas a null
    // list gave -1 above without a report.
    const ExpectAssertions expected{"*pcszFind"};
    CHECK(ZO_AW(Char, ItemFromIndexedString)(TextIn<Char>(""), ';', 0, nullptr, 0) == 0);
}

TEST_CASE("a buffer that cannot be written is reported and left alone")
{
    const LPCSTR ansiReport = "IsValidMemory(pszDest,cchDest*sizeof(AChar),ZOIVMF_WRITE)";
    const LPCSTR wideReport = "IsValidMemory(pszDest,cchDest*sizeof(WChar),ZOIVMF_WRITE)";
    // In the order of the calls below: too small a buffer in both character sets, then a read-only
    // one in both.
    const ExpectAssertions expected{ansiReport, wideReport, ansiReport, wideReport};
    const Guarded<char> ansi{2};
    const Guarded<WCHAR> wide{2};
    // The buffer has 2 places but 3 are claimed. The whole claim is checked before anything is
    // written, so even the two real places keep their #.
    CHECK(ItemFromIndexedStringA(kMonths, ';', 0, ansi.Data(), 3) == -1);
    CHECK(ItemFromIndexedStringW(L"Jan;", ';', 0, wide.Data(), 3) == -1);
    CHECK(ansi.Shown() == "##");

    // Now the size is right, and it is the protection that must be noticed.
    ansi.MakeReadOnly();
    wide.MakeReadOnly();
    CHECK(ItemFromIndexedStringA(kMonths, ';', 0, ansi.Data(), 2) == -1);
    CHECK(ItemFromIndexedStringW(L"Jan;", ';', 0, wide.Data(), 2) == -1);
    CHECK(ansi.Shown() == "##");
}

TEST_CASE("dates survive the trip to text and back")
{
    // The set includes a leap day, the last second of a year and a day shortly before the end of
    // the 32-bit range on 19 January 2038.
    const __time32_t times[] = {
        LocalTime(1980, 1, 2, 10, 30, 0), LocalTime(2000, 2, 29, 0, 0, 0), LocalTime(1999, 12, 31, 23, 59, 59),
        LocalTime(2038, 1, 18, 1, 2, 3),  LocalTime(1970, 1, 2, 0, 0, 7),  LocalTime(2026, 10, 9, 9, 8, 0),
    };
    for (const __time32_t time : times) {
        // LocalTime's failure value is also the parsers', so without this a failed row could pass
        // unnoticed.
        REQUIRE(time != -1);
        // Copied into a string at once, because the runtime reuses its buffer. The text has the
        // form "Wed Jan 02 10:30:00 1980" and a newline.
        const std::string full = _ctime32(&time);
        CAPTURE(full);
        CHECK(strtotime(full.c_str()) == time);
        CHECK(strtotime(("  " + full).c_str()) == time);

        const std::string date = cdate(&time);
        CHECK(date.size() == 11);
        // Put together from the full text: "02 " from 8, "Jan " from 4 and "1980" from 20.
        CHECK(date == full.substr(8, 3) + full.substr(4, 4) + full.substr(20, 4));
        tm fields = *_localtime32(&time);
        // The date text carries no time of day, so the way back ends at local midnight.
        CHECK(strtodate(date.c_str()) == LocalTime(fields.tm_year + 1900, fields.tm_mon + 1, fields.tm_mday));
    }
    const __time32_t time = LocalTime(1980, 1, 2, 12);
    CHECK(std::string{cdate(&time)} == "02 Jan 1980");
    CHECK(std::wstring{_wcdate(&time)} == L"02 Jan 1980");
}

TEST_CASE("each field is read from its own characters")
{
    CHECK(strtotime("Wed Jan 02 10:30:00 1980") == LocalTime(1980, 1, 2, 10, 30, 0));
    CHECK(strtotime("Wed Jan 02 00:00:00 1980") == LocalTime(1980, 1, 2, 0, 0, 0));
    CHECK(strtotime("Mon Mar 03 05:06:07 2025\n") == LocalTime(2025, 3, 3, 5, 6, 7));
    // Day 0 is not refused but becomes the last day of the month before.
    CHECK(strtodate("00 Feb 1990") == LocalTime(1990, 1, 31));
    CHECK(strtodate("07 Jul 2001") == LocalTime(2001, 7, 7));
    // The day of the week is not checked; an unknown month is December of the year before.
    CHECK(strtotime("Xyz Jan 02 10:30:00 1980") == LocalTime(1980, 1, 2, 10, 30, 0));
    CHECK(strtodate("02 Xyz 1980") == LocalTime(1979, 12, 2));
}

TEST_CASE("a text that ends before its year is not read past its end")
{
    // The texts stop after different fields, with and without the blank before the year. Giving -1
    // is half of the test, the other half is that the guarded memory behind the text is not
    // touched.
    for (const char* text : {"", "Wed", "Wed Jan 02 10:30:00", "Wed Jan 02 10:30:00 "}) {
        CAPTURE(text);
        CHECK(strtotime(GuardedText<char>(text)) == -1);
        CHECK(_wcstotime(GuardedText<WCHAR>(text)) == -1);
    }
    for (const char* text : {"", "02", "02 Jan", "02 Jan "}) {
        CAPTURE(text);
        CHECK(strtodate(GuardedText<char>(text)) == -1);
        CHECK(_wcstodate(GuardedText<WCHAR>(text)) == -1);
    }
    CHECK(strtotime(GuardedText<char>("Wed Jan 02 10:30:00 1980")) == LocalTime(1980, 1, 2, 10, 30, 0));
    CHECK(strtodate(GuardedText<char>("02 Jan 1980")) == LocalTime(1980, 1, 2));
    // Here there is something where the year should be, but a single digit is not enough.
    CHECK(strtodate(GuardedText<char>("02 Jan 1")) == -1);
}

TEST_CASE("the wide parsers read their numbers with the reserved wide parser, and so fail")
{
    const DebugOutput output;
    {
        // One report for each number: day, hour, minute, second and year. Reading goes on after
        // the first one fails. A date has just two, day and year.
        const ExpectAssertions expected{"0", "0", "0", "0", "0"};
        CHECK(_wcstotime(L"Wed Jan 02 10:30:00 1980") == -1);
    }
    {
        const ExpectAssertions expected{"0", "0"};
        CHECK(_wcstodate(L"02 Jan 1980") == -1);
    }
    CHECK(output.Contains("LongFromStringW - not yet implemented!\n"));

    // One report for each of the four calls below.
    const ExpectAssertions expected{"pcszStr", "pcszStr", "pcszStr", "pcszStr"};
    CHECK(strtotime(nullptr) == -1);
    CHECK(strtodate(nullptr) == -1);
    CHECK(_wcstotime(nullptr) == -1);
    CHECK(_wcstodate(nullptr) == -1);
}

TEST_CASE("a time that the runtime cannot convert gives no date")
{
    // One second before 1970, which the runtime's 32-bit conversion to local time answers with
    // null.
    const __time32_t before = -1;
    CHECK(cdate(&before) == nullptr);
    CHECK(_wcdate(&before) == nullptr);
}
