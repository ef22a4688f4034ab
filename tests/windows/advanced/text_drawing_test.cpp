#include "text_fixture.h"

#include <hoskel/text.h>
#include <tests/support/memory.h>

namespace {

// What Hoskel draws on one page, while it lives.
class DrawLog {
public:
    struct Call {
        std::string text;
        RECT rect;
        UINT flags;
    };

    explicit DrawLog(HDC page) { dc = page, calls.clear(); }

    Strings Texts() const
    {
        Strings texts;
        for (const Call& call : calls)
            texts.push_back(call.text);
        return texts;
    }

    static inline std::vector<Call> calls;

private:
    template <class Char>
    static int WINAPI Record(HDC target, const Char* text, int length, RECT* rect, UINT flags)
    {
        if (target == dc)
            calls.push_back({Ascii(text, length), *rect, flags});
        return ZO_AW(Char, DrawText)(target, text, length, rect, flags);
    }

    static inline HDC dc;
    ImportPatch ansi{kHoskel, "DrawTextA", Record<char>};
    ImportPatch wide{kHoskel, "DrawTextW", Record<WCHAR>};
};

template <class Char>
BOOL Squeeze(HDC dc, const std::string& text, int width, UINT flags, int length = -1, SIZE* size = nullptr)
{
    const RECT rect{10, 0, 10 + width, 30};
    return ZO_AW(Char, SqueezeWrite)(dc, TextIn<Char>{text}, length, &rect, flags | DT_SINGLELINE, size);
}

template <class Char>
BOOL Stack(HDC dc, const std::string& text, int height, UINT flags = 0, int length = -1)
{
    const RECT rect{0, 10, 30, 10 + height};
    return ZO_AW(Char, WriteVertical)(dc, TextIn<Char>{text}, length, &rect, flags | DT_SINGLELINE, nullptr);
}

RECT InkOf(LPCSTR text)
{
    const Page page;
    TextOutA(page, 0, 0, text, lstrlenA(text));
    return page.Ink();
}

int SlotHeight(LPCSTR character) { return GetRectHeight(InkOf(character)) + 2; }

const std::string kSentence = "The quick brown fox jumps over the dog";

} // namespace

TEST_CASE_TEMPLATE("a text that fits is drawn as it is, with its own alignment", Char, char, WCHAR)
{
    const Page page, expected;
    RECT rect{10, 0, 310, 30};
    DrawTextA(expected, "Fits", -1, &rect, DT_SINGLELINE | DT_RIGHT);

    const DebugOutput output;
    SIZE size;
    CHECK(ZO_AW(Char, SqueezeWrite)(page, ZO_TEXT(Char, "Fits well"), 4, &rect, DT_RIGHT, &size) == TRUE);
    CHECK(output.Text() == "Correcting nDTFlags to include DT_SINGLELINE\n");
    CHECK(page.canvas.Capture() == expected.canvas.Capture());
    CHECK(size == page.SizeOf("Fits"));
}

TEST_CASE_TEMPLATE("a text that is too wide is cut, left-aligned and followed by an ellipsis", Char, char, WCHAR)
{
    const Page page;
    const int whole = page.WidthOf(kSentence);
    for (const int width : {whole - 1, whole / 2}) {
        const DrawLog log{page};
        SIZE size;
        CHECK(Squeeze<Char>(page, kSentence, width, DT_RIGHT, -1, &size) == TRUE);
        CHECK(size == page.SizeOf(kSentence));
        REQUIRE(log.calls.size() == 2);
        const std::string kept = log.calls[0].text;
        CHECK(kSentence.starts_with(kept));
        CHECK(page.WidthOf(kept + "...") <= width);
        CHECK(page.WidthOf(kept + "...") > width * 2 / 3);
        CHECK(log.calls[1].text == "...");
        CHECK(log.calls[1].rect.left == 10 + page.WidthOf(kept));
        CHECK((log.calls[0].flags | log.calls[1].flags) == DT_SINGLELINE);
    }

    const DrawLog log{page};
    CHECK(Squeeze<Char>(page, kSentence, 5, 0) == TRUE);
    CHECK(log.Texts() == Strings{"..."});
}

