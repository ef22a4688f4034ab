#pragma once

#include <brenvik/memory.h>
#include <incpriv/assertion.h>
#include <incpriv/qstring.h>
#include <tests/support/memory.h>

#include <optional>

// A text of either width, written and compared as ANSI.
template <class Char>
struct Text : std::basic_string<Char> {
    Text(std::string_view text) : std::basic_string<Char>(text.begin(), text.end()) {}
    operator const Char*() const { return this->c_str(); }
};

template <class Char>
QString<Char> Make(std::string_view text, int room = 0)
{
    return QString<Char>{qs::Create<Char>(Text<Char>{text}, room)};
}

// The characters of a live string, whose recorded length must be right.
template <class Char>
std::string Read(const Char* string)
{
    REQUIRE(string);
    CHECK(qs::Length(string) == rt::Length(string));
    return {string, string + rt::Length(string)};
}

template <class Char>
std::string Read(const QString<Char>& string)
{
    return Read(string.Get());
}

// The header's fields, by their distance in words from the characters.
enum Field { kSize = -6, kLength, kFlags, kReferences, kSelf, kSlot };

inline int& FieldOf(const void* string, Field field) { return As<int*>(string)[field]; }

// Expects these assertions, except in the fast build for a fault that it would have to measure the characters to see.
class ExpectWhenMeasured {
public:
    ExpectWhenMeasured(std::initializer_list<std::string> expressions, bool measured = true)
    {
        expected.emplace(kFullChecks || !measured ? expressions : std::initializer_list<std::string>{});
    }

private:
    std::optional<ExpectAssertions> expected;
};

// Checks that the assertions raised were only those of lengths that disagree with the characters, which the checked
// build reports wherever it looks at such a string.
inline void CheckOnlyLengthReports(const AssertionLog& log)
{
    for (const std::string& expression : log.Expressions())
        CHECK((expression.find("_ZoAssertQStringX") != expression.npos || expression.starts_with("len ==")));
}
