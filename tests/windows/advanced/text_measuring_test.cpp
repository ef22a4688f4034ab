#include "text_fixture.h"

#include <brenvik/text.h>
#include <hoskel/text.h>
#include <tests/support/memory.h>

#include <set>

TEST_CASE_TEMPLATE("a paragraph is broken at its line ends and between words", Char, char, WCHAR)
{
    ON_NT_AND_9X();
    const Page page;
    Text_WideToAnsi(nullptr, L"The thread's scratch string is no leak", -1);
    const LeakCheck leaks;
    const int twoWords = page.WidthOf("one two");
    constexpr int kRoomy = 10'000;
    const struct {
        std::string text;
        int maxWidth;
        DWORD flags;
        std::string widest;
        int lines;
    } rows[] = {
        {"", kRoomy, 0, "", 0},
        {"one two", twoWords, 0, "one two", 1},
        {"one two one", twoWords + 1, 0, "one two", 2},
        {"one two a", twoWords, 0, "two a", 2},
        {"a one two\r\na", twoWords + 1, 0, "a one", 3},
        {"one two    one two one\r\nb", twoWords + 1, 0, "one two", 4},
        {"  one two", twoWords, 0, "  one", 2},
        {"a unbreakable a", 20, 0, "unbreakable", 3},
        {"one two one", 20, QPRGF_NOBREAKONSPACE, "one two one", 1},
        {"a\r\n\r\none\r\n", kRoomy, 0, "one", 3},
        {"a\r\n                    \r\na", 20, 0, "a", 3},
        {"a\none", kRoomy, QPRGF_BREAKONLF, "one", 2},
        {"a\rone", kRoomy, QPRGF_BREAKONCR, "one", 2},
        {"a\rone", kRoomy, QPRGF_BREAKONLF, "a\rone", 1},
    };
    for (const auto& [text, maxWidth, flags, widest, lines] : rows) {
        CAPTURE(text);
        SIZE size{-1, -1};
        CHECK(ZO_AW(Char, CalcParagraphSize)(page, TextIn<Char>{text}, -1, maxWidth, flags, &size) == TRUE);
        CHECK(size == SIZE{page.WidthOf(widest), lines * page.SizeOf(" ").cy});
    }

    SIZE size;
    ZO_AW(Char, CalcParagraphSize)(page, ZO_TEXT(Char, "a onetwo"), 5, 10, 0, &size);
    CHECK(size == SIZE{page.WidthOf("one"), 2 * page.SizeOf(" ").cy});
}

// Each counted text is the last characters before an inaccessible page; it measures as its terminated copy does.
TEST_CASE_TEMPLATE("a paragraph is measured within its length", Char, char, WCHAR)
{
    const Page page;
    const int narrow = page.WidthOf("abc") + 1;
    const struct {
        LPCSTR text;
        int maxWidth;
        DWORD flags;
    } rows[] = {
        {"abc\n", 1000, QPRGF_BREAKONLF}, {"abc\r\n", 1000, 0},  {"a\n\n", 1000, QPRGF_BREAKONLF},
        {"abc\r", 1000, QPRGF_BREAKONCR}, {"abc def ghi", 5, 0}, {"abc def ghi", narrow, 0},
    };
    for (const auto& [ascii, maxWidth, flags] : rows) {
        CAPTURE(ascii);
        const CountedText<Char> text{ascii};
        SIZE counted{-1, -1}, terminated{-2, -2};
        CHECK(ZO_AW(Char, CalcParagraphSize)(page, text, text.Length(), maxWidth, flags, &counted));
        ZO_AW(Char, CalcParagraphSize)(page, TextIn<Char>{ascii}, -1, maxWidth, flags, &terminated);
        CHECK(counted == terminated);
    }
}

