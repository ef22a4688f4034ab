/*
 * Puts the string edits through one table that two tests share: one with memory to spare, one with
 * a failing allocation, both on a sole and on a shared handle. An edit may move the string to
 * another block, so the table's functions take the handle by reference and store the new one in
 * it. The remaining cases cover refused positions and counts, appending, and loading from
 * resources, where the target is handed over to the call.
 */
#include "fixture.h"

#include <functional>

namespace {

template <class Char>
struct Edit {
    std::string before;
    std::function<int(Char*& string)> apply;
    int result;
    std::string after;
};

// The edits that succeed. Those whose function returns a handle give 1 for it, and -1 for NULL.
template <class Char>
std::vector<Edit<Char>> Edits()
{
    using T = Text<Char>;
    // These are static so that the lambdas below can name them without a capture and still work
    // after this function has returned. Index -1 is the last character, and writing 0 shortens the
    // string: "abcde" with 0 at 2 becomes "ab".
    static constexpr auto setAt = ZO_AW(Char, QSTRING_SetAt);
    static constexpr auto setAll = ZO_AW(Char, QSTRING_SetAll);
    // Gives the new length. A negative position counts from the end, so -1 in "abc" inserts before
    // the c, and a count beyond the text's end is cut to the text.
    static constexpr auto insertAt = ZO_AW(Char, QSTRING_InsertAt);
    // Gives the new length, or 0 when the length to replace is 0. A length of -1 takes the rest:
    // in "abcde", position -3 is index 2, so "cde" goes and one character of "XYZ" comes in. A
    // null text removes the range.
    static constexpr auto replaceAt = ZO_AW(Char, QSTRING_ReplaceAt);
    // Gives the number of replacements. New text can take part in a further match: "abb" with "ab"
    // to "a" becomes "ab", then "a", which counts 2. With "a" to "aa", "aba" gives "aabaa" for a
    // count of -1, but "aaaba" for a count of 2, where the second replacement falls on text that
    // the first put in.
    static constexpr auto replace = ZO_AW(Char, QSTRING_Replace);
    // On NULL the handle stays as it was, which the out-of-memory test relies on when it compares
    // it with the original.
    static constexpr auto take = [](Char*& s, Char* result) { return result ? (s = result, 1) : -1; };
    // In the last rows the source points into the string being edited, so an edit that moved or
    // overwrote the characters before reading them would give wrong text. In "abcab", s + 3 is
    // "ab" and s + 4 is "b", and both must keep their first meaning through two replacements to
    // give "bcb".
    return {
        {"ab", [](Char*& s) { return take(s, qs::Append(s, T{"xyz"}, 2)); }, 1, "abxy"},
        {"ab", [](Char*& s) { return take(s, qs::Append(s, T{"xyz"}, 9)); }, 1, "abxyz"},
        {"ab", [](Char*& s) { return take(s, qs::Recreate(s, T{"a longer text"})); }, 1, "a longer text"},
        {"abcde", [](Char*& s) { return take(s, qs::Recreate(s, s, 2)); }, 1, "ab"},
        {"abcde", [](Char*& s) { return take(s, qs::Recreate(s, s, 40)); }, 1, "abcde"},
        {"abc", [](Char*& s) { return setAt(&s, -1, 'x'); }, TRUE, "abx"},
        {"abcde", [](Char*& s) { return setAt(&s, 2, 0); }, TRUE, "ab"},
        {"abc", [](Char*& s) { return setAt(&s, 0, QSTRING_CHAR_UPPER); }, TRUE, "Abc"},
        {"ABC", [](Char*& s) { return setAt(&s, 1, QSTRING_CHAR_LOWER); }, TRUE, "AbC"},
        {"abc", [](Char*& s) { return setAll(&s, 'x'); }, TRUE, "xxx"},
        {"a1c", [](Char*& s) { return setAll(&s, QSTRING_CHAR_UPPER); }, TRUE, "A1C"},
        {"A1C", [](Char*& s) { return setAll(&s, QSTRING_CHAR_LOWER); }, TRUE, "a1c"},
        {"abc", [](Char*& s) { return insertAt(&s, 1, T{"xyz"}, 2); }, 5, "axybc"},
        {"abc", [](Char*& s) { return insertAt(&s, 3, T{"xy"}, 9); }, 5, "abcxy"},
        {"abc", [](Char*& s) { return insertAt(&s, -1, T{"x"}, 1); }, 4, "abxc"},
        {"abcde", [](Char*& s) { return replaceAt(&s, 1, 2, T{"XYZ"}, -1); }, 6, "aXYZde"},
        {"abcde", [](Char*& s) { return replaceAt(&s, -3, -1, T{"XYZ"}, 1); }, 3, "abX"},
        {"abcde", [](Char*& s) { return replaceAt(&s, 0, 2, nullptr, 7); }, 3, "cde"},
        {"abcde", [](Char*& s) { return replaceAt(&s, 1, 0, T{"XYZ"}, -1); }, 0, "abcde"},
        {"banana", [](Char*& s) { return replace(&s, T{"a"}, T{"b"}, -1); }, 3, "bbnbnb"},
        {"banana", [](Char*& s) { return replace(&s, T{"a"}, T{"b"}, 2); }, 2, "bbnbna"},
        {"banana", [](Char*& s) { return replace(&s, T{"a"}, T{"b"}, -2); }, 0, "banana"},
        {"abb", [](Char*& s) { return replace(&s, T{"ab"}, T{"a"}, -1); }, 2, "a"},
        {"aab", [](Char*& s) { return replace(&s, T{"ab"}, T{"b"}, -1); }, 2, "b"},
        {"xababcc", [](Char*& s) { return replace(&s, T{"abc"}, T{"c"}, -1); }, 2, "xcc"},
        {"ababab", [](Char*& s) { return replace(&s, T{"ab"}, T{"ba"}, -1); }, 6, "bbbaaa"},
        {"aba", [](Char*& s) { return replace(&s, T{"a"}, T{"aa"}, -1); }, 2, "aabaa"},
        {"aba", [](Char*& s) { return replace(&s, T{"a"}, T{"aa"}, 2); }, 2, "aaaba"},
        {"aba", [](Char*& s) { return replace(&s, T{""}, T{"x"}, -1); }, 0, "aba"},
        {"aba", [](Char*& s) { return replace(&s, T{""}, T{"x"}, 3); }, 0, "aba"},

        // The source lies in the string itself.
        {"abc", [](Char*& s) { return take(s, qs::Append(s, s)); }, 1, "abcabc"},
        {"abcde", [](Char*& s) { return take(s, qs::Recreate(s, s + 2)); }, 1, "cde"},
        {"abcde", [](Char*& s) { return take(s, qs::Recreate(s, s + 2, 900)); }, 1, "cde"},
        {"abcde", [](Char*& s) { return insertAt(&s, 1, s + 2, 3); }, 8, "acdebcde"},
        {"abcde", [](Char*& s) { return replaceAt(&s, 0, 3, s + 3, 1); }, 3, "dde"},
        {"abcab", [](Char*& s) { return replace(&s, s + 3, s + 4, -1); }, 2, "bcb"},
    };
}

} // namespace

