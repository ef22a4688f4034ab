#include "fixture.h"

TEST_CASE_FIXTURE(Fixture, "only a valid mode is taken, whole or under a mask")
{
    const DebugOutput output;
    for (const DWORD invalid : {0x0104, 0x10010, 0x0020, 0x000C})
        CHECK(Send(cell, QECM_SETMODE, 0, invalid) == 0x8010);
    CHECK(output.Lines().at(0) == "QECM_SETMODE: ignoring invalid mode 0104!\n");

    CHECK(Send(cell, QECM_SETMODE, 0, 0x0840) == 0x8010);
    CHECK(Send(cell, QECM_SETMODEMASK, 0, MAKELONG(0x4800, 0x6000)) == 0x0800);
    CHECK(Send(cell, QECM_SETMODEMASK, 0, MAKELONG(0x7F, 0x05)) == 0x40);
    CHECK(output.Contains("QECM_SETMODE: ignoring invalid mode mask 0005!\n"));
    CHECK(Send(cell, QECM_GETMODE) == 0x4040);
    CHECK(Send(cell, QECM_GETMODEMASK, 0, ECM_TYPEMASK) == ECM_CALLBACK);
}

TEST_CASE_FIXTURE(Fixture, "the owner's data and format mask are kept")
{
    CHECK(Send(cell, QECM_SETDATA, 0, 5) == 0);
    CHECK(Send(cell, QCCM_SETCUSTOMDATA, 0, 6) == 5);
    CHECK(Send(cell, QECM_GETDATA) == 6);

    char mask[4];
    CHECK(Send(cell, QECM_GETFORMATMASK, -4, mask) == -1);
    CHECK(Send(cell, QECM_SETFORMATMASK, 0, "##.##") == 1);
    CHECK(Send(cell, QECM_GETFORMATMASK, -4, mask) == 3);
    CHECK(mask == std::string{"##."});
}

TEST_CASE_FIXTURE(Fixture, "a long goes into the text and comes back")
{
    Prepare(QCCIT_LONG, "|");
    LONG value = 9;
    CHECK(Send(cell, QECM_GETLONG, 0, &value) == 0);
    CHECK(value == 0);
    CHECK(Send(cell, QECM_SETLONG, 0, LONG_MIN) == 1);
    CHECK(TextOf(cell) == "-2147483648");
    CHECK(Send(cell, QECM_GETLONG, 0, &value) == 1);
    CHECK(value == LONG_MIN);
    CHECK(Send(cell, QECM_GETLONG) == 0);
}

TEST_CASE_FIXTURE(Fixture, "a double is shown with two places, and a huge one is cut")
{
    Prepare(QCCIT_DOUBLE, "-25d-1|");
    double value = 0;
    CHECK(Send(cell, QECM_GETDOUBLE, 0, &value) == 1);
    CHECK(value == -2.5);
    CHECK(Send(cell, QECM_SETDOUBLE, 0, &value) == 1);
    CHECK(TextOf(cell) == "-2.50");

    value = 1e200;
    CHECK(Send(cell, QECM_SETDOUBLE, 0, &value) == 1);
    CHECK(TextOf(cell).size() == 40);
}

TEST_CASE_FIXTURE(Fixture, "a file time comes back as much as its type shows")
{
    constexpr ULONGLONG kSecond = 10'000'000;
    constexpr ULONGLONG kDate = kSecond * 86'400 * 148'000;
    constexpr ULONGLONG kTime = (22 * 3600 + 5 * 60 + 7) * kSecond;
    const std::pair<DWORD, ULONGLONG> rows[] = {
        {QCCIT_TIME, kTime},
        {QCCIT_DATE, kDate},
        {QCCIT_DATETIME, kDate + kTime},
        {QCCIT_TIMEDATE | ECM_NOSECONDS, kDate + kTime - 7 * kSecond},
        {QCCIT_DURATION, kDate + kTime},
    };
    for (const auto& [mode, expected] : rows) {
        Prepare(mode, "never|");
        ULONGLONG ticks = kDate + kTime;
        CHECK(Send(cell, QECM_GETDATETIME, 0, &ticks) == 0);
        CHECK(Send(cell, QECM_SETDATETIME, 0, &ticks) == 1);
        CHECK(Send(cell, QECM_GETDATETIME, 0, &ticks) == 1);
        CHECK(ticks == expected);
    }
}

TEST_CASE_FIXTURE(Fixture, "values of another type are refused")
{
    Prepare(QCCIT_STRING, "12|");
    for (UINT message = QECM_SETDATETIME; message <= QECM_GETDOUBLE; ++message) {
        ULONGLONG value = 77;
        CHECK(Send(cell, message, 0, &value) == 0);
        CHECK(value == 77);
    }
    CHECK(TextOf(cell) == "12");
}

TEST_CASE_FIXTURE(Fixture, "validation gives the position of the first fault")
{
    constexpr int kValid = -1;
    const struct {
        DWORD mode;
        std::string text;
        int position;
    } rows[] = {
        {QCCIT_LONG, "-012", kValid},     {QCCIT_LONG, "", kValid},   {QCCIT_LONG, "0x1F", 1},
        {QCCIT_DOUBLE, "1.5e+3", kValid}, {QCCIT_DOUBLE, "1.5e+", 3}, {QCCIT_DOUBLE, "-", 0},
        {QCCIT_DURATION, "12", 2},        {QCCIT_TIME, "x", 0},       {QCCIT_STRING, "x", kValid},
        {ECM_CALLBACK, "x", kValid},      {0, "x", kValid},
    };
    for (const auto& row : rows) {
        CAPTURE(row.text);
        Prepare(row.mode, row.text + '|');
        int position = kValid;
        CHECK(Send(cell, QECM_VALIDATE, 0, &position) == 1);
        CHECK(position == row.position);
        CHECK(Send(cell, QECM_VALIDATE) == 1);
    }
    CHECK(parent.Count(QECNM_INVALIDCHAR) == 0);
}

TEST_CASE_FIXTURE(Fixture, "a fault found as the focus leaves goes to a subclass, or else to the parent")
{
    std::string faults;
    parent.OnNotify<EditCellCharInfo>(QECNM_INVALIDCHAR, [&](const EditCellCharInfo& info) {
        faults += std::to_string(info.position) + info.character;
        return 0;
    });
    const auto leave = [&](DWORD options, const std::string& text) {
        Prepare(QCCIT_LONG | options, text);
        SetFocus(cell);
        SetFocus(parent);
    };
    leave(0, "1a|");
    leave(ECM_VALIDATEONKILLFOCUS, "12|");
    leave(ECM_VALIDATEONKILLFOCUS, "12b|");
    const MessageSpy subclass{cell,
                              [](UINT message, WPARAM, LPARAM) { return message == WM_NOTIFY ? Answer{1} : Answer{}; }};
    leave(ECM_VALIDATEONKILLFOCUS, "c|");
    CHECK(faults == "2b");
}
