// FileTimeStringA writes by the user's date and time pictures, so the text is read by walking the same pictures.
#include "value_parsers.h"

#include <fennor/file_time.h>
#include <incpriv/chars.h>

#include <bit>
#include <optional>

namespace {

using Ticks = ULONGLONG;

constexpr Ticks kSecond = 10'000'000;
constexpr Ticks kMinute = 60 * kSecond;
constexpr Ticks kHour = 60 * kMinute;
constexpr Ticks kDay = 24 * kHour;

constexpr int kLocaleTextSize = 81;
constexpr int kShortestName = 3; // "MMM" and "ddd" stand for names, and shorter runs for numbers
constexpr DWORD kUsualLastTwoDigitYear = 2029;

struct NumberForm {
    int digits;
    int least;
    int most;
};

constexpr NumberForm kYearForm{4, 0, 9999};
constexpr NumberForm kMonthForm{2, 1, 12};
constexpr NumberForm kDayForm{2, 1, 31};
constexpr NumberForm kHourForm{2, 0, 23};
constexpr NumberForm kSixtiethsForm{2, 0, 59};
// Nine digits fit an int. The limit is one hour short of the 256204778 whole hours in MAXLONGLONG,
// which leaves room for 59 minutes and 59 seconds.
constexpr NumberForm kDurationHoursForm{9, 0, MAXLONGLONG / kHour - 1};

struct LocaleText {
    explicit LocaleText(LCTYPE type) { GetLocaleInfoA(LOCALE_USER_DEFAULT, type, text, kLocaleTextSize); }

    // Starts out empty, so a locale type that yields nothing reads as an empty string, which
    // ReadPicture and ReadWord treat as a failure.
    char text[kLocaleTextSize]{};
};

int FullYear(int twoDigits)
{
    DWORD last = kUsualLastTwoDigitYear;
    GetCalendarInfoA(LOCALE_USER_DEFAULT, CAL_GREGORIAN, CAL_ITWODIGITYEARMAX | CAL_RETURN_NUMBER, nullptr, 0, &last);
    // Picks the latest year that ends in these digits and is not after the last one. With 2029, 29
    // gives 2029 and 30 gives 2029 - 99 = 1930.
    return last - (last - twoDigits) % 100;
}

// What cannot be read is not consumed, so a failure leaves the position at the fault.
class Reader {
public:
    explicit Reader(LPCSTR text) : next{text} {}

    // These change their own half of the ticks.
    bool ReadDate(Ticks& ticks);
    bool ReadTime(Ticks& ticks);
    bool ReadDuration(Ticks& ticks);

    bool AtEnd() { return !*(next = SkipBlanks(next)); }
    LPCSTR Position() const { return next; }

private:
    bool ReadPicture(LCTYPE type);
    bool ReadField(char letter, int repeats, bool separated);
    bool ReadNumber(NumberForm form, int& number);
    bool ReadYear();
    bool ReadMonthName();
    bool ReadWord(LCTYPE type);
    bool ReadCharacter(char character);
    std::optional<int> ReadName(LCTYPE firstLong, LCTYPE firstShort, int count);
    void ReadMarker();

    Ticks Clock() const { return hour * kHour + minute * kMinute + second * kSecond; }

