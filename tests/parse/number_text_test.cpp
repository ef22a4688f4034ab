/*
 * Checks two families of number formatting and the parser that reads the results back. The
 * functions named like LongToString return a pointer into a buffer that belongs to the calling
 * thread, so a later call of either family member overwrites the text; those named like ltostr
 * write into a buffer of the caller. Templated cases run the same table for char and WCHAR. The
 * later cases deal with the thread buffers themselves: separate threads, failed allocations and
 * the release of the last reference, after which the library must be initialised again.
 */
#include "guarded.h"

#include <fennor/number_text.h>
#include <tests/support/char_sets.h>
#include <tests/support/memory.h>
#include <tests/support/thread.h>

#include <algorithm>
#include <cerrno>
#include <climits>
#include <cmath>
#include <limits>
#include <string>

namespace {

// All values travel as 64 bits and are cut to the type that kind selects: 0x80000000 becomes
// -2147483648 as a LONG and 2147483648 as a ULONG. The returned pointer leads into the thread's
// buffer, so its text must be read before the next call.
template <class Char>
auto Decimal(ULONGLONG bits, int kind)
{
    switch (kind) {
    case 0: return ZO_AW(Char, LongToString)(static_cast<LONG>(bits));
    case 1: return ZO_AW(Char, ULongToString)(static_cast<ULONG>(bits));
    case 2: return ZO_AW(Char, LLongToString)(static_cast<LONGLONG>(bits));
    default: return ZO_AW(Char, ULLongToString)(bits);
    }
}

} // namespace

TEST_CASE_TEMPLATE("integers become plain decimals, the most negative ones too", Char, char, WCHAR)
{
    // The order must match the cases 0 to 3 in Decimal.
    enum { kLong, kULong, kLLong, kULLong };
    const struct {
        ULONGLONG bits;
        int kind;
        std::string text;
    } rows[] = {
        {0, kLong, "0"},
        {static_cast<ULONG>(-7), kLong, "-7"},
        {0x80000000, kLong, "-2147483648"},
        {0x7FFFFFFF, kLong, "2147483647"},
        {0x80000000, kULong, "2147483648"},
        {0xFFFFFFFF, kULong, "4294967295"},
        {0x8000000000000000, kLLong, "-9223372036854775808"},
        {1000000000000, kLLong, "1000000000000"},
        {0xFFFFFFFFFFFFFFFF, kULLong, "18446744073709551615"},
        {10, kULLong, "10"},
    };
    for (const auto& row : rows) {
        CAPTURE(row.text);
        CHECK(Ascii(Decimal<Char>(row.bits, row.kind)) == row.text);
    }
}

TEST_CASE_TEMPLATE("a thread's result buffer is shared by both families, and the decimals end at its end", Char, char,
                   WCHAR)
{
    // Padded texts begin at the buffer's first character, so this call yields its address.
    const Char* start = ZO_AW(Char, LongToStringPad)(0, 0);
    const Char* five = ZO_AW(Char, LongToString)(5);
    // The buffer has 128 characters. The terminator takes the last, 127, and a single digit goes
    // just before it, at 126.
    CHECK(five == start + 126);
    CHECK(ZO_AW(Char, LongToString)(6) == five);
    CHECK(Ascii(five) == "6");
    CHECK(ZO_AW(Char, LongToStringPad)(7, 127) == start);
    // The padded text fills 0 to 126, so its last digit lands where the earlier pointer leads.
    CHECK(Ascii(five) == "7");
}