// A count of 0 is one empty line, whatever the text; the empty text here ends at an inaccessible page.
TEST_CASE_TEMPLATE("a paragraph of no characters is one empty line", Char, char, WCHAR)
{
    ON_NT_AND_9X();
    const Page page;
    const CountedText<Char> empty{""};
    for (const Char* text : {ZO_TEXT(Char, "abc"), static_cast<const Char*>(empty)}) {
        SIZE size{-1, -1};
        CHECK(ZO_AW(Char, CalcParagraphSize)(page, text, 0, 1000, 0, &size));
        CHECK(size == SIZE{0, page.SizeOf(" ").cy});
    }
}

TEST_CASE("a paragraph that cannot be measured to its end has the size of the lines before")
{
    const Page page;
    const LeakCheck leaks;
    const int lineHeight = page.SizeOf(" ").cy;
    std::set<int> lines;
    SIZE size;
    for (int successes = 0; successes < 10; ++successes) {
        const FailingAllocation failure{successes};
        CHECK(CalcParagraphSizeA(page, "a\r\none two", -1, 20, 0, &size));
        lines.insert(size.cy / lineHeight);
    }
    CHECK(lines == std::set{0, 1, 3});

    const ExpectAssertions assertions{"lpsz != NULL"};
    CHECK(CalcParagraphSizeW(page, nullptr, -1, 20, 0, &size));
    CHECK(size == SIZE{0, 0});
}

TEST_CASE("the drawn extent is one beyond the measured one, in the font of the DC or of the window")
{
    const Page page;
    const ParentWindow parent{{.style = WS_POPUP}};
    const HWND label = parent.Add("Static");
    SetFont(label, page.font, FALSE);
    const SIZE expected{page.WidthOf("Text") + 1, page.SizeOf("Text").cy};

    CheckNoGdiLeak([&] {
        for (const int length : {-1, -2}) {
            SIZE onPage{}, inWindow{};
            CHECK(GetDrawnTextExtentA(page, "Text", length, &onPage));
            CHECK(GetDrawnTextExtentInWindowA(label, "Text", length, &inWindow));
            CHECK(onPage == expected);
            CHECK(inWindow == expected);
        }
        SIZE part{};
        CHECK(GetDrawnTextExtentA(page, "Text and more", 4, &part));
        CHECK(part == expected);
    });
    CHECK(page.Ink() == RECT{});
}

TEST_CASE("the drawn extent fails, with an empty size, when there is no bitmap to draw on")
{
    const Page page;
    const ParentWindow parent{{.style = WS_POPUP}};
    const HWND label = parent.Add("Static");
    SetFont(label, page.font, FALSE);
    const ImportPatch refused{kHoskel, "CreateDIBSection",
                              +[](HDC, const BITMAPINFO*, UINT, void** bits, HANDLE, DWORD) WINAPI {
                                  *bits = nullptr;
                                  return HBITMAP{};
                              }};
    CheckNoGdiLeak([&] {
        SIZE onPage{1, 1}, inWindow{1, 1};
        CHECK_FALSE(GetDrawnTextExtentA(page, "Text", -1, &onPage));
        CHECK_FALSE(GetDrawnTextExtentInWindowA(label, "Text", -1, &inWindow));
        CHECK(onPage == SIZE{});
        CHECK(inWindow == SIZE{});
        // An empty text needs no bitmap.
        CHECK(GetDrawnTextExtentA(page, "", 0, &onPage));
        CHECK(onPage.cx == 1);
    });
}

// Wine paints no background beyond a text's advance width, so the overhang is painted here.
TEST_CASE("the drawn extent reaches as far as the text's background")
{
    const Page page;
    const ImportPatch overhang{kHoskel, "DrawTextA", +[](HDC dc, LPCSTR, int, RECT* rect, UINT) WINAPI {
                                   return SetPixelV(dc, rect->right / 2 + 3, rect->bottom - 1, kWhite);
                               }};
    SIZE size;
    GetDrawnTextExtentA(page, "Text", 4, &size);
    CHECK(size.cx == page.WidthOf("Text") + 4);
}
