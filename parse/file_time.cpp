#define ZO_UNIT "QWTimFns"

#include <fennor/file_time.h>
#include <incpriv/assertion.h>
#include <incpriv/chars.h>

namespace {

constexpr ULONGLONG kTicksPerSecond = 10'000'000;
constexpr UINT kSecondsPerMinute = 60;
constexpr UINT kMinutesPerHour = 60;
constexpr UINT kSecondsPerHour = kSecondsPerMinute * kMinutesPerHour;

// The sizes of the working texts, with their terminators.
template <class Char>
constexpr int kTimeSize = Pick<Char>(24, 21);
template <class Char>
constexpr int kSeparatorSize = Pick<Char>(10, 21);
constexpr int kDateSize = 21;
constexpr int kMillisecondsLength = 4;
constexpr int kTextSize = 256;

// What a negative count stands for.
template <class Char>
constexpr int kDefaultCount = Pick<Char>(46, 44);

ULONGLONG TotalSeconds(const FILETIME& duration)
{
    return (static_cast<ULONGLONG>(duration.dwHighDateTime) << 32 | duration.dwLowDateTime) / kTicksPerSecond;
}

// A count of minutes or seconds, `perHour` of them to the hour and `perNextUnit` to the next unit up.
ULONG ApplyFlags(ULONGLONG total, UINT perHour, UINT perNextUnit, UINT flags)
{
    if (flags & FTD_WHOLE_HOURS)
        return total - total % perHour;
    return flags & FTD_REMAINDER ? total % perNextUnit : total;
}

template <class Char>
bool HasTwelveHourClock()
{
    Char setting[2];
    return ZO_AW(Char, GetLocaleInfo)(LOCALE_USER_DEFAULT, LOCALE_ITIME, setting, 2) && setting[0] != '1';
}

template <class Char>
bool FormatTime(const SYSTEMTIME& time, UINT type, Char* text)
{
    DWORD flags = type & FTS_NOSECONDS ? TIME_NOSECONDS : 0;
    if (type & (FTS_NOTIMEMARKER | FTS_MILLISECONDS))
        flags |= TIME_NOTIMEMARKER;
    if (type & (FTS_FORCE24HOUR | FTS_MILLISECONDS))
        flags |= TIME_FORCE24HOURFORMAT;
    else if (HasTwelveHourClock<Char>())
        flags |= TIME_FORCE24HOURFORMAT | TIME_NOTIMEMARKER; // "16:05 PM" would say the time twice

    if (!ZO_AW(Char, GetTimeFormat)(LOCALE_USER_DEFAULT, flags, &time, nullptr, text, kTimeSize<Char>))
        return false;
    if (type & FTS_MILLISECONDS)
        ZO_AW(Char, wsprintf)(text + rt::Length(text), ZO_TEXT(Char, ".%03d"), time.wMilliseconds);
    return true;
}

template <class Char>
bool FormatDate(const SYSTEMTIME& time, Char* text)
{
    return ZO_AW(Char, GetDateFormat)(LOCALE_USER_DEFAULT, DATE_SHORTDATE, &time, nullptr, text, kDateSize);
}

// Writes nothing when the locale has no separator.
template <class Char>
void FormatDuration(const FILETIME* duration, Char* text)
{
    Char separator[kSeparatorSize<Char>];
    if (!ZO_AW(Char, GetLocaleInfo)(LOCALE_USER_DEFAULT, LOCALE_STIME, separator, kSeparatorSize<Char>))
        return;
    const auto print = ZO_AW(Char, wsprintf);
    print(text, ZO_TEXT(Char, "%ld%s%02d%s%02d"), FileTime_GetHours(duration), separator,
          FileTime_GetMinutes(duration, FTD_REMAINDER), separator, FileTime_GetSeconds(duration, FTD_REMAINDER));
}

bool ReportInvalidType(UINT type)
{
    Trace_PrintfA("FileTimeString: invalid type parameter (%04X)!\n", type);
    ZO_FAIL("0");
    return false;
}

template <class Char>
bool Compose(const FILETIME* fileTime, const SYSTEMTIME& moment, UINT type, Char* text)
{
    Char time[kTimeSize<Char> + kMillisecondsLength];
    Char date[kDateSize];
    if (((type & FTS_TIME) && !FormatTime(moment, type, time)) || ((type & FTS_DATE) && !FormatDate(moment, date)))
        return false;

    switch (type & FTS_LAYOUTMASK) {
    case FTS_TIME: rt::Copy(text, time); return true;
    case FTS_DATE: rt::Copy(text, date); return true;
    case FTS_DATETIME: ZO_AW(Char, wsprintf)(text, ZO_TEXT(Char, "%s %s"), date, time); return true;
    case FTS_TIMEDATE: ZO_AW(Char, wsprintf)(text, ZO_TEXT(Char, "%s %s"), time, date); return true;
    case FTS_DURATION: FormatDuration(fileTime, text); return true;
    default: return ReportInvalidType(type);
    }
}

template <class Char>
BOOL ToText(const FILETIME* fileTime, UINT type, Char* buffer, int count)
{
    ZO_ASSERT(fileTime, "lpcFT != NULL");
    ZO_ASSERT(buffer, "lpszBuff != NULL");
    SYSTEMTIME moment;
    if (!fileTime || !buffer || !FileTimeToSystemTime(fileTime, &moment))
        return FALSE;
    if (count != 0)
        *buffer = 0;

    Char text[kTextSize];
    *text = 0;
    if (!Compose(fileTime, moment, type, text))
        return FALSE;
    rt::CopyPadded(buffer, text, count < 0 ? kDefaultCount<Char> : count);
    return TRUE;
}

} // namespace

void WINAPI FileTimeString_Initialise() {}
void WINAPI FileTimeString_Uninitialise() {}

BOOL WINAPI FileTimeStringA(const FILETIME* time, UINT type, LPSTR buffer, int count)
{
    return ToText(time, type, buffer, count);
}

BOOL WINAPI FileTimeStringW(const FILETIME* time, UINT type, LPWSTR buffer, int count)
{
    return ToText(time, type, buffer, count);
}

int WINAPI FileTimeFromStringA(LPCSTR, UINT, FILETIME*, LPCSTR*, void*) { return 0; }
int WINAPI FileTimeFromStringW(LPCWSTR, UINT, FILETIME*, LPCWSTR*, void*) { return 0; }

LONG WINAPI FileTime_GetHours(const FILETIME* duration) { return TotalSeconds(*duration) / kSecondsPerHour; }

ULONG WINAPI FileTime_GetMinutes(const FILETIME* duration, UINT flags)
{
    return ApplyFlags(TotalSeconds(*duration) / kSecondsPerMinute, kMinutesPerHour, kMinutesPerHour, flags);
}

ULONG WINAPI FileTime_GetSeconds(const FILETIME* duration, UINT flags)
{
    return ApplyFlags(TotalSeconds(*duration), kSecondsPerHour, kSecondsPerMinute, flags);
}