TEST_CASE_TEMPLATE("every edit gives its result, and never changes a shared string in place", Char, char, WCHAR)
{
    for (const Edit<Char>& edit : Edits<Char>()) {
        for (const bool shared : {false, true}) {
            INFO(edit.before << " to " << edit.after << ", shared " << shared);
            // Declared first, so that it looks for leaks after the other handle has been released.
            const LeakCheck leaks;
            const auto other = Make<Char>(edit.before);
            // A Dup without a room adds a reference to the same block, so an edit made in place
            // would show up in the other handle.
            Char* string = shared ? qs::Dup<Char>(other) : Make<Char>(edit.before).Release();
            CHECK(edit.apply(string) == edit.result);
            CHECK(Read(string) == edit.after);
            CHECK(Read(other) == edit.before);
            qs::Destroy(string);
        }
    }
}

TEST_CASE("an edit that runs out of memory leaves the handle and its references as they were")
{
    for (const Edit<char>& edit : Edits<char>()) {
        for (const bool shared : {false, true}) {
            INFO(edit.before << " to " << edit.after << ", shared " << shared);
            const LeakCheck leaks;
            const auto original = Make<char>(edit.before).Release();
            const QString<char> other{shared ? qs::Dup(original) : nullptr};
            char* string = original;
            // Comes after the strings are made, so that the failure hits the edit and not the
            // setup.
            const FailingAllocation failure;
            const int result = edit.apply(string);
            // An edit may need no memory, or may reach its result although an allocation failed.
            // Both cases must then give the normal text.
            if (failure.Struck() && result != edit.result) {
                CHECK(result <= 0);
                CHECK(string == original);
                CHECK(Read(string) == edit.before);
                // shared counts as 0 or 1, so a shared string must still have both references.
                CHECK(FieldOf(string, kReferences) == 1 + shared);
            } else {
                CHECK(Read(string) == edit.after);
            }
            qs::Destroy(string);
        }
    }
}

