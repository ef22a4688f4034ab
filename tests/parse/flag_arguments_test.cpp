/*
 * Tests the parser that turns letters such as "ab-" into values, by a table with one item per
 * letter. Table builds such an item array in either character set from a list of Flag, points each
 * item at a place in values, and Parse runs the parser over it. The tests then compare the result,
 * which is the position where reading stopped or 0, and the values. A place still at kUnset shows
 * that the parser did not write there.
 */
#include <fennor/flag_arguments.h>
#include <tests/support/char_sets.h>
#include <tests/support/memory.h>

#include <string>
#include <vector>

namespace {

// Neither the on value 1 nor the off value 0, so an untouched value cannot be mistaken for a set
// one.
constexpr int kUnset = -9;

struct Flag {
    char letter;
    bool caseSensitive = true;
    // Letters that switch this item off when they are on themselves, or null for none.
    LPCSTR overrides = nullptr;
    bool hasValue = true;
};

using Values = std::vector<int>;

// Values start at kUnset; every item is on at 1 and off at 0.
template <class Char>
struct Table {
    using Item = ZO_AW_TYPE(Char, FlagArgumentItem);

    explicit Table(const std::vector<Flag>& flags) : values(flags.size(), kUnset)
    {
        // All override texts are stored before any item points at one. If both were done in one
        // loop, a growing vector could move the strings and leave earlier items with pointers to
        // their old places.
        for (const Flag& flag : flags) {
            const std::string letters{flag.overrides ? flag.overrides : ""};
            overrides.emplace_back(letters.begin(), letters.end());
        }
        for (size_t i = 0; i < flags.size(); ++i) {
            const Flag& flag = flags[i];
            // The items point into values and overrides of this very object, so neither vector may
            // grow later, and a copied Table would still write to the values of the first.
            items.push_back({static_cast<Char>(flag.letter), flag.hasValue ? &values[i] : nullptr, 1, 0,
                             flag.caseSensitive, flag.overrides ? overrides[i].c_str() : nullptr, kUnset});
        }
    }

    int Parse(LPCSTR text, int offset = 0)
    {
        // The offset is the number of characters to skip, such as the slash in "/ab".
        return ZO_AW(Char, ParseFlagArguments)(items.data(), items.size(), TextIn<Char>(text), offset);
    }

    Values values;
    std::vector<std::basic_string<Char>> overrides;
    std::vector<Item> items;
};

// The item x takes either case, and q overrides v.
const std::vector<Flag> kFlags = {{'a'}, {'b'}, {'x', false}, {'v', true, "q"}, {'q'}};

} // namespace

TEST_CASE_TEMPLATE("letters set their items on, and a minus or an overriding letter off", Char, char, WCHAR)
{
    const struct {
        LPCSTR text;
        int offset;
        // 0 when everything was read, otherwise the position of the character that stopped it: 2
        // for "ab1", as the letters before it have already taken effect.
        int result;
        // For v and q the order does not matter: "vq" and "qv" both leave v off. An explicit plus,
        // as in "qv+", keeps v on all the same, and a q that is itself switched off, as in "vq-",
        // overrides nothing.
        Values values; // a, b, x, v, q
    } rows[] = {
        {"ab", 0, 0, {1, 1, kUnset, kUnset, kUnset}},
        {"a-b", 0, 0, {0, 1, kUnset, kUnset, kUnset}},
        {"a+b-", 0, 0, {1, 0, kUnset, kUnset, kUnset}},
        {"X", 0, 0, {kUnset, kUnset, 1, kUnset, kUnset}},
        {"x-X", 0, 0, {kUnset, kUnset, 1, kUnset, kUnset}},
        {"/A", 1, 1, {kUnset, kUnset, kUnset, kUnset, kUnset}}, // a is case sensitive
        {"vq", 0, 0, {kUnset, kUnset, kUnset, 0, 1}},
        {"qv", 0, 0, {kUnset, kUnset, kUnset, 0, 1}},
        {"qv+", 0, 0, {kUnset, kUnset, kUnset, 1, 1}},
        {"vq-", 0, 0, {kUnset, kUnset, kUnset, 1, 0}},
        {"ab1", 0, 2, {1, 1, kUnset, kUnset, kUnset}},
        {"a b", 0, 1, {1, kUnset, kUnset, kUnset, kUnset}},
        {"/ab", 1, 0, {1, 1, kUnset, kUnset, kUnset}},
        {"-a", 1, 0, {1, kUnset, kUnset, kUnset, kUnset}},
        {"ba", 1, 0, {1, kUnset, kUnset, kUnset, kUnset}},
        {"zab", 0, 0, {kUnset, kUnset, kUnset, kUnset, kUnset}}, // 0, and yet nothing read
    };
    for (const auto& row : rows) {
        CAPTURE(row.text);
        // A new table for every row, since values set by one text would otherwise show up in the
        // next.
        Table<Char> table{kFlags};
        CHECK(table.Parse(row.text, row.offset) == row.result);
        CHECK(table.values == row.values);
    }
}