TEST_CASE_TEMPLATE("zero padding keeps the low seven bits of the width, and never leaves the buffer", Char, char, WCHAR)
{
    CHECK(Ascii(ZO_AW(Char, LongToStringPad)(42, 5)) == "00042");
    CHECK(Ascii(ZO_AW(Char, LongToStringPad)(-42, 5)) == "-0042");
    // 133 is 128 + 5, and only the 5 remains.
    CHECK(Ascii(ZO_AW(Char, LongToStringPad)(42, 133)) == "00042");
    CHECK(Ascii(ZO_AW(Char, LongToStringPad)(42, 1)) == "42");
    CHECK(Ascii(ZO_AW(Char, ULongToStringPad)(0xFFFFFFFF, 12)) == "004294967295");
    CHECK(Ascii(ZO_AW(Char, DoubleToStringPad)(3.14159, 8, 2)) == "00003.14");
    CHECK(Ascii(ZO_AW(Char, DoubleToStringPad)(-2.5, 6, 1)) == "-002.5");
    CHECK(Ascii(ZO_AW(Char, DoubleToStringPad)(1.0, 0, 0x20)) == "1");
    CHECK(Ascii(ZO_AW(Char, LongToStringPad)(7, 127)) == std::string(126, '0') + "7");

    // Texts beyond the buffer are cut at its last character.
    const std::string huge = Ascii(ZO_AW(Char, DoubleToStringPad)(1e300, 0, 0));
    // 128 characters less the terminator.
    CHECK(huge.size() == 127);
    CHECK(huge.starts_with("1000000000000000"));
    const std::string precise = Ascii(ZO_AW(Char, DoubleToStringPad)(1.5, 0, 0x10000));
    CHECK(precise.size() == 127);
    CHECK(precise.starts_with("1.5000"));
}

TEST_CASE_TEMPLATE("the caller's buffer gets at most its count, and a cut text gives the count back", Char, char, WCHAR)
{
    const auto integer = Pick<Char>(ltostr, ltowcs);
    const auto natural = Pick<Char>(ultostr, ultowcs);
    const auto real = Pick<Char>(dtostr, dtowcs);
    enum { kSigned, kUnsigned, kDouble };
    const struct {
        int kind;
        // A double holds any LONG or ULONG exactly, so one column serves all three kinds.
        double value;
        // A positive count may be filled without a terminator: 123456 with 4 gives "1234" and the
        // result 4. A negative one ends in a terminator: -4 gives "123" and the result -4. With 0
        // the function assumes 21 characters for integers and 41 for doubles, and a cut text then
        // gives 0.
        int count;
        // Blanks fill up to this width, on the left if it is positive and on the right if it is
        // negative.
        int width;
        int precision;
        int size; // of the buffer
        std::string written;
        int result;
    } rows[] = {
        {kSigned, 42, 0, 5, 0, 21, "   42|", 5},
        {kSigned, 42, 0, -5, 0, 21, "42   |", 5},
        {kSigned, 42, -1, 0, 0, 1, "|", -1},
        {kSigned, 123456, -4, 0, 0, 4, "123|", -4},
        {kSigned, 123456, 4, 0, 0, 4, "1234", 4},
        {kSigned, 123456, 6, 0, 0, 6, "123456", 6},
        {kSigned, 123456, 7, 0, 0, 7, "123456|", 6},
        {kSigned, 1234, -5, 0, 0, 5, "1234|", -5}, // written whole, and yet reported as cut
        {kSigned, -2147483648.0, 0, 0, 0, 21, "-2147483648|", 11},
        {kSigned, 1, 0, 21, 0, 21, std::string(20, ' ') + "1", 21},
        {kSigned, 1, 0, 30, 0, 21, std::string(21, ' '), 0},
        {kUnsigned, 4294967295.0, 0, 0, 0, 21, "4294967295|", 10},
        {kUnsigned, 7, -3, 3, 0, 3, "  |", -3},
        {kDouble, 3.14159, 0, 0, 2, 41, "3.14|", 4},
        {kDouble, 2.5, 0, 0, 0, 41, "3|", 1}, // the system runtime rounds ties away from zero
        {kDouble, -0.5, 10, 6, 3, 10, "-0.500|", 6},
        {kDouble, 1e300, 0, 0, 0, 41, "1000000000000000" + std::string(25, 'x'), 0},
        {kDouble, 1e300, -10, 0, 0, 10, "100000000|", -10},
        {kDouble, 1e30, 16, 0, 2, 16, "1000000000000000", 16},
        // Widths and precisions beyond what the runtime's formatter takes: the start of the whole text.
        {kSigned, 42, 10, 1 << 30, 0, 10, std::string(10, ' '), 10},
        {kSigned, -42, -11, INT_MAX - 1, 0, 11, std::string(10, ' ') + "|", -11},
        {kSigned, 42, 0, INT_MAX, 0, 21, std::string(21, ' '), 0},
        {kSigned, 42, 10, -INT_MAX, 0, 10, "42" + std::string(8, ' '), 10},
        {kSigned, 42, -11, INT_MIN, 0, 11, "42" + std::string(8, ' ') + "|", -11},
        {kUnsigned, 7, 10, INT_MAX, 0, 10, std::string(10, ' '), 10},
        {kUnsigned, 7, 10, -(1 << 30), 0, 10, "7" + std::string(9, ' '), 10},
        {kDouble, 1, 10, 0, INT_MAX - 1, 10, "1.00000000", 10},
        {kDouble, 1, 10, 0, INT_MAX, 10, "1.00000000", 10},
        {kDouble, 2.0 / 3, -11, 0, INT_MAX, 11, "0.66666666|", -11}, // no rounding at the cut
        {kDouble, 9.99999, 6, 0, 1 << 30, 6, "9.9999", 6},
        {kDouble, -0.5, 12, 1 << 30, 1 << 30, 12, "-0.500000000", 12}, // longer than its width
        {kDouble, 1.5, 10, INT_MAX, 1 << 30, 10, std::string(10, ' '), 10},
        {kDouble, 1.5, 0, -INT_MAX, INT_MAX - 1, 41, "1.5" + std::string(38, '0'), 0},
        {kDouble, 1.5, 0, INT_MAX, 0, 41, std::string(41, ' '), 0},
        // Any negative precision is the default one, where the runtime's formatter knows only -1.
        {kDouble, 2.5, 0, 0, -2, 41, "2.500000|", 8},
        {kDouble, 1, 0, 0, -(1 << 30), 41, "1.000000|", 8},
        {kDouble, 1, 0, 0, INT_MIN, 41, "1.000000|", 8},
    };
    for (const auto& row : rows) {
        CAPTURE(row.value);
        CAPTURE(row.count);
        // The block is exactly as large as the function may assume, so one character too many
        // crashes, and places it left alone show as '#'.
        const Guarded<Char> buffer{row.size};
        int result = 0;
        switch (row.kind) {
        case kSigned: result = integer(static_cast<LONG>(row.value), buffer.Data(), row.count, row.width); break;
        case kUnsigned: result = natural(static_cast<ULONG>(row.value), buffer.Data(), row.count, row.width); break;
        default: result = real(row.value, buffer.Data(), row.count, row.width, row.precision);
        }
        CHECK(result == row.result);
        std::string shown = buffer.Shown();
        // The first 16 characters are still compared; the other 25 of the 41 are masked on both
        // sides.
        if (row.written.ends_with('x')) // digits beyond the double's precision are the runtime's
            shown.replace(16, std::string::npos, row.size - 16, 'x');
        CHECK(shown == Showing(row.written, row.size));
    }
}

