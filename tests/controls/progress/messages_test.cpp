/*
 * Drives the control through its messages and checks both the answers and the state read back. The
 * first test sends the same messages to the system's progress bar and compares, and the second
 * pins down where the two differ. The others cover stepping, range, colours, styles and texts, and
 * the last two look for leaks and make allocations fail. Many checks build on the state left by
 * the lines before them, so their order matters.
 */
#include "fixture.h"

TEST_CASE_FIXTURE(ProgressFixture, "the system's progress bar gives the same positions and answers")
{
    const HWND ours = Make(QPCS_NOTEXT | QPCS_LEFT);
    const HWND system = parent.Add(PROGRESS_CLASSA, 0, "", {10, 40, 210, 64}, 101);
    const struct {
        UINT message;
        WPARAM wParam;
        LPARAM lParam;
        // False frees only the answer from comparison. The positions are compared after each row
        // all the same.
        bool sameAnswer;
    } rows[] = {
        {PBM_SETPOS, 0, 0, false}, // ours starts at 40
        {PBM_SETRANGE, 0, MAKELPARAM(10, 200), false},
        {PBM_GETRANGE, TRUE, 0, true},
        {PBM_GETRANGE, FALSE, 0, true},
        {PBM_GETPOS, 0, 0, true},
        {PBM_SETPOS, 50, 0, true},
        {PBM_SETPOS, 5, 0, true},
        {PBM_SETPOS, 500, 0, true},
        {PBM_SETSTEP, 7, 0, false}, // ours steps by 2 at first, the system's by 10
        {PBM_SETPOS, 100, 0, true},
        {PBM_STEPIT, 0, 0, false},
        {PBM_DELTAPOS, 20, 0, false},
        {PBM_DELTAPOS, As<WPARAM>(-30), 0, false},
        {PBM_SETSTEP, 10, 0, true},
        {PBM_SETRANGE32, As<WPARAM>(-1000), 1000, true},
        {PBM_GETRANGE, TRUE, 0, true},
        {PBM_SETPOS, As<WPARAM>(-500), 0, true},
        {PBM_SETRANGE32, 0, 80, true},
        {PBM_GETPOS, 0, 0, true},
    };
    for (const auto& row : rows) {
        CAPTURE(&row - rows);
        // The two ranges start out different, so the comparison below fails if neither bar fills
        // its structure.
        PBRANGE ourRange{1, 1}, systemRange{2, 2};
        const LPARAM lParam = row.message == PBM_GETRANGE ? As<LPARAM>(&ourRange) : row.lParam;
        const LRESULT ourAnswer = Send(ours, row.message, row.wParam, lParam);
        const LPARAM systemLParam = row.message == PBM_GETRANGE ? As<LPARAM>(&systemRange) : row.lParam;
        const LRESULT systemAnswer = Send(system, row.message, row.wParam, systemLParam);
        if (row.sameAnswer)
            CHECK(ourAnswer == systemAnswer);
        if (row.message == PBM_GETRANGE)
            CHECK((ourRange.iLow == systemRange.iLow && ourRange.iHigh == systemRange.iHigh));
        // Both bars keep their state from row to row. Under 10 to 200, for example, the positions
        // run 10, 50, 10, 200, then 100, 107 after a step of 7, 127 and 97.
        CHECK(Send(ours, PBM_GETPOS) == Send(system, PBM_GETPOS));
    }
}

TEST_CASE_FIXTURE(ProgressFixture, "where the two differ, ours keeps its own rules")
{
    const HWND bar = Make(0);
    CHECK(Send(bar, PBM_GETPOS) == 40);
    // The bounds travel as 16-bit words and are read with their sign, so -20 does not become
    // 65516.
    CHECK(Send(bar, PBM_SETRANGE, 0, MAKELPARAM(-20, 30)) == 1);
    CHECK(Send(bar, PBM_GETRANGE, TRUE) == -20);
    CHECK(Send(bar, QPCM_GETRANGE, 1) == 30);
    // A delta of 0 means one step by the increment, which is 2 at first: 30 + 2 passes the end at
    // 30.
    CHECK(Send(bar, PBM_DELTAPOS, 0) == 1);
    CHECK(Send(bar, PBM_GETPOS) == -20); // 40 was clamped to 30, and one increment more wraps to the start
}