TEST_CASE("the wide parser keeps each item's state")
{
    Table<WCHAR> table{kFlags};
    CHECK(table.Parse("qv+a") == 0);
    Values states;
    for (const auto& item : table.items)
        states.push_back(item.state);
    // In the order a, b, x, v, q. The plus makes v forced, which is what protects it from q. Items
    // that the text never names also get a state, in place of kUnset.
    CHECK(states ==
          Values{FLAG_STATE_ACTIVE, FLAG_STATE_ACTIVE, FLAG_STATE_ACTIVE, FLAG_STATE_FORCED, FLAG_STATE_ACTIVE});

    Table<char> ansi{kFlags};
    CHECK(ansi.Parse("qv") == 0);
    // The ANSI parser works on wide copies, so the states in the caller's items remain as they
    // were.
    CHECK(ansi.items[3].state == kUnset);
}

TEST_CASE_TEMPLATE("a letter belongs to the first item of it with a value, and is known without one", Char, char, WCHAR)
{
    // The first a has nowhere to store a value, so the second one gets it. The b has no value
    // anywhere, but as a known letter it does not stop the reading, hence the 0.
    Table<Char> table{{{'a', true, nullptr, false}, {'a'}, {'b', true, nullptr, false}}};
    CHECK(table.Parse("ab") == 0);
    CHECK(table.values == Values{kUnset, 1, kUnset});

    Table<Char> overriding{{{'v', true, "q"}}};
    // Being named as an override does not make q a letter of its own. Reading stops at it, at
    // position 1, and v stays on.
    CHECK(overriding.Parse("vq") == 1);
    CHECK(overriding.values == Values{1});
}

TEST_CASE_TEMPLATE("characters that are no letters are reported and ignored", Char, char, WCHAR)
{
    const DebugOutput output;
    // Two entries are bad, the letter 1 and the 2 in "a2". The a beside that 2 still works, so
    // "ab" sets a on and b off.
    Table<Char> table{{{'1'}, {'b', true, "a2"}, {'a'}}};
    {
        const ExpectAssertions expected{"0", "0"};
        CHECK(table.Parse("ab", 0) == 0);
    }
    CHECK(table.values == Values{kUnset, 0, 1});
    CHECK(output.Contains("Invalid search character 1 for item 0 \""));
    CHECK(output.Contains("Invalid override character for item 1 pcsOverrides \"a2\"\n"));
}

TEST_CASE_TEMPLATE("bad arguments are reported, and then nothing is read", Char, char, WCHAR)
{
    Table<Char> table{kFlags};
    {
        // The offset has to lie inside the text: 2 is the length of "ab", and in an empty text
        // even 0 is outside. -1 fails the same comparison because it is made without a sign.
        const ExpectAssertions expected{"iArgOffset < len", "iArgOffset < len", "iArgOffset < len"};
        CHECK(table.Parse("ab", 2) == 0);
        CHECK(table.Parse("", 0) == 0);
        CHECK(table.Parse("ab", -1) == 0);
    }
    {
        const ExpectAssertions expected{"items", "pcsArgString"};
        CHECK(ZO_AW(Char, ParseFlagArguments)(nullptr, 1, TextIn<Char>("a"), 0) == 0);
        CHECK(ZO_AW(Char, ParseFlagArguments)(table.items.data(), 1, nullptr, 0) == 0);
    }
    {
        const ExpectAssertions expected{"iItems"};
        CHECK(ZO_AW(Char, ParseFlagArguments)(table.items.data(), 0, TextIn<Char>("ab"), 0) == 0);
    }
    // Checked once at the end for all the calls above, since they share the table.
    CHECK(table.values == Values(kFlags.size(), kUnset));
}

TEST_CASE("without memory for its wide copies the ANSI parser sets nothing and gives -1")
{
    Table<char> table{kFlags};
    // Declared after the table, whose own vectors still need memory.
    const FailingAllocation failure;
    // With -1 a failure can be told from a position in the text, which is never negative.
    CHECK(table.Parse("ab") == -1);
    CHECK(table.values == Values(kFlags.size(), kUnset));
}

TEST_CASE("wide copies that would need more than 4 GB are refused, also where their room wraps in 32 bits")
{
    // 65,536 rows that share an override of 65,535 letters need 2 + 65,536 x 65,536 wide characters.
    const std::string overrides(0xFFFF, 'q');
    // One place is enough for all rows, as none of them may be written.
    int value = kUnset;
    const FlagArgumentItemA row{'a', &value, 1, 0, TRUE, overrides.c_str(), kUnset};
    // The rows hold just pointers to one override text, so the items stay small here, and only
    // separate copies of it would need the huge amount.
    const std::vector<FlagArgumentItemA> items(0x10000, row);
    // The 2 are "a" and its terminator. In bytes the sum is 2^33 + 4, of which 32 bits would keep
    // only 4, so a wrapped size could be allocated without trouble and then be overrun by the
    // copies.
    CHECK(ParseFlagArgumentsA(items.data(), items.size(), "a", 0) == -1);
    CHECK(value == kUnset);
}
