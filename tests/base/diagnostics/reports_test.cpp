/*
 * Checks assertion reports and traces by capturing the debug output and the assertions they raise.
 * The DebugOutput and ExpectAssertions objects stand before the calls they watch.
 */
#include <brenvik/diagnostics.h>
#include <tests/support/debug_output.h>

TEST_CASE("a report names file, line and expression as they stand, and keeps the last error")
{
    const DebugOutput output;
    const ExpectAssertions expected{"size %s == 0"};
    SetLastError(ERROR_INVALID_DATA);
    // The expression holds a %s that must come out as it is, not be taken as a format.
    const BOOL reported = Dbg_AssertionFailed("unit.cpp", 12, "size %s == 0");
    CHECK(GetLastError() == ERROR_INVALID_DATA);
    CHECK(reported);
    CHECK(output.Text() == "unit.cpp(12) : Assertion failed: size %s == 0\n");
}

TEST_CASE("reports are made only while the suppression counter is exactly 0")
{
    const ExpectAssertions expected{"balanced", kDebugBreak, kDebugBreak, "balanced again"};
    Dbg_SuppressAssertions(TRUE);
    CHECK(!Dbg_AssertionFailed("", 0, "raised"));
    Dbg_SuppressAssertions(FALSE);
    CHECK(Dbg_AssertionFailed("", 0, "balanced"));

    // TRUE adds one and FALSE takes one away, so the counter goes from 0 to -1, which silences
    // reports just as 1 does.
    Dbg_SuppressAssertions(FALSE);
    CHECK(!Dbg_AssertionFailed("", 0, "lowered too far"));
    Dbg_SuppressAssertions(TRUE);
    CHECK(Dbg_AssertionFailed("", 0, "balanced again"));
}

TEST_CASE("traces are formatted, and cut to fit")
{
    const DebugOutput output;
    Trace_PrintfA("%s %d\n", "narrow", 1);
    Trace_PrintfW(L"%s %d\n", L"wide", 2);
    Trace_PrintfA("%s", std::string(3000, 'x').c_str());
    CHECK(output.Lines() == Strings{"narrow 1\n", "wide 2\n", std::string(1023, 'x')});
}