TEST_CASE("a bad position or count fails with its message and changes nothing")
{
    const auto owner = Make<char>("abcde");
    char* s = owner;
    const DebugOutput output;
    CHECK(QSTRING_CharAtA(s, -1) == 'e');
    CHECK(QSTRING_CharAtA(s, 5) == 0);
    // The message shows the index after the length is added: 5 - 6 = -1.
    CHECK(!QSTRING_SetAtA(&s, -6, 'x'));
    CHECK(!QSTRING_SetAllA(&s, 0));
    CHECK(QSTRING_InsertAtA(&s, 6, "x", 1) == -1);
    CHECK(QSTRING_ReplaceAtA(&s, 4, 2, "x", 1) == -1);
    // 2 + INT_MAX does not fit in an int, so a range check that simply added the two could wrap to
    // a negative number and pass.
    CHECK(QSTRING_ReplaceAtA(&s, 2, INT_MAX, "x", 1) == -1);
    CHECK(output.Lines() ==
          Strings{"Q-String CharAt failure: index (5) invalid!\n", "Q-String SetAt failure: index (-1) invalid!\n",
                  "Q-String InsertAt failure: insert position (6) out of range\n",
                  "Q-String ReplaceAt failure: replace position (4) + length (2) out of range\n",
                  "Q-String ReplaceAt failure: replace position (2) + length (2147483647) out of range\n"});
    // InsertAt needs a text, although ReplaceAt accepts a null one as a removal.
    CHECK(QSTRING_InsertAtA(&s, 0, nullptr, 1) == -1);
    CHECK(QSTRING_ReplaceAtA(&s, 0, 1, "x", INT_MAX) == -1);

    const ExpectAssertions expected{"cch>0", "pxstr", "NULL != phstr"};
    CHECK(QSTRING_InsertAtA(&s, 0, "x", -1) == 5);
    CHECK(!QSTRING_SetAtA(nullptr, 0, 'x'));
    CHECK(QSTRING_ReplaceA(nullptr, "a", "b", -1) == -1);
    // The same address as well as the same text: the refused calls have not replaced the block.
    CHECK(s == owner.Get());
    CHECK(Read(s) == "abcde");
}

TEST_CASE("appending no text empties the target, and a plain text as target is copied")
{
    CHECK(Read(QString<char>{QSTRING_AppendA(Make<char>("abc").Release(), nullptr, 0)}) == "");
    char plain[] = "plain";
    // The array is no string of the library, so the result must be a new one, which the QString
    // then releases.
    CHECK(Read(QString<char>{QSTRING_AppendA(plain, " text", 0)}) == "plain text");
}

TEST_CASE_TEMPLATE("a resource is loaded into the first room that holds it", Char, char, WCHAR)
{
    const HINSTANCE module = GetModuleHandleA(nullptr);
    const auto load = ZO_AW(Char, QSTRING_Load);
    const LeakCheck leaks;
    const auto other = Make<Char>("other");
    const struct {
        UINT id;
        size_t length;
        UINT room;
    } rows[] = {{1, 10, 64}, {2, 100, 128}, {3, 1023, 1024}};
    for (const auto& [id, length, room] : rows) {
        const QString<Char> string{load(qs::Dup<Char>(other), id, module)};
        CHECK(Read(string).size() == length);
        CHECK(Read(string).starts_with("0123456789"));
        // A size is in bytes, two for each character of room and two for the terminator, in both
        // widths: room 64 gives 130.
        CHECK(QSTRING_GetSizeA(string) == 2 * room + 2);
    }
    // The target is given up even when the resource is missing. The leak check would report it
    // otherwise.
    CHECK(!load(Make<Char>("released").Release(), 99, module));
    // Lets the first allocation fail, then the second, since the longest resource needs more than
    // one.
    for (const int successes : {0, 1}) {
        Char* target = Make<Char>("released").Release();
        const FailingAllocation failure{successes};
        CHECK(!load(target, 3, module));
    }

    const ExpectAssertions expected{"0"};
    // An id of 0 is refused before the target is released, so other is passed without a Dup and
    // stays alive.
    CHECK(!load(other, 0, module));
    CHECK(Read(other) == "other");
}