TEST_CASE_FIXTURE(ProgressFixture, "a step past either end starts again by the sign of the increment")
{
    const HWND bar = Make(0);
    // A delta of 0 steps by the increment, and any other delta replaces it for that step. Past
    // either end the increment's sign alone picks the new start: 50 - 60 = -10 with increment 10
    // gives 0, while 50 + 60 = 110 with increment -10 gives 100. An increment of 0 counts as
    // positive.
    const struct {
        LONG increment, position, delta, expected;
    } rows[] = {
        {10, 95, 0, 0}, {-10, 5, 0, 100}, {10, 95, 4, 99}, {10, 50, -60, 0}, {-10, 50, 60, 100}, {0, 100, 1, 0},
    };
    for (const auto& [increment, position, delta, expected] : rows) {
        CAPTURE(increment);
        CAPTURE(position);
        CAPTURE(delta);
        Send(bar, QPCM_SETINC, increment);
        Send(bar, QPCM_SETPOS, position);
        CHECK(Send(bar, QPCM_STEP, delta) == 1);
        CHECK(Send(bar, QPCM_GETPOS) == expected);
    }
}

TEST_CASE_FIXTURE(ProgressFixture, "a step beyond the largest position wraps rather than overflows")
{
    const HWND bar = Make(0);
    Send(bar, QPCM_SETRANGE, LONG_MIN, LONG_MAX);
    Send(bar, QPCM_SETPOS, LONG_MAX - 1);
    // LONG_MAX - 1 + 5 does not fit in 32 bits. A sum that wrapped there would give LONG_MIN + 3,
    // inside the range but wrong.
    Send(bar, QPCM_STEP, 5);
    CHECK(Send(bar, QPCM_GETPOS) == LONG_MIN);
}

TEST_CASE_FIXTURE(ProgressFixture, "the range and the bounds")
{
    const HWND bar = Make(0);
    // A reversed range is refused and leaves 0 to 100 in place.
    CHECK(Send(bar, QPCM_SETRANGE, 50, 49) == 0);
    CHECK(Send(bar, QPCM_GETRANGE, 0) == 0);
    CHECK(Send(bar, QPCM_GETRANGE, 1) == 100);

    // A range of a single value is accepted, and here the position does follow, from 40 to 50.
    CHECK(Send(bar, QPCM_SETRANGE, 50, 50) == 1);
    CHECK(Send(bar, QPCM_GETPOS) == 50);
    CHECK(Send(bar, QPCM_SETRANGE, 0, 100) == 1);

    // The bounds move each other, but not the position.
    CHECK(Send(bar, QPCM_SETFROM, 60) == 0);
    // The position now lies below the range of 60 to 100.
    CHECK(Send(bar, QPCM_GETPOS) == 50);
    // The answer is the old upper bound. The lower one drops from 60 to 30 so that the range does
    // not turn round.
    CHECK(Send(bar, QPCM_SETTO, 30) == 100);
    CHECK(Send(bar, QPCM_GETRANGE, 0) == 30);
    CHECK(Send(bar, QPCM_SETFROM, 45) == 30);
    CHECK(Send(bar, QPCM_GETRANGE, 1) == 45);
    // Answers with the old position, 50, and clamps 10 to the range, which is 45 to 45 by now.
    CHECK(Send(bar, QPCM_SETPOS, 10) == 50);
    CHECK(Send(bar, QPCM_GETPOS) == 45);

    CHECK(Send(bar, QPCM_SETINC, 5) == 2);
    CHECK(Send(bar, QPCM_GETINC) == 5);
    // Setting both values at once answers just 1. The two setters below answer with the old value
    // each, which shows that 30 and 6 were stored.
    CHECK(Send(bar, QPCM_SETGRADUATION, 30, 6) == 1);
    CHECK(Send(bar, QPCM_SETGRADWIDTH, 20) == 30);
    CHECK(Send(bar, QPCM_SETGRADGRAN, 4) == 6);
    CHECK(Send(bar, QPCM_GETGRADWIDTH) == 20);
    CHECK(Send(bar, QPCM_GETGRADGRAN) == 4);
}

