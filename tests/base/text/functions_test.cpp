#include <brenvik/text.h>
#include <incpriv/chars.h>
#include <tests/support/debug_output.h>
#include <tests/support/memory.h>

#include <wininet.h>

namespace {

template <class Char>
std::basic_string<Char> Widen(std::string_view text)
{
    return {text.begin(), text.end()};
}

struct IndexCase {
    LPCSTR text;
    int length;
    UINT flags;
    UINT counted;
    UINT filled; // the result with as many pairs as `indexes` has
    std::vector<int> indexes;
};

template <class Char, class Function>
void CheckIndexes(Function function, std::initializer_list<IndexCase> rows)
{
    for (const IndexCase& row : rows) {
        INFO(std::string{row.text} << " " << row.length << " " << row.flags);
        const auto text = Widen<Char>(row.text);
        std::vector<int> indexes(row.indexes.size() + 2, 99);
        auto* pairs = reinterpret_cast<TextIndexPair*>(indexes.data());
        CHECK(function(text.c_str(), row.length, nullptr, 0, row.flags, 0) == row.counted);
        CHECK(function(text.c_str(), row.length, pairs, row.indexes.size() / 2, row.flags, 0) == row.filled);
        CHECK(indexes.back() == 99);
        indexes.resize(row.indexes.size());
        CHECK(indexes == row.indexes);
    }

    TextIndexPair pair;
    CHECK(function(nullptr, -1, nullptr, 0, 0, 0) == TEXT_BAD_ARGUMENTS);
    CHECK(function(ZO_TEXT(Char, "a"), -1, &pair, 0, 0, 0) == TEXT_BAD_ARGUMENTS);
    CHECK(function(ZO_TEXT(Char, "a"), -1, nullptr, 1, 0, 0) == TEXT_BAD_ARGUMENTS);
    CHECK(function(ZO_TEXT(Char, "a"), -1, nullptr, 0, 0, 1) == TEXT_BAD_ARGUMENTS);
    CHECK(function(ZO_TEXT(Char, ""), 5, &pair, 1, 0, 0) == 0);
}

} // namespace

TEST_CASE_TEMPLATE("words are the runs between blanks", Char, char, WCHAR)
{
    CheckIndexes<Char>(ZO_AW(Char, Text_GetWordIndexes), {
                                                             {"  ab\tc", -1, 0, 2, 2, {2, 4, 5, 6, 99, 99}},
                                                             {"a b c", 50, 0, 3, 2, {0, 1, 2, 3}},
                                                             {"abc def", 2, 0, 1, 1, {0, 2}},
                                                             {"abc def", 3, 0, 1, 1, {0, 3}},
                                                             {"  ", -1, 0, 0, 0, {99, 99}},
                                                         });
}

TEST_CASE_TEMPLATE("lines break at CR LF, and at either alone when asked", Char, char, WCHAR)
{
    CheckIndexes<Char>(ZO_AW(Char, Text_GetLineIndexes), {
                                                             {"a\r\nb", -1, 3, 2, 2, {0, 1, 3, 4}},
                                                             {"a\nb\rc", -1, 0, 1, 1, {0, 5, 99, 99}},
                                                             {"a\nb\rc", -1, TEXT_LINE_LF, 2, 2, {0, 1, 2, 5}},
                                                             {"a\nb\rc", -1, TEXT_LINE_CR, 2, 2, {0, 3, 4, 5}},
                                                             {"a\r\n", -1, 0, 2, 2, {0, 1, 3, 3}},
                                                             {"a\r\nb\r\nc", -1, 0, 3, 2, {0, 1}},
                                                             {"a\r\nb", 2, 0, 1, 1, {0, 2, 99, 99}},
                                                         });
}

// Each text is the last characters before an inaccessible page, so that reading one more faults.
TEST_CASE_TEMPLATE("words and lines are found within the length, whatever follows it", Char, char, WCHAR)
{
    const struct {
        LPCSTR text;
        UINT flags;
        std::vector<int> words, lines;
    } rows[] = {
        {"", 0, {}, {0, 0}},
        {"abc", 0, {0, 3}, {0, 3}},
        {"ab c", 0, {0, 2, 3, 4}, {0, 4}},
        {"abc ", 0, {0, 3}, {0, 4}},
        {"abc\n", TEXT_LINE_LF, {0, 4}, {0, 3, 4, 4}},
        {"abc\r", 0, {0, 4}, {0, 4}},
        {"abc\r", TEXT_LINE_CR, {0, 4}, {0, 3, 4, 4}},
        {"a\r\n", 0, {0, 3}, {0, 1, 3, 3}},
    };
    for (const auto& [ascii, flags, words, lines] : rows) {
        INFO(ascii << " " << flags);
        const CountedText<Char> text{ascii};
        for (const auto& [find, expected] :
             {std::pair{ZO_AW(Char, Text_GetWordIndexes), words}, std::pair{ZO_AW(Char, Text_GetLineIndexes), lines}}) {
            std::vector<int> found(expected.size() + 2, 99);
            const UINT pairs = found.size() / 2;
            CHECK(find(text, text.Length(), nullptr, 0, flags, 0) == expected.size() / 2);
            CHECK(find(text, text.Length(), reinterpret_cast<TextIndexPair*>(found.data()), pairs, flags, 0) ==
                  expected.size() / 2);
            found.resize(expected.size());
            CHECK(found == expected);
        }
    }
}