    LPCSTR next;
    LPCSTR dayPosition = nullptr;
    int year = 0, month = 0, day = 0, hour = 0, minute = 0, second = 0;
    std::optional<bool> afternoon;
};

bool Reader::ReadDate(Ticks& ticks)
{
    if (!ReadPicture(LOCALE_SSHORTDATE))
        return false;

    SYSTEMTIME date{};
    date.wYear = year;
    date.wMonth = month;
    date.wDay = day;

    // Wine takes 29 February in any year, as 1 March.
    FILETIME midnight;
    // The date is converted back to catch a day that rolled over into the next month. The position
    // then returns to the day, which is where the fault lies.
    if (!SystemTimeToFileTime(&date, &midnight) || !FileTimeToSystemTime(&midnight, &date) || date.wDay != day) {
        next = dayPosition ? dayPosition : next;
        return false;
    }
    ticks = std::bit_cast<Ticks>(midnight) + ticks % kDay;
    return true;
}

bool Reader::ReadTime(Ticks& ticks)
{
    if (!ReadPicture(LOCALE_STIMEFORMAT))
        return false;

    // The marker is written beside 24-hour times too, so it counts only where the hour leaves room for doubt.
    if (afternoon && hour >= 1 && hour <= 12)
        hour = hour % 12 + (*afternoon ? 12 : 0);
    // Replaces the time of day and keeps the date. The difference may wrap below zero when the new
    // time is the earlier one, but the unsigned addition cancels that.
    ticks += Clock() - ticks % kDay;
    return true;
}

bool Reader::ReadDuration(Ticks& ticks)
{
    if (!ReadNumber(kDurationHoursForm, hour) || !ReadWord(LOCALE_STIME) || !ReadNumber(kSixtiethsForm, minute))
        return false;
    // Seconds may be left out together with their separator, but a separator without seconds is a
    // failure.
    if (ReadWord(LOCALE_STIME) && !ReadNumber(kSixtiethsForm, second))
        return false;
    // Replaces the whole value, unlike a date or a time: "36:15" gives 36 hours and 15 minutes in
    // ticks, whatever was there before.
    ticks = Clock();
    return true;
}

bool Reader::ReadPicture(LCTYPE type)
{
    const LocaleText picture{type};
    bool quoted = false;
    bool separated = true; // all the literal text since the last field was there
    for (LPCSTR part = picture.text; *part;) {
        const char letter = *part++;
        if (letter == '\'') {
            quoted = !quoted;
        } else if (quoted || !rt::Find("yMdhHmst", letter)) {
            // A missing literal is no failure yet; the next field decides. Spaces in the picture
            // ask for nothing, because the readers skip blanks themselves.
            separated = separated && (letter == ' ' || ReadCharacter(letter));
        } else {
            int repeats = 1;
            for (; *part == letter; ++part)
                ++repeats;
            if (!ReadField(letter, repeats, separated))
                return false;
            separated = true;
        }
    }
    return *picture.text;
}

bool Reader::ReadField(char letter, int repeats, bool separated)
{
    if (letter == 't') {
        ReadMarker();
        return true;
    }
    // Only the seconds may be missing with their separator. Under "h:mm:ss tt", "2:30 PM" has no
    // second colon, so the seconds stay 0 and the marker is still read.
    if (!separated)
        return letter == 's';

    const bool named = repeats >= kShortestName;
    // The name must be one of the seven, but it is not compared with the weekday of the date.
    if (letter == 'd' && named)
        return ReadName(LOCALE_SDAYNAME1, LOCALE_SABBREVDAYNAME1, 7).has_value();
    if (letter == 'd')
        dayPosition = SkipBlanks(next);
    switch (letter) {
    case 'y': return ReadYear();
    case 'M': return named ? ReadMonthName() : ReadNumber(kMonthForm, month);
    case 'd': return ReadNumber(kDayForm, day);
    case 'm': return ReadNumber(kSixtiethsForm, minute);
    case 's': return ReadNumber(kSixtiethsForm, second);
    // Both 'h' and 'H' take 0 to 23, so "14:00" can be read under a 12-hour picture.
    default: return ReadNumber(kHourForm, hour);
    }
}

bool Reader::ReadNumber(NumberForm form, int& number)
{
    next = SkipBlanks(next);
    int length = 0;
    int value = 0;
    // Stops at the form's digit count, so fields may stand side by side: "20240131" under
    // "yyyyMMdd" splits into 2024, 01 and 31.
    for (; length < form.digits && IsDecimalDigit(next[length]); ++length)
        value = value * 10 + (next[length] - '0');
    if (length == 0 || value < form.least || value > form.most)
        return false;
    next += length;
    number = value;
    return true;
}

bool Reader::ReadYear()
{
    const LPCSTR start = SkipBlanks(next);
    if (!ReadNumber(kYearForm, year))
        return false;
    // Goes by the digits written, not by the value: "05" is completed to a full year, while "0005"
    // stays 5.
    if (next - start <= 2)
        year = FullYear(year);
    return true;
}

bool Reader::ReadMonthName()
{
    const auto index = ReadName(LOCALE_SMONTHNAME1, LOCALE_SABBREVMONTHNAME1, kMonthForm.most);
    if (index)
        month = *index + 1;
    return index.has_value();
}

// The long names come first, because the short ones are their beginnings.
std::optional<int> Reader::ReadName(LCTYPE firstLong, LCTYPE firstShort, int count)
{
    for (const LCTYPE first : {firstLong, firstShort}) {
        for (int index = 0; index < count; ++index) {
            // The locale types of the names are consecutive, so adding the index reaches each of
            // them in turn.
            if (ReadWord(first + index))
                return index;
        }
    }
    return {};
}

// Without a marker `afternoon` stays unset, and ReadTime takes the hour as it is written.
void Reader::ReadMarker()
{
    if (ReadWord(LOCALE_S1159))
        afternoon = false;
    else if (ReadWord(LOCALE_S2359))
        afternoon = true;
}

bool Reader::ReadWord(LCTYPE type)
{
    const LocaleText word{type};
    const int length = rt::Length(word.text);
    next = SkipBlanks(next);
    // An empty word would match anywhere: an empty morning marker would turn 12:30 into 0:30. The
    // text must also be long enough, because the comparison is given a fixed length.
    if (length == 0 || rt::Length(next, length) < length)
        return false;
    if (CompareStringA(LOCALE_USER_DEFAULT, NORM_IGNORECASE, next, length, word.text, length) != CSTR_EQUAL)
        return false;
    next += length;
    return true;
}

bool Reader::ReadCharacter(char character)
{
    next = SkipBlanks(next);
    if (*next != character)
        return false;
    ++next;
    return true;
}

bool ReadLayout(Reader& reader, int layout, Ticks& ticks)
{
    switch (layout) {
    case FTS_TIME: return reader.ReadTime(ticks);
    case FTS_DATE: return reader.ReadDate(ticks);
    // The second part works on the ticks that the first has changed. Each keeps the other's half,
    // so both orders give the same value.
    case FTS_DATETIME: return reader.ReadDate(ticks) && reader.ReadTime(ticks);
    case FTS_TIMEDATE: return reader.ReadTime(ticks) && reader.ReadDate(ticks);
    case FTS_DURATION: return reader.ReadDuration(ticks);
    default: return false;
    }
}

} // namespace

bool ParseFileTime(LPCSTR text, int type, FILETIME& value, LPCSTR* end)
{
    Reader reader{text};
    // Works on a copy that starts from the caller's value. A time alone therefore keeps the
    // caller's date, a date alone keeps the time of day, and a failure leaves `value` untouched.
    auto ticks = std::bit_cast<Ticks>(value);
    const bool read = ReadLayout(reader, type & FTS_LAYOUTMASK, ticks) && reader.AtEnd();
    if (read)
        value = std::bit_cast<FILETIME>(ticks);
    // Set on failure too, where it shows how far the reading got. Text left over after a complete
    // value is a failure as well, with the end pointing at that text.
    if (end)
        *end = reader.Position();
    return read;
}