TEST_CASE_FIXTURE(ProgressFixture, "colours, styles and the class queries")
{
    const HWND bar = Make(QPCS_PERCENT | WS_BORDER);
    CHECK(Send(bar, QPCM_GETCOLOURS, 0) == GetSysColor(COLOR_WINDOW));
    CHECK(Send(bar, QPCM_GETCOLOURS, 1) == GetSysColor(COLOR_HIGHLIGHT));
    CHECK(Send(bar, QCCM_GETTEXTCLR) == GetSysColor(COLOR_HIGHLIGHTTEXT));
    CHECK(Send(bar, QPCM_SETCOLOURS, kRed, kGreen) == 1);
    // The system's colour messages and the control's own ones share the same two colours: each
    // answers with what another message stored, red and green from QPCM_SETCOLOURS, then black
    // from PBM_SETBARCOLOR.
    CHECK(Send(bar, CCM_SETBKCOLOR, 0, kBlue) == kRed);
    CHECK(Send(bar, PBM_SETBARCOLOR, 0, kBlack) == kGreen);
    CHECK(Send(bar, QPCM_SETTOCLR, 0, kWhite) == kBlack);
    CHECK(Send(bar, QCCM_GETBKCLR) == kBlue);

    const DWORD before = GetStyle(bar);
    // The answer is the whole old style. The extra 0x18 must not reach the window's style.
    CHECK(Send(bar, QPCM_SETTEXTSTYLE, QPCS_FRACTION | 0x18) == before);
    CHECK(Send(bar, QPCM_GETTEXTSTYLE) == QPCS_FRACTION);
    CHECK((GetStyle(bar) & 0xFFFF) == ((before & 0xFFFF & ~QPCS_TEXTMASK) | QPCS_FRACTION));

    // Both alignment bits together are refused, and the window stays a child.
    SetStyle(bar, WS_POPUP | WS_VSCROLL | QPCS_ALIGNMASK | QPCS_PERCENT | 0x0400);
    // The whole style is compared: the popup, scroll bar and 0x0400 bits are dropped, and the two
    // clipping bits are there though SetStyle did not pass them.
    CHECK(GetStyle(bar) == (WS_CHILD | WS_CLIPSIBLINGS | WS_CLIPCHILDREN | QPCS_PERCENT));

    CHECK(Send(bar, QCCM_P_GETQCLASS) == QWC_ZoProgress);
    // Without a class the query names the bar's own. With one it confirms a match, or answers 0.
    CHECK(Send(bar, QCCM_P_GETQCLASS, QWC_ZoProgress) == QWC_ZoProgress);
    CHECK(Send(bar, QCCM_P_GETQCLASS, QWC_ZoHyperlink) == 0);
    CHECK(Send(bar, QCCM_P_GETQCLASSVERSION) == 0x20002);
    CHECK(Send(bar, QCCM_P_GETBUILDTYPE) == QCCBT_ANSI);
}

