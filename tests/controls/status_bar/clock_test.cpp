#include "fixture.h"

#include <cstring>
#include <shellapi.h>

namespace {

// The user's time format, as the bar reads it.
const char* timeFormat = "HH:mm:ss";

int WINAPI AnswerTimeFormat(LCID locale, LCTYPE type, LPSTR buffer, int size)
{
    if (type != LOCALE_STIMEFORMAT)
        return GetLocaleInfoA(locale, type, buffer, size);
    lstrcpynA(buffer, timeFormat, size);
    return lstrlenA(buffer) + 1;
}

struct Opened {
    HWND window;
    std::string verb, file, parameters;
    bool noDirectory;
    int show;
};
std::vector<Opened> opened;

HINSTANCE WINAPI RecordOpen(HWND window, LPCSTR verb, LPCSTR file, LPCSTR parameters, LPCSTR directory, int show)
{
    opened.push_back({window, verb, file, parameters, !directory, show});
    return As<HINSTANCE>(42);
}

struct ClockFixture : BarFixture {
    // How often the clock has ticked within the time.
    int TicksWithin(DWORD milliseconds)
    {
        const MessageSpy spy{bar};
        const DWORD end = GetTickCount() + milliseconds;
        while (GetTickCount() < end) {
            PumpMessages();
            Sleep(20);
        }
        CHECK(spy.Count(QSBM_INVALIDATECLOCK) == spy.Count(WM_TIMER));
        return spy.Count(WM_TIMER);
    }

    const ImportPatch locale{"Lumret.dll", "GetLocaleInfoA", AnswerTimeFormat};
};

} // namespace

TEST_CASE_FIXTURE(ClockFixture, "the clock ticks every second when the time shows seconds, and else twice a minute")
{
    timeFormat = "HH:mm";
    Make(QSBS_CLOCK);
    CHECK(TicksWithin(1500) == 0);

    // The user's format is read again on every tick.
    timeFormat = "HH:mm:ss";
    Send(bar, WM_TIMER, 1999);
    CHECK(TicksWithin(2000) >= 1);

    // The timer goes and comes with the style.
    SetStyle(bar, GetStyle(bar) & ~QSBS_CLOCK);
    CHECK(TicksWithin(1500) == 0);
    SetStyle(bar, GetStyle(bar) | QSBS_CLOCK);
    CHECK(TicksWithin(2000) >= 1);

    Make(QSBS_CLOCK);
    CHECK(TicksWithin(2000) >= 1);
}

TEST_CASE_FIXTURE(ClockFixture, "a double click on the clock opens the date and time settings, when the style says so")
{
    const ImportPatch open{"Lumret.dll", "ShellExecuteA", RecordOpen};
    opened.clear();
    for (const DWORD style : {QSBS_CLOCK, QSBS_CLOCK | QSBS_CLOCKDBLCLK}) {
        Make(style);
        const LPARAM onClock = MAKELPARAM(ClientRect(bar).right - 4, 10);
        Send(bar, WM_LBUTTONDBLCLK, 0, MAKELPARAM(ClientRect(bar).right - 200, 10));
        Send(bar, WM_RBUTTONDBLCLK, 0, onClock);
        Send(bar, WM_LBUTTONDOWN, 0, onClock);
        CHECK(opened.empty());
        Send(bar, WM_LBUTTONDBLCLK, 0, onClock);
    }
    REQUIRE(opened.size() == 1);
    const Opened& call = opened[0];
    CHECK(call.window == bar);
    CHECK(call.verb == "open");
    CHECK(call.file == "control.exe");
    CHECK(call.parameters == "timedate.cpl");
    CHECK(call.noDirectory);
    CHECK(call.show == SW_SHOWNORMAL);
}

TEST_CASE_FIXTURE(BarFixture, "an indicator id outside 1 to 8 is reported and ignored")
{
    Make(0);
    const Picture before = Printed();
    {
        const ExpectAssertions expected{"IsValidIndicator(indicator)", "IsValidIndicator(indicator)",
                                        "IsValidIndicator(indicator)"};
        Send(bar, QSBM_SETINDICATOR, 0, TRUE);
        Send(bar, QSBM_SETINDICATOR, 9, TRUE);
        Send(bar, QSBM_REMOVEINDICATOR, 9);
    }
    CHECK(Printed() == before);

    // An indicator that is not there is removed without a trace; all eight fit.
    Send(bar, QSBM_REMOVEINDICATOR, QSBI_KANA);
    for (UINT id = QSBI_EXT; id <= QSBI_KANA; ++id)
        Send(bar, QSBM_SETINDICATOR, id, id % 2);
    const Picture all = Printed();
    CHECK(all.Count(GetSysColor(COLOR_GRAYTEXT)) > 0);
    Send(bar, QSBM_SETINDICATOR, QSBI_EXT, FALSE);
    CHECK(Printed().Count(GetSysColor(COLOR_GRAYTEXT)) > all.Count(GetSysColor(COLOR_GRAYTEXT)));
    for (UINT id = QSBI_EXT; id <= QSBI_KANA; ++id)
        Send(bar, QSBM_REMOVEINDICATOR, id);
    CHECK(Printed() == before);
}