TEST_CASE_TEMPLATE("within the runtime formatter's limits the text is its own", Char, char, WCHAR)
{
    // The longest text here is 5000 characters, from the width, so nothing is cut and both results
    // are plain lengths.
    constexpr int kSize = 8192;
    const auto print = Pick<Char>(_snprintf, _snwprintf);
    std::basic_string<Char> expected(kSize, 0);
    std::basic_string<Char> written(kSize, 0);
    const auto check = [&](int length, int result) {
        // The strings are reused and keep the tails of longer texts, so the comparison must end at
        // the terminator.
        CHECK(std::basic_string_view<Char>{written.c_str()} == std::basic_string_view<Char>{expected.c_str()});
        CHECK(result == length);
    };

    const double inf = std::numeric_limits<double>::infinity();
    for (const double value : {0.1, 2.0 / 3, 5e-324, -1e300, 2.5, -0.0, inf, -inf, std::nan("")}) {
        // The smallest double, 5e-324, is 2 to the power of -1074 and needs 1074 decimals to be
        // written exactly. Any further decimals are zeros.
        for (const int precision : {-1, 0, 17, 1073, 1074, 1100, 1101, 3000}) {
            for (const int width : {0, 40, -40, 5000, -5000}) {
                CAPTURE(value);
                CAPTURE(precision);
                CAPTURE(width);
                const int length =
                    print(expected.data(), kSize, Pick<Char>("%*.*f", L"%*.*f"), width, precision, value);
                check(length, Pick<Char>(dtostr, dtowcs)(value, written.data(), -kSize, width, precision));
            }
        }
    }
    for (const LONG value : {0L, -1L, LONG_MIN, LONG_MAX}) {
        for (const int width : {0, 5, -5, 30, -30, 5000}) {
            CAPTURE(value);
            CAPTURE(width);
            // The two calls may run in either order, since they fill different strings and the
            // comparison comes after both.
            check(print(expected.data(), kSize, Pick<Char>("%*ld", L"%*ld"), width, value),
                  Pick<Char>(ltostr, ltowcs)(value, written.data(), -kSize, width));
            // The same bits are read as unsigned here, so -1 is expected as 4294967295.
            check(print(expected.data(), kSize, Pick<Char>("%*lu", L"%*lu"), width, value),
                  Pick<Char>(ultostr, ultowcs)(value, written.data(), -kSize, width));
        }
    }
}

