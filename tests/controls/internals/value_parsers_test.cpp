#include <controls/core/value_parsers.h>
#include <fennor/file_time.h>
#include <lumret/cell.h>
#include <tests/support/debug_output.h>
#include <tests/support/import_patch.h>

#include <bit>

namespace {

constexpr ULONGLONG kSecond = 10'000'000;

ULONGLONG Ticks(WORD year, WORD month, WORD day, WORD hour = 0, WORD minute = 0, WORD second = 0)
{
    const SYSTEMTIME time{year, month, 0, day, hour, minute, second, 0};
    FILETIME value;
    REQUIRE(SystemTimeToFileTime(&time, &value));
    return std::bit_cast<ULONGLONG>(value);
}

// The position of the fault, or -1.
int Read(const std::string& text, int type, ULONGLONG& ticks)
{
    auto value = std::bit_cast<FILETIME>(ticks);
    LPCSTR end = nullptr;
    const bool read = ParseFileTime(text.c_str(), type, value, &end);
    ticks = std::bit_cast<ULONGLONG>(value);
    return read ? -1 : end - text.c_str();
}

// The user's locale as this program sees it, without touching the settings that other programs share.
class PretendLocale {
public:
    explicit PretendLocale(LCID locale) { current = locale; }

private:
    static int WINAPI Answer(LCID, LCTYPE type, LPSTR text, int size)
    {
        WCHAR wide[MAX_PATH]{};
        GetLocaleInfoW(current, type | LOCALE_NOUSEROVERRIDE, wide, MAX_PATH);
        return WideCharToMultiByte(CP_ACP, 0, wide, -1, text, size, nullptr, nullptr);
    }

    static inline LCID current;
    ImportPatch patch{nullptr, "GetLocaleInfoA", Answer};
};

constexpr LCID kAmerican = 0x0409;

} // namespace

TEST_CASE("a double is the longest beginning that forms a number")
{
    const struct {
        std::string text;
        double value;
        int end;
    } rows[] = {
        {" \t-12.5x", -12.5, 7},
        {"+.5", 0.5, 3},
        {"7.", 7, 2},
        {"1.2.3", 1.2, 3},
        {"15d-1", 1.5, 5},
        {"2E+3", 2000, 4},
        {"1.5e", 1.5, 3},
        {"1.5e+", 1.5, 3},
        {"0.000", 0, 5},
        {"0.1", 0.1, 3},
        {"0x1F", 0, 1},
        {" -.e5", 0, 0},
        {"inf", 0, 0},
        {"", 0, 0},
        {"1e-99999999999", 0, 14},
        {"1.7976931348623157e308", 1.7976931348623157e308, 22},
        {"1" + std::string(100, '0'), 1e100, 101},
        {"." + std::string(100, '0') + "25", 25e-102, 103},
    };
    for (const auto& row : rows) {
        CAPTURE(row.text);
        LPCSTR end = nullptr;
        const double value = ParseDouble(row.text.c_str(), &end);
        CHECK(std::bit_cast<ULONGLONG>(value) == std::bit_cast<ULONGLONG>(row.value));
        CHECK(end - row.text.c_str() == row.end);
    }
}

TEST_CASE("what FileTimeStringA writes is read back at every hour, with and without seconds")
{
    for (const int type : {QCCIT_DATETIME, QCCIT_TIMEDATE}) {
        for (WORD hour = 0; hour < 24; ++hour) {
            for (const WORD second : {0, 7}) {
                const auto written = std::bit_cast<FILETIME>(Ticks(2006, 3, 2, hour, 5, second));
                char text[100]{};
                FileTimeStringA(&written, (type & FTS_LAYOUTMASK) | (second ? 0 : FTS_NOSECONDS), text, 99);
                CAPTURE(text);
                ULONGLONG ticks = 0;
                CHECK(Read(text, type, ticks) == -1);
                CHECK(ticks == std::bit_cast<ULONGLONG>(written));
            }
        }
    }
}

TEST_CASE("the order and the separators are the locale's")
{
    // British, German, Swedish, Finnish, Hungarian, Dutch, Australian, Czech.
    for (const LCID locale : {0x0809, 0x0407, 0x041D, 0x040B, 0x040E, 0x0413, 0x0C09, 0x0405}) {
        for (const WORD second : {0, 7}) {
            const SYSTEMTIME time{2006, 3, 0, 2, 22, 5, second, 0};
            char date[40];
            char clock[40];
            GetDateFormatA(locale, DATE_SHORTDATE, &time, nullptr, date, sizeof date);
            GetTimeFormatA(locale, TIME_FORCE24HOURFORMAT | (second ? 0 : TIME_NOSECONDS), &time, nullptr, clock, 40);

            const PretendLocale pretence{locale};
            for (const auto& [type, text] : {std::pair{QCCIT_DATETIME, date + std::string{" "} + clock},
                                             {QCCIT_TIMEDATE, clock + std::string{" "} + date}}) {
                INFO(std::string{text});
                ULONGLONG ticks = 0;
                CHECK(Read(text, type, ticks) == -1);
                CHECK(ticks == Ticks(2006, 3, 2, 22, 5, second));
            }
        }
    }
}

TEST_CASE("a typed text changes only its own half, and a fault nothing")
{
    const PretendLocale pretence{kAmerican};
    const ULONGLONG old = Ticks(2006, 3, 2, 10, 5, 7);
    const struct {
        int type;
        std::string text;
        int fault;
        ULONGLONG ticks;
    } rows[] = {
        {QCCIT_TIME, " 9:30pm ", -1, Ticks(2006, 3, 2, 21, 30)},
        {QCCIT_TIME, "12:30 AM", -1, Ticks(2006, 3, 2, 0, 30)},
        {QCCIT_TIME, "12:30:09", -1, Ticks(2006, 3, 2, 12, 30, 9)},
        {QCCIT_DATE, "12/31/99", -1, Ticks(1999, 12, 31, 10, 5, 7)},
        {QCCIT_DATE, "2/29/04", -1, Ticks(2004, 2, 29, 10, 5, 7)},
        {QCCIT_DURATION, "26:00:03", -1, (26 * 3600 + 3) * kSecond},
        {QCCIT_DURATION, "0:02", -1, 120 * kSecond},
        {QCCIT_TIME, "", 0, old},
        {QCCIT_TIME, "24:00", 0, old},
        {QCCIT_TIME, "10:60", 3, old},
        {QCCIT_TIME, "10:05 x", 6, old},
        {QCCIT_DATE, "2/29/2006", 2, old},
        {QCCIT_DATE, "2-28-2006", 1, old},
        {QCCIT_DATETIME, "2/28/2006", 9, old},
        {QCCIT_DURATION, "999999999:00", 0, old},
    };
    for (const auto& row : rows) {
        CAPTURE(row.text);
        ULONGLONG ticks = old;
        CHECK(Read(row.text, row.type, ticks) == row.fault);
        CHECK(ticks == row.ticks);
    }
}