TEST_CASE_TEMPLATE("a path keeps its drive and its file", Char, char, WCHAR)
{
    const Page page;
    const std::string path = "C:\\Program Files\\Common\\tool.exe";
    const int least = page.WidthOf("C:\\") + page.WidthOf("...") + page.WidthOf("\\tool.exe");
    {
        const DrawLog log{page};
        CHECK(Squeeze<Char>(page, path + "\\not.this", least + 60, SQUEEZE_PATH | DT_CENTER, path.size()) == TRUE);
        REQUIRE(log.calls.size() == 4);
        CHECK(log.Texts() == Strings{"C:\\", "\\tool.exe", path.substr(3, log.calls[2].text.size()), "..."});
        CHECK(log.calls[0].flags == DT_SINGLELINE);
        CHECK(log.calls[1].flags == (DT_SINGLELINE | DT_RIGHT));
        CHECK(log.calls[2].rect == RECT{10 + page.WidthOf("C:\\"), 0, 70 + least - page.WidthOf("\\tool.exe"), 30});
    }
    {
        const DrawLog log{page};
        Squeeze<Char>(page, path, least - 1, SQUEEZE_PATH);
        CHECK(log.calls.size() == 2);
        CHECK(log.calls[0].text.starts_with("C:\\P"));
    }

    const std::string file = "\\" + std::string(255, 'n') + "." + std::string(254, 'e');
    const DrawLog log{page};
    Squeeze<Char>(page, "C:\\" + std::string(200, 'd') + file, page.WidthOf(file) + 100, SQUEEZE_PATH);
    CHECK(log.calls.at(1).text == file);
}

TEST_CASE_TEMPLATE("bad arguments draw nothing, and a length beyond the text is cut", Char, char, WCHAR)
{
    const Page page;
    const DrawLog log{page};
    const DebugOutput output;
    CHECK(Squeeze<Char>(nullptr, "", 0, 0) == TRUE);
    CHECK_FALSE(Squeeze<Char>(nullptr, "text", 100, 0));
    CHECK_FALSE(Squeeze<Char>(page, "text", 0, 0));
    CHECK_FALSE(Stack<Char>(page, "", 100));
    CHECK(output.Text() == "SqueezeWrite invalid parameter. One of hDC, lpcrc\n"
                           "SqueezeWrite invalid parameter. One of hDC, lpcrc\n"
                           "WriteVertical invalid parameter. One of hDC, pcszText, lpcrc\n");
    {
        const FailingAllocation failure;
        CHECK_FALSE(Stack<Char>(page, "text", 100));
    }

    const ExpectAssertions assertions{"len <= (Int)StrLenA(pcszText)"};
    CHECK(Squeeze<Char>(page, "text", 100, 0, 5000) == TRUE);
    CHECK(log.Texts() == Strings{"text"});
}

// Each counted text is the last characters before an inaccessible page.
TEST_CASE_TEMPLATE("a counted text is read no further than its count", Char, char, WCHAR)
{
    const Page page;
    const DrawLog log{page};
    const struct {
        LPCSTR text;
        int width;
        UINT flags;
    } rows[] = {{"", 100, 0}, {"text", 100, 0}, {"text and more", 40, 0}, {"C:\\folder\\file.txt", 60, SQUEEZE_PATH}};
    for (const auto& [ascii, width, flags] : rows) {
        CAPTURE(ascii);
        const CountedText<Char> text{ascii};
        const RECT rect{0, 0, width, 30};
        CHECK(ZO_AW(Char, SqueezeWrite)(page, text, text.Length(), &rect, flags | DT_SINGLELINE, nullptr));
        if (*ascii)
            CHECK(ZO_AW(Char, WriteVertical)(page, text, text.Length(), &rect, DT_SINGLELINE, nullptr));
    }
    const DebugOutput output;
    const RECT rect{0, 0, 30, 100};
    CHECK_FALSE(ZO_AW(Char, WriteVertical)(page, CountedText<Char>{""}, 0, &rect, DT_SINGLELINE, nullptr));
}