TEST_CASE("numbers survive the trip to text and back")
{
    for (const LONG value : {0L, 1L, -1L, 9L, 10L, 100L, -100L, 65535L, 1234567L, LONG_MAX, LONG_MIN}) {
        CAPTURE(value);
        CHECK(LongFromStringA(LongToStringA(value), nullptr) == value);
        // At most 11 characters are needed, so a width of 20 puts zeros between the sign and the
        // digits, which the parser has to skip.
        CHECK(LongFromStringA(LongToStringPadA(value, 20), nullptr) == value);
        char buffer[24];
        // LONG_MIN is the longest text with 11 characters. A width of 12 therefore puts at least
        // one blank in front, and 24 leaves ample room for the terminator.
        CHECK(ltostr(value, buffer, -24, 12) == std::max<int>(std::string{LongToStringA(value)}.size(), 12));
        CHECK(LongFromStringA(buffer, nullptr) == value);
    }
}

TEST_CASE("text to number skips blanks and zeros, and stops after an overflowing digit")
{
    const struct {
        LPCSTR text;
        LONG value;
        // Offset of the first character not consumed. For "21474836480" it is 10: the tenth digit
        // overflows and is consumed, the eleventh is not. For "-a" it is 1, just past the sign.
        int end;
        int error = 0;
    } rows[] = {
        {"  42abc", 42, 4},
        {"-0012", -12, 5},
        {"000", 0, 3},
        {"0 \t07", 7, 5},
        {"-a", 0, 1},
        {"", 0, 0},
        {"+9", 9, 2},
        {"2147483648", LONG_MAX, 10, ERANGE},
        {"21474836480", LONG_MAX, 10, ERANGE},
        {"-2147483648", LONG_MIN, 11},
        {"-2147483649", LONG_MIN, 11, ERANGE},
    };
    for (const auto& row : rows) {
        CAPTURE(row.text);
        LPCSTR end = nullptr;
        // Successful rows expect 0, and an ERANGE from an earlier row would otherwise still stand.
        errno = 0;
        CHECK(LongFromStringA(row.text, &end) == row.value);
        CHECK(end - row.text == row.end);
        CHECK(errno == row.error);
    }
    const ExpectAssertions expected{"pcszStr"};
    CHECK(LongFromStringA(nullptr, nullptr) == 0);
}

TEST_CASE("the other text-to-number functions are reserved")
{
    const DebugOutput output;
    const ExpectAssertions expected{"0", "0", "0", "0", "0"};
    // The markers show that a reserved function leaves the caller's end pointer as it was.
    LPCSTR ansiEnd = "unchanged";
    LPCWSTR wideEnd = L"unchanged";
    CHECK(LongFromStringW(L"12", &wideEnd) == 0);
    CHECK(ULongFromStringA("12", &ansiEnd) == 0);
    CHECK(ULongFromStringW(L"12", &wideEnd) == 0);
    CHECK(DoubleFromStringA("1.5", &ansiEnd) == 0.0);
    CHECK(DoubleFromStringW(L"1.5", &wideEnd) == 0.0);
    CHECK(ansiEnd == std::string_view{"unchanged"});
    CHECK(wideEnd == std::wstring_view{L"unchanged"});
    for (const char* name :
         {"LongFromStringW", "ULongFromStringA", "ULongFromStringW", "DoubleFromStringA", "DoubleFromStringW"})
        CHECK(output.Contains(std::string{name} + " - not yet implemented!\n"));
}

