// The indicators and the clock.
#include "status_bar.h"

#include <fennor/file_time.h>

#include <algorithm>
#include <shellapi.h>
#include <string_view>

namespace {

constexpr int kClockPadding = 4;
constexpr UINT kLabelFormat = DT_CENTER | DT_VCENTER | DT_SINGLELINE;
// IndicatorLabel reads this at the id less one, so the order must follow the ids, and a new id
// needs its label at the matching place.
constexpr std::array<LPCSTR, QSBI_COUNT> kLabels{"EXT", "CAPS", "NUM", "SCR", "OVR", "REC", "READ", "KANA"};

bool IsValidIndicator(WPARAM id) { return id >= QSBI_EXT && id <= QSBI_COUNT; }

// The clock's text for a time; empty when it cannot be had.
struct ClockText {
    explicit ClockText(const SYSTEMTIME& time)
    {
        FILETIME file;
        // The file time is used only if the first conversion succeeded. One byte is held back from
        // the size, so the zeroed buffer keeps its last terminator.
        valid = SystemTimeToFileTime(&time, &file) && FileTimeStringA(&file, FTS_TIME, text, sizeof text - 1);
    }

    int Length() const { return valid ? lstrlenA(text) : 0; }

    CHAR text[1001]{};
    bool valid;
};

SYSTEMTIME LocalTime()
{
    SYSTEMTIME now;
    GetLocalTime(&now);
    return now;
}

} // namespace

LPCSTR IndicatorLabel(UINT id) { return kLabels[id - 1]; }

// Looks for an `s` in the user's time format: "HH:mm:ss" has one, "HH:mm" has none. If the format
// cannot be read the buffer stays empty and the answer is false.
bool ClockShowsSeconds()
{
    CHAR format[101]{};
    GetLocaleInfoA(LOCALE_USER_DEFAULT, LOCALE_STIMEFORMAT, format, sizeof format);
    return std::string_view{format}.find('s') != std::string_view::npos;
}

// Present ones take the new state; a new one goes to the left of the others.
LRESULT StatusBar::SetIndicator(WPARAM id, bool on)
{
    if (!ZO_ASSERT(IsValidIndicator(id), "IsValidIndicator(indicator)"))
        return 0;
    for (Indicator& indicator : std::span{indicators}.first(indicatorCount)) {
        if (indicator.id == id) {
            indicator.on = on;
            Repaint();
            return 0;
        }
    }
    // The loop above has found no entry with this id, so an id is stored once at most and the
    // count stays within QSBI_COUNT. LayOut repaints.
    indicators[indicatorCount++] = {static_cast<UINT>(id), on};
    LayOut();
    return 0;
}

LRESULT StatusBar::RemoveIndicator(WPARAM id)
{
    if (!ZO_ASSERT(IsValidIndicator(id), "IsValidIndicator(indicator)"))
        return 0;
    const auto used = std::span{indicators}.first(indicatorCount);
    const auto found = std::ranges::find(used, id, &Indicator::id);
    if (found == used.end())
        return 0;
    // Closes the gap and keeps the order, on which the places depend: from 2, 3, 4 without 3
    // remain 2, 4, and the last slot falls out of use.
    std::shift_left(found, used.end(), 1);
    --indicatorCount;
    LayOut();
    return 0;
}

void StatusBar::DrawIndicators(HDC dc) const
{
    for (int index = 0; index < indicatorCount; ++index) {
        // Entry and rectangle share an index, so LayOut must have run since the list last changed.
        RECT area = layout.indicators[index];
        const TextColourScope colour{dc, GetSysColor(indicators[index].on ? COLOR_WINDOWTEXT : COLOR_GRAYTEXT)};
        DrawTextA(dc, IndicatorLabel(indicators[index].id), -1, &area, kLabelFormat);
        DrawFrame(dc, area);
    }
}

// Wide enough for the latest time of a day, in the user's format.
int StatusBar::ClockWidth() const
{
    constexpr SYSTEMTIME kSample{1999, 12, 4, 30, 23, 59, 59, 999};
    ClockText sample{kSample};
    // If the sample cannot be formatted, the present time is measured instead. Should that fail
    // too, the length is 0 and only the padding remains.
    if (!sample.valid)
        sample = ClockText{LocalTime()};
    return Extent(sample.text, sample.Length()).cx + kClockPadding;
}

void StatusBar::DrawClock(HDC dc) const
{
    const ClockText now{LocalTime()};
    RECT area = layout.clock;
    const TextColourScope colour{dc, GetSysColor(COLOR_BTNTEXT)};
    DrawTextA(dc, now.text, now.Length(), &area, kLabelFormat);
    DrawFrame(dc, layout.clock);
}

void StatusBar::StartClock() const { SetTimer(hwnd, kClockTimer, clockInterval, nullptr); }

// The user may have changed the time format since the last tick.
LRESULT StatusBar::OnTimer()
{
    // The format decides both the tick interval and the clock's width, so a change restarts a
    // running timer and lays the bar out again.
    if (const bool seconds = ClockShowsSeconds(); seconds != showsSeconds) {
        showsSeconds = seconds;
        clockInterval = seconds ? kSecondsInterval : kMinutesInterval;
        if (Has(QSBS_CLOCK)) {
            KillTimer(hwnd, kClockTimer);
            StartClock();
        }
        LayOut();
    }
    SendToSelf(QSBM_INVALIDATECLOCK, 0, TRUE);
    return 0;
}

LRESULT StatusBar::InvalidateClock(bool erase) const
{
    // Without a clock this rectangle is empty, and nothing is invalidated.
    InvalidateRect(hwnd, &layout.clock, erase);
    return 0;
}

// A failure is not reported.
void StatusBar::OpenDateTimeSettings() const
{
    ShellExecuteA(hwnd, "open", "control.exe", "timedate.cpl", nullptr, SW_SHOWNORMAL);
}
