#include <incpriv/chars.h>
#include <incpriv/number_parsers.h>
#include <tests/support/debug_output.h>

#include <cerrno>
#include <climits>
#include <string>

namespace {

template <class Value>
struct Row {
    std::string text;
    int base;
    Value value;
    int end;
    int error = 0;
};

template <class Value, class Char>
void CheckParser(Value (*parse)(const Char*, const Char**, int), const Row<Value>& row)
{
    CAPTURE(row.text);
    const std::basic_string<Char> text{row.text.begin(), row.text.end()};
    const Char* end = nullptr;
    errno = 0;
    const Value value = parse(text.c_str(), &end, row.base);
    CHECK(errno == row.error);
    CHECK(value == row.value);
    CHECK(end - text.c_str() == row.end);
}

} // namespace

TEST_CASE("signed numbers: prefixes, where the scan stops, and the limits")
{
    const Row<LONG> rows[] = {
        {" \t-42x", 10, -42, 5},
        {"  ff", 16, 0, 2},
        {"+ff", 16, 255, 3},
        {"0ff", 16, 255, 3},
        {"0x1A", 16, 0, 1},
        {"0x1A", 0, 26, 4},
        {"0178", 0, 15, 3},
        {"0", 0, 0, 0},
        {"00", 10, 0, 2},
        {"- 1", 10, 0, 1},
        {"2147483647", 10, LONG_MAX, 10},
        {"214748364800", 10, LONG_MAX, 10, ERANGE},
        {"-2147483648", 10, LONG_MIN, 11},
        {"-2147483649", 10, LONG_MIN, 11, ERANGE},
    };
    for (const auto& row : rows) {
        CheckParser(Rt_strtol, row);
        CheckParser(Rt_wcstol, row);
    }
}

TEST_CASE("unsigned numbers wrap round a minus sign, but not an overflow")
{
    const Row<ULONG> rows[] = {
        {"4294967295", 10, ULONG_MAX, 10},
        {"4294967296", 10, ULONG_MAX, 10, ERANGE},
        {"-2", 10, ULONG_MAX - 1, 2},
        {"-4294967296", 10, ULONG_MAX, 11, ERANGE},
    };
    for (const auto& row : rows) {
        CheckParser(Rt_strtoul, row);
        CheckParser(Rt_wcstoul, row);
    }
}

TEST_CASE("a search for any of a set finds the first, and nothing for an empty set")
{
    const char* text = "a,b;";
    CHECK(rt::FindAny(text, ";,") - text == 1);
    CHECK(!rt::FindAny(text, ""));
}