TEST_CASE("two threads' result buffers are separate")
{
    struct Findings {
        LPCSTR ansi = nullptr;
        LPCWSTR wide = nullptr;
        std::string ansiText;
        std::wstring wideText;
    } findings[2];
    // A manual-reset event stays signalled, so it lets both threads through, whichever of them
    // sets it.
    const KernelHandle written{CreateEventA(nullptr, TRUE, FALSE, nullptr)};
    LONG ready = 0;

    auto work = [&](int which) {
        Findings& mine = findings[which];
        mine.ansi = LongToStringA(which ? 222 : 111);
        mine.wide = LongToStringW(which ? 222 : 111);
        // Both threads stay alive until both have written, so that neither buffer can be reused.
        if (InterlockedIncrement(&ready) == 2)
            SetEvent(written);
        WaitForSingleObject(written, INFINITE);
        // The texts are copied while the thread still runs, because its buffers belong to it. Only
        // the pointers' values are compared afterwards.
        mine.ansiText = mine.ansi;
        mine.wideText = mine.wide;
    };
    {
        // The checks below rely on both threads having finished when this block ends.
        const Thread first{[&] { work(0); }};
        const Thread second{[&] { work(1); }};
    }
    CHECK(findings[0].ansi != findings[1].ansi);
    CHECK(findings[0].wide != findings[1].wide);
    CHECK(findings[0].ansiText == "111");
    CHECK(findings[1].ansiText == "222");
    CHECK(findings[0].wideText == L"111");
    CHECK(findings[1].wideText == L"222");
}

TEST_CASE("without memory for its buffer a function traces and returns an empty text, and the next call tries again")
{
    const struct {
        LPCSTR (*ansi)();
        LPCWSTR (*wide)();
        // The buffer has 128 characters, so 256 bytes in the wide form. The name in the trace may
        // be that of an inner function, as for DoubleToStringPadA.
        std::string ansiLine;
        std::string wideLine;
    } rows[] = {
        {[] { return LongToStringA(1); }, [] { return LongToStringW(1); }, "128 bytes) in LongToStringA()",
         "256 bytes) in LongToStringW()"},
        {[] { return ULLongToStringA(1); }, [] { return ULLongToStringW(1); }, "128 bytes) in ULLongToStringA()",
         "256 bytes) in ULLongToStringW()"},
        {[] { return DoubleToStringPadA(1, 0, 0); }, [] { return DoubleToStringPadW(1, 0, 0); },
         "128 bytes) in _LongToStringPadA()", "256 bytes) in _LongToStringPadW()"},
    };
    for (const auto& row : rows) {
        CAPTURE(row.ansiLine);
        const DebugOutput output;
        std::string ansiShort, ansiLater;
        std::wstring wideShort, wideLater;
        // A buffer is made at a thread's first use. A new thread has none, whereas this one may
        // have them from earlier tests, and then no allocation would be there to fail.
        Thread{[&] {
            {
                const FailingAllocation failure;
                ansiShort = row.ansi();
            }
            {
                const FailingAllocation failure;
                wideShort = row.wide();
            }
            ansiLater = row.ansi();
            wideLater = row.wide();
        }};
        CHECK(ansiShort.empty());
        CHECK(wideShort.empty());
        CHECK(ansiLater == "1");
        CHECK(wideLater == L"1");
        CHECK(output.Contains("Allocation failed (" + row.ansiLine + "\n"));
        CHECK(output.Contains("Allocation failed (" + row.wideLine + "\n"));
    }
}

TEST_CASE("the buffers stay while any reference stands, and go with the last")
{
    const LPCSTR text = LongToStringA(3);
    // This second reference is dropped again at once, and the next text appears at the same
    // address, so the buffer was kept.
    REQUIRE(LongToString_Initialise() == 0);
    LongToString_Uninitialise();
    CHECK(LongToStringA(4) == text);

    // Makes sure that the wide buffer exists too, so that the release has two to free.
    LongToStringW(4);
    const int before = LiveBlocks();
    LongToString_Uninitialise();
    // At least two blocks must be gone: from 10, 9 would fail and 8 pass.
    CHECK(LiveBlocks() < before - 1);
    {
        // Without keys there is nowhere to keep a buffer.
        const DebugOutput output;
        CHECK(std::string{LongToStringA(5)}.empty());
        CHECK(output.Contains("Allocation failed (128 bytes) in LongToStringA()\n"));
    }
    // Puts back the reference that was dropped above; later tests in this program would otherwise
    // get empty texts.
    CHECK(LongToString_Initialise() == 0);
    CHECK(std::string{LongToStringA(5)} == "5");
}