TEST_CASE_FIXTURE(ProgressFixture, "the texts, stored or asked of the parent")
{
    const HWND bar = Make(QPCS_WINDOWTEXT, "Copying");
    char buffer[8] = "xxxxxxx";
    // The size counts the terminator, so 5 leaves room for four letters, and the answer leaves the
    // terminator out.
    CHECK(Send(bar, WM_GETTEXT, 5, buffer) == 4);
    CHECK(std::string{buffer} == "Copy");
    CHECK(Send(bar, WM_GETTEXT, 0, buffer) == 0);
    CHECK(Send(bar, WM_GETTEXTLENGTH) == 7);
    CHECK(Send(bar, QPCM_GETTEXTA, 0, 0) == 7);

    WCHAR wide[16]{};
    CHECK(Send(bar, QPCM_SETTEXTW, 0, L"Moving") == 1);
    // A negative size asks for a terminated text in a buffer of 16 characters.
    CHECK(Send(bar, QPCM_GETTEXTW, -16, wide) == 6);
    CHECK(std::wstring{wide} == L"Moving");

    parent.OnNotify<CaptionNotifyA>(QCCNM_GETCAPTIONA, [](CaptionNotifyA& request) {
        // Without a buffer the parent is only asked for the length, 8. The request's size leaves
        // out the terminator, hence the + 1.
        return request.buffer ? rt::CopyTruncated(request.buffer, "Half way", request.size + 1) : 8;
    });
    CHECK(Send(bar, WM_SETTEXT, 0, LPSTR_TEXTCALLBACKA) == 1);
    CHECK(TextOf(bar) == "Half way");
    // These messages read the stored text only, so for a callback they answer -1 rather than ask
    // the parent.
    CHECK(Send(bar, QPCM_GETTEXTA, 16, buffer) == -1);
    CHECK(Send(bar, QPCM_GETTEXTW, 16, wide) == -1);

    // A bar without text reads as empty.
    const HWND plain = Make(QPCS_PERCENT);
    CHECK(Send(plain, WM_GETTEXTLENGTH) == 0);
    CHECK(TextOf(plain).empty());
}

TEST_CASE_FIXTURE(ProgressFixture, "a callback bar asks its parent from the start")
{
    int asked = 0;
    parent.OnNotify<CaptionNotifyA>(QCCNM_GETCAPTIONA, [&](CaptionNotifyA&) { return ++asked, 0; });
    const HWND bar = Make(QPCS_CALLBACKTEXT, "Ignored");
    // The style alone makes the text a callback, and the text given at creation is not stored.
    CHECK(Send(bar, QPCM_GETTEXTA, 0, 0) == -1);
    TextOf(bar);
    CHECK(asked > 0);
}

TEST_CASE_FIXTURE(ProgressFixture, "no block or GDI object is left behind")
{
    // A stock font needs no deleting, so the test adds no GDI object of its own to the count.
    const HFONT font = As<HFONT>(GetStockObject(DEFAULT_GUI_FONT));
    const auto life = [&](DWORD style) {
        const HWND bar = Make(style, "Working");
        Send(bar, WM_SETFONT, font);
        Send(bar, QPCM_SETGRADUATION, 20, 8);
        Send(bar, QPCM_SETTEXTA, 0, "Working harder");
        UpdateWindow(bar);
        Printed(bar);
        DestroyWindow(bar);
    };
    for (const DWORD style : {DWORD{0}, DWORD{QPCS_WINDOWTEXT | QPCS_RIGHT}, DWORD{QPCS_FRACTION}}) {
        // One uncounted life first, so that whatever is created once and then kept does not pass
        // for a leak.
        life(style);
        const LeakCheck blocks;
        CheckNoGdiLeak([&] { life(style); });
    }
}

TEST_CASE_FIXTURE(ProgressFixture, "any allocation may fail during creation, which it then refuses")
{
    Make(QPCS_WINDOWTEXT, "Warm");
    bool refused = false;
    EachAllocationFails([&] {
        // Created directly, since Make would end the test on a null handle. A window that does
        // come up is painted and destroyed as well, with the failure still to come or already
        // survived.
        const HWND starved = CreateWindowA(WC_ZOPROGRESSA, "Go", WS_CHILD | WS_VISIBLE | QPCS_WINDOWTEXT, 0, 0, 50, 20,
                                           parent, nullptr, nullptr, nullptr);
        refused |= !starved;
        if (starved) {
            UpdateWindow(starved);
            DestroyWindow(starved);
        }
    });
    // At least one failed allocation must have stopped the creation, or the test has exercised
    // nothing.
    CHECK(refused);
}