TEST_CASE("a font without an average width, and a text that cannot be measured, are still drawn")
{
    const Page page;
    const DrawLog log{page};
    SUBCASE("no metrics")
    {
        const ImportPatch patch{kHoskel, "GetTextMetricsA", Always<FALSE, int, int>};
        CHECK(Squeeze<char>(page, kSentence, page.WidthOf(kSentence) - 1, 0));
        CHECK(log.Texts().back() == "...");
    }
    SUBCASE("no extent")
    {
        const ImportPatch patch{kHoskel, "GetTextExtentPointA", Always<FALSE, int, int, int, int>};
        SIZE size{1, 1};
        CHECK(Squeeze<char>(page, kSentence, 20, 0, -1, &size));
        CHECK(log.Texts() == Strings{kSentence});
        CHECK(size == SIZE{0, 0});
    }
}

TEST_CASE_TEMPLATE("a character's extent is its ink and the margins, and a blank is measured as '='", Char, char, WCHAR)
{
    const Page page;
    const auto measure = ZO_AW(Char, GetCharInkExtent);
    int height, top;
    for (const auto& [character, drawn] : {std::pair{'g', "g"}, {'A', "A"}, {'_', "_"}, {' ', "="}}) {
        CHECK(measure(page, character, &height, &top, 2, 3, DT_SINGLELINE));
        CHECK(height == GetRectHeight(InkOf(drawn)) + 2 + 3);
        CHECK(top == InkOf(drawn).top + 1 + 2);
    }

    CHECK(measure(page, 'g', &height, &top, 2, 3, DT_SINGLELINE | DT_CALCRECT));
    CHECK((height == -1 && top == -1));
    CHECK(measure(page, 'g', nullptr, nullptr, 0, 0, 0));
    CHECK(IsRectEmpty(&static_cast<const RECT&>(page.Ink())));
}

TEST_CASE_TEMPLATE("characters are stacked by their ink, and aligned as a column", Char, char, WCHAR)
{
    const int total = SlotHeight("A") + SlotHeight("g") + SlotHeight("x");
    const int top = 10 + InkOf("A").top;
    const std::pair<UINT, int> rows[] = {
        {DT_TOP, 0}, {DT_VCENTER, (150 - total - 2) / 2}, {DT_BOTTOM, 150 - total - 2}};
    for (const auto& [alignment, offset] : rows) {
        const Page page;
        CHECK(Stack<Char>(page, "Agx and more", 150, alignment | DT_NOCLIP, 3) == TRUE);
        CHECK(page.Ink().top == top + offset);
        CHECK(GetRectHeight(page.Ink()) == total - 2);
    }
}

TEST_CASE_TEMPLATE("an ampersand goes with its character, and a column that is too high ends in dots", Char, char,
                   WCHAR)
{
    const Page page;
    const int twoAndDots = 2 * SlotHeight("H") + 3 * SlotHeight(".");
    const struct {
        std::string text;
        int height;
        UINT flags;
        Strings drawn;
    } rows[] = {{"A&B", 150, 0, {"A", "&B"}},
                {"A&B", 150, DT_NOPREFIX, {"A", "&", "B"}},
                {"A&", 150, 0, {"A"}},
                {"HHHHHH", twoAndDots, 0, {"H", "H", ".", ".", "."}},
                {"HHHHHH", twoAndDots - 1, 0, {"H", ".", ".", "."}},
                {"HHHHHH", 3, 0, {".", ".", "."}}};
    for (const auto& [text, height, flags, drawn] : rows) {
        const DrawLog log{page};
        CHECK(Stack<Char>(page, text, height, flags) == TRUE);
        CHECK(log.Texts() == drawn);
    }

    const DrawLog log{page};
    Stack<Char>(page, "&HH", 150);
    CHECK(log.calls.at(1).rect.top - log.calls[0].rect.top == SlotHeight("H") + SlotHeight("_"));
}

TEST_CASE("a column refuses two alignments and has no size to give")
{
    const RECT rect{0, 0, 30, 100};
    SIZE size{1, 1};
    const ExpectAssertions assertions{"0", "0"};
    CHECK(WriteVerticalA(Page{}, "A", -1, &rect, DT_VCENTER | DT_BOTTOM, &size));
    CHECK(size == SIZE{0, 0});
}

TEST_CASE("drawing leaves nothing behind")
{
    const Page page;
    const LeakCheck leaks;
    CheckNoGdiLeak([&] {
        Stack<char>(page, "A &long column", 60);
        Squeeze<WCHAR>(page, "C:\\Program Files\\Common\\tool.exe", 150, SQUEEZE_PATH);
    });
}