TEST_CASE_TEMPLATE("abbreviation puts dots where the text does not fit", Char, char, WCHAR)
{
    constexpr UINT kEnd = kIsWide<Char> ? 2 : 1;
    constexpr UINT kStart = 3 - kEnd;
    const struct {
        int size;
        UINT flags;
        int result;
        std::string text;
    } rows[] = {
        {11, 7, 10, "0123456789"},
        {10, TEXT_NO_TERMINATOR, 10, "0123456789"},
        {8, kEnd, 7, "0123..."},
        {8, kEnd | TEXT_NO_TERMINATOR, 8, "01234..."},
        {8, kStart, 7, "...6789"},
        {9, TEXT_DOTS_MIDDLE, 8, "01...789"},
        {4, TEXT_DOTS_MIDDLE, 3, "..."},
        {4, TEXT_NO_TERMINATOR, 4, "0123"},
        {3, 7, 2, ".."},
        {1, 0, 0, ""},
        {0, TEXT_NO_TERMINATOR, 0, ""},
        {-1, 0, -1, ""},
        {8, 3, -1, ""},
    };
    for (auto [size, flags, result, text] : rows) {
        INFO(size << " " << flags);
        std::basic_string<Char> buffer(12, '#');
        CHECK(ZO_AW(Char, Text_Abbreviate)(buffer.data(), size, ZO_TEXT(Char, "0123456789"), -1, flags) == result);
        text.append(result >= 0 && !(flags & TEXT_NO_TERMINATOR), '\0').resize(12, '#');
        CHECK(buffer == Widen<Char>(text));
    }
}

TEST_CASE_TEMPLATE("case changes stop at the limit or the terminator", Char, char, WCHAR)
{
    auto text = Widen<Char>("abC1d");
    CHECK(ZO_AW(Char, Text_ToUpper)(text.data(), UINT_MAX) == 5);
    CHECK(ZO_AW(Char, Text_ToLower)(text.data(), 2) == 2);
    CHECK(text == Widen<Char>("abC1D"));

    const ExpectAssertions expected{"psz != NULL",
                                    std::string{"!IsBadStringPtr"} + Pick<Char>('A', 'W') + "(psz, (UINT)cch)"};
    CHECK(ZO_AW(Char, Text_ToLower)(nullptr, 1) == 0);
}

TEST_CASE("EBCDIC agrees with the system's code page 500, and translates back")
{
    for (int i = 0; i < 256; ++i) {
        CAPTURE(i);
        const BYTE ebcdic = Ascii_ToEbcdic(i);
        CHECK(Ebcdic_ToAscii(ebcdic) == i);
        WCHAR wide = 0;
        MultiByteToWideChar(500, 0, reinterpret_cast<LPCSTR>(&ebcdic), 1, &wide, 1);
        if (i < 0x80)
            CHECK((i == '|' ? ebcdic == 0x6A : wide == i));
        else if (i > 0xA0)
            CHECK(ebcdic > Ascii_ToEbcdic(i - 1));
    }
}

TEST_CASE("an error text comes from the first module that has it, without its full stop")
{
    char system[256], text[256];
    FormatMessageA(FORMAT_MESSAGE_FROM_SYSTEM, nullptr, ERROR_FILE_NOT_FOUND, 0, system, sizeof(system), nullptr);
    for (const LPCSTR modules : {static_cast<LPCSTR>(nullptr), ";;", "no such module;Brenvik.dll"}) {
        const DWORD length = FmtMsg_LookupErrorA(ERROR_FILE_NOT_FOUND, modules, text, sizeof(text));
        CHECK(std::string{text, length} + ".\r\n" == system);
        CHECK(text[length] == 0);
    }

    CHECK(FmtMsg_LookupErrorA(ERROR_INTERNET_TIMEOUT, nullptr, text, sizeof(text)) == 0);
    CHECK(FmtMsg_LookupErrorA(ERROR_INTERNET_TIMEOUT, ";Brenvik.dll;wininet.dll;", text, sizeof(text)) > 0);
    CHECK(!GetModuleHandleA("wininet.dll"));
}
