/*
 * Follows a string's room, recorded length and reference count through creating, sharing, copying,
 * growing and reading. Two handles may name one block, and the tests tell sharing from copying by
 * comparing addresses and the count in the header. Several tests make the recorded length disagree
 * with the characters, through SetLength or direct writes, and then check that later calls stay
 * within the block. In the checked build those disagreements raise assertions, which are expected
 * or filtered.
 */
#include "fixture.h"

#include <tests/support/thread.h>

#include <atomic>
#include <list>

TEST_CASE_TEMPLATE("a new string has the room asked for and as much of the text as fits", Char, char, WCHAR)
{
    const struct {
        LPCSTR text;
        int room;
        std::string expected;
        // In bytes, two for each character of room in both widths, terminator included: room 3
        // gives 2 * (3 + 1) = 8. A room of 0 means the length of the text, so "ab" gives 6.
        UINT size;
    } rows[] = {{"abcdef", 3, "abc", 8}, {"ab", 5, "ab", 12}, {"ab", 0, "ab", 6}, {"", 0, "", 2}};
    for (const auto& [text, room, expected, size] : rows) {
        const auto string = Make<Char>(text, room);
        CHECK(Read(string) == expected);
        CHECK(ZO_AW(Char, QSTRING_GetSize)(string) == size);
        CHECK(FieldOf(string, kFlags) == (kIsWide<Char> ? 0x10 : 0));
    }
    CHECK(Read(QString<Char>{qs::Create<Char>(nullptr, 5)}) == "");
    // Without a text, a room of 0 leaves nothing to go by and is refused.
    CHECK(!qs::Create<Char>(nullptr, 0));
    CHECK(!ZO_AW(Char, QSTRING_CreateFrom)(nullptr));
    // Sizes that do not fit in 32 bits. 0x3FFFFFFF needs 0x80000000 bytes, which is negative as an
    // int. 0x7FFFFFF4 needs 0xFFFFFFEA, and the 24 bytes of header would wrap that to 2. INT_MAX +
    // 1 characters, doubled, would wrap to 0.
    for (const int room : {0x3FFFFFFF, 0x40000000, 0x7FFFFFF4, INT_MAX})
        CHECK(!Make<Char>("a", room));
}

TEST_CASE("a negative room is refused, except by the functions that take it as 0")
{
    auto string = Make<char>("abc");
    const DebugOutput output;
    const ExpectAssertions expected{"0", "0", "0"};
    CHECK(!QSTRING_CreateA("a", -1));
    CHECK(!QSTRING_DupA(string, -2));
    // Refused because there is no text. With a text, as below, Assign takes a negative room as 0.
    // The string must survive this failure, since the next calls go on using it.
    CHECK(!QSTRING_AssignA(string, nullptr, -3));
    CHECK(output.Contains("Attempt to create QSTRING with negative length (-3)!\n"));
    CHECK(output.Contains("QLStrPrv"));
    CHECK(qs::Assign(string, "xy", -1));
    CHECK(qs::Append(string, "z", -1));
    CHECK(Read(string) == "xyz");
}

TEST_CASE_TEMPLATE("a string of the right length is shared, and any other copied", Char, char, WCHAR)
{
    const LeakCheck leaks;
    const auto source = Make<Char>("abcd");
    for (const int room : {0, 4, 2, 9}) {
        // Both functions run without a target and with a target of one reference, which they take
        // over.
        for (const auto replace : {ZO_AW(Char, QSTRING_Recreate), ZO_AW(Char, QSTRING_Assign)}) {
            const QString<Char> results[] = {QString<Char>{qs::Dup<Char>(source, room)},
                                             QString<Char>{replace(nullptr, source, room)},
                                             QString<Char>{replace(Make<Char>("x").Release(), source, room)}};
            const bool shared = room == 0 || room == 4;
            // The source's own reference and three results make 4. Rooms 2 and 9 differ from the
            // length of 4, so they give copies and leave the count at 1.
            CHECK(FieldOf(source, kReferences) == (shared ? 4 : 1));
            for (const auto& result : results)
                CHECK(Read(result) == (room == 2 ? "ab" : "abcd"));
        }
    }
    // With one string as both target and source, releasing the target first would destroy the
    // source.
    CHECK(qs::Recreate<Char>(source, source) == source.Get());
    CHECK(QSTRING_IsUniqueW(source));
}

TEST_CASE("for a shared target Recreate shares the source and Assign copies it")
{
    const auto source = Make<char>("source");
    const auto target = Make<char>("target");
    // The Dup gives the call a reference of its own to use up, while target keeps the other.
    const QString<char> recreated{QSTRING_RecreateA(qs::Dup<char>(target), source, 0)};
    const QString<char> assigned{QSTRING_AssignA(qs::Dup<char>(target), source, 0)};
    CHECK(recreated.Get() == source.Get());
    CHECK(QSTRING_IsUnique(assigned));
    CHECK(Read(assigned) == "source");
    CHECK(!QSTRING_RecreateA(qs::Dup<char>(target), nullptr, 0));
    // The failed Recreate has still dropped the reference it was given, so one is left.
    CHECK(QSTRING_IsUnique(target));
}

TEST_CASE("MakeUnique adds a reference, or copies a string that has several")
{
    const auto string = Make<char>("abc");
    const QString<char> same{QSTRING_MakeUniqueA(string)};
    // The first call has raised the count to 2, so this one copies and leaves that count alone.
    const QString<char> copy{QSTRING_MakeUniqueA(string)};
    CHECK(same.Get() == string.Get());
    CHECK(FieldOf(string, kReferences) == 2);
    CHECK(QSTRING_IsUnique(copy));
    CHECK(Read(copy) == "abc");
}

TEST_CASE("a small block is kept for shorter contents, and a large one given back")
{
    for (const auto& [room, kept] : {std::pair{49, true}, {8191, true}, {8192, false}}) {
        auto string = Make<char>("abc", room);
        REQUIRE(qs::Assign(string, "xyz", 20));
        CHECK(QSTRING_GetSizeA(string) == 42);
        // The new contents need 42 bytes and a header of 24, so a block over 100 bytes must be the
        // old one. The limit lies at a size of 16,384 bytes: room 8191 takes 2 * 8192 and is kept,
        // and room 8192 takes two bytes more.
        CHECK((Mem_GetSizeDbg("", 0, &FieldOf(string, kSize)) > 100) == kept);
    }
}

TEST_CASE("a string grown a little at a time keeps its exact room, and its block grows ahead of it")
{
    constexpr int kAppends = 2000;
    QString<char> string;
    int blockSizes = 0;
    UINT lastBlockSize = 0;
    for (int i = 1; i <= kAppends; ++i) {
        REQUIRE(qs::Append(string, "0123456789"));
        CHECK(QSTRING_GetSizeA(string) == 2 * (10 * i + 1));
        // The size in the header is the room asked for. The block behind it may be larger, and
        // this asks the allocator.
        const UINT blockSize = Mem_GetSizeDbg("", 0, &FieldOf(string, kSize));
        blockSizes += blockSize != lastBlockSize;
        lastBlockSize = blockSize;
    }
    // Half as large again each time: from 22 bytes to 40,000, about 20 sizes.
    CHECK(blockSizes <= 25);
    CHECK(QSTRING_GetLengthA(string) == 10 * kAppends);
    // Twelve characters reach back over the joint between the last two pieces.
    CHECK(Read(string).substr(10 * kAppends - 12) == "890123456789");

    REQUIRE(qs::Assign(string, "abc", 3));
    CHECK(QSTRING_GetSizeA(string) == 8);
    CHECK(Read(string) == "abc");
}

TEST_CASE_TEMPLATE("Get copies by the sign of its size", Char, char, WCHAR)
{
    using namespace std::string_view_literals;
    const struct {
        LPCSTR text;
        // A positive size copies up to that many characters, fills the rest with zeros, and writes
        // no terminator when the text fills it. A negative size counts the terminator, so -4 gives
        // three characters and a zero. A size of 0 copies the whole text with its terminator.
        int size, result;
        std::string_view buffer;
    } rows[] = {{"abcdef", -4, 3, "abc\0####"sv}, {"abcdef", 4, 4, "abcd####"sv}, {"ab", 6, 2, "ab\0\0\0\0##"sv},
                {"ab", 0, 2, "ab\0#####"sv},      {"", -4, 0, "\0\0\0\0####"sv},  {"ab", -1, 0, "\0#######"sv}};
    for (const auto& [text, size, result, expected] : rows) {
        const auto string = Make<Char>(text);
        // The # characters left over show where the copy stopped.
        Text<Char> buffer{"########"};
        CHECK(qs::Get(string, size, buffer.data()) == result);
        CHECK(buffer.compare(Text<Char>{expected}) == 0);
        // Without a buffer the call gives the same number and writes nothing.
        CHECK(qs::Get(string, size, static_cast<Char*>(nullptr)) == result);
    }
}

TEST_CASE_TEMPLATE("the length follows characters that were written directly", Char, char, WCHAR)
{
    const auto string = Make<Char>("abcde");
    string.Get()[2] = 0;
    CHECK(qs::Update(string) == 2);
    // Overwrites the zero, and since "de" and the last terminator are still there the string is
    // five characters again.
    string.Get()[2] = 'x';
    CHECK(ZO_AW(Char, QSTRING_SetLength)(string, 5) == 5);
    CHECK(Read(string) == "abxde");

    const ExpectWhenMeasured expected{"len == (int)xName(StrLen)(lpstr->xName(_buff))"};
    // The characters still measure 5, hence the assertion. The call puts a terminator at 3, which
    // the Update below finds.
    CHECK(ZO_AW(Char, QSTRING_SetLength)(string, 3) == 3);
    CHECK(qs::Update(string) == 3);
    CHECK(Read(string) == "abx");
}

TEST_CASE_TEMPLATE("a stated length is kept between 0 and the room, with a terminator at it", Char, char, WCHAR)
{
    // Room 1 gives 2 * (1 + 1) = 4 bytes, which hold one wide character and a terminator, or three
    // narrow ones and a terminator.
    const int roomOfOne = kIsWide<Char> ? 1 : 3; // of a 4-byte character area
    const struct {
        LPCSTR text;
        int room, stated, length;
        std::string after;
    } rows[] = {{"abc", 0, -5, 0, ""}, {"abcdef", 0, 2, 2, "ab"}, {"", 1, 3, roomOfOne, "ayy"}};
    for (const auto& [text, room, stated, length, after] : rows) {
        INFO(text << " stated " << stated);
        const AssertionLog log;
        // With room 1, the fill below leaves no zero after the first character. Once SetAt has
        // written 'a' there, only a terminator placed at the stated length ends the string.
        Char* string = Make<Char>(text, room).Release();
        if (room == 1)
            std::fill_n(string + 1, roomOfOne, 'y'); // as a caller may have left them
        CHECK(ZO_AW(Char, QSTRING_SetLength)(string, stated) == length);
        CHECK(qs::Length(string) == length);
        // At length 0 even index 0 is outside the string.
        CHECK(ZO_AW(Char, QSTRING_SetAt)(&string, 0, 'a') == (length > 0));

        // A buffer for the length and a terminator, at the end of a page, takes all that Get copies.
        const std::string expected = after.substr(0, length);
        const GuardedBlock buffer{(length + 1) * sizeof(Char)};
        CHECK(qs::Get(string, 0, buffer.Data<Char>()) == length);
        CHECK(std::basic_string<Char>{buffer.Data<Char>()} == Text<Char>{expected});
        string = qs::Append(string, Text<Char>{"!"});
        CHECK(Read(string) == expected + "!");
        qs::Destroy(string);
        CheckOnlyLengthReports(log);
    }
}

TEST_CASE_TEMPLATE("a copy of a shared string takes its recorded length, whatever its characters hold", Char, char,
                   WCHAR)
{
    using namespace std::string_literals;
    // Forty characters are recorded, but measuring stops at the zero after the first. Code that
    // measured would copy one character.
    const Text<Char> text{"a\0"s + std::string(38, 'x')};
    const AssertionLog log;
    for (const bool stated : {false, true}) {
        INFO("stated " << stated);
        const LeakCheck leaks;
        // Both ways reach length 40: stating it over "abc" in a room of 40, or replacing the three
        // characters with a text that contains a zero.
        Char* handle = Make<Char>("abc", stated ? 40 : 0).Release();
        if (stated)
            CHECK(ZO_AW(Char, QSTRING_SetLength)(handle, 40) == 40);
        else
            CHECK(ZO_AW(Char, QSTRING_ReplaceAt)(&handle, 0, 3, text, 40) == 40);
        const QString<Char> string{handle};

        Char* written = qs::Dup<Char>(string);
        // The string is shared here, so SetAt must copy it first, and index 39 exists only if the
        // copy took the recorded length.
        CHECK(ZO_AW(Char, QSTRING_SetAt)(&written, 39, 'z'));
        const QString<Char> copies[] = {QString<Char>{written}, QString<Char>{qs::Dup<Char>(string, 45)},
                                        QString<Char>{qs::Append(qs::Dup<Char>(string), Text<Char>{"!"})}};
        // SetAt and Append have dropped the references they were given, and the Dup with room 45
        // never took one.
        CHECK(QSTRING_IsUnique(string));
        CHECK(FieldOf(copies[0], kLength) == 40);
        CHECK(ZO_AW(Char, QSTRING_CharAt)(copies[0], 39) == 'z');
        CHECK(FieldOf(copies[1], kLength) == 40);
        CHECK(FieldOf(copies[2], kLength) == 41);
        CHECK(ZO_AW(Char, QSTRING_CharAt)(copies[2], 40) == '!');
        for (const QString<Char>& copy : copies)
            CHECK(QSTRING_GetSizeA(copy) >= (FieldOf(copy, kLength) + 1) * sizeof(Char));
    }
    CheckOnlyLengthReports(log);
}

TEST_CASE_TEMPLATE("a stated length beyond the room is cut to it, so that the edits stay inside the block", Char, char,
                   WCHAR)
{
    const LeakCheck leaks;
    Char* string = Make<Char>("abcdef").Release();
    // "abcdef" takes 2 * (6 + 1) = 14 bytes, which hold 13 narrow or 6 wide characters and a
    // terminator.
    const int room = kIsWide<Char> ? 6 : 13; // of a 14-byte character area
    std::fill_n(string, room, 'x');
    string[room] = 0;
    {
        const ExpectWhenMeasured expected{"len == (int)xName(StrLen)(lpstr->xName(_buff))"};
        CHECK(ZO_AW(Char, QSTRING_SetLength)(string, 4000) == room);
    }
    CHECK(FieldOf(string, kLength) == room);

    const DebugOutput output;
    // Had 4000 been recorded, this range would pass the check and reach far outside the block.
    CHECK(ZO_AW(Char, QSTRING_ReplaceAt)(&string, 0, 3000, Text<Char>{"y"}, 1) == -1);
    CHECK(!ZO_AW(Char, QSTRING_SetAt)(&string, 3999, 'z'));
    CHECK(ZO_AW(Char, QSTRING_SetAt)(&string, room - 1, 'z'));
    CHECK(output.Lines() == Strings{"Q-String ReplaceAt failure: replace position (0) + length (3000) out of range\n",
                                    "Q-String SetAt failure: index (3999) invalid!\n"});
    CHECK(Read(string) == std::string(room - 1, 'x') + 'z');
    qs::Destroy(string);
}

TEST_CASE("threads share and release one string")
{
    const auto string = Make<char>("shared");
    std::atomic<int> wrong;
    {
        // The list is destroyed at the end of this block, which has to end the threads before the
        // results are read.
        std::list<Thread> threads;
        while (threads.size() < 4) {
            threads.emplace_back([&] {
                for (int i = 0; i < 200; ++i) {
                    // The Dup's reference comes on top of the original's, so Append finds a shared
                    // string, works on a copy and gives the reference back. A lost update of the
                    // count would show in the last check.
                    const QString<char> own{qs::Append(qs::Dup<char>(string), "!")};
                    wrong += std::string_view{own.Get()} != "shared!";
                }
            });
        }
    }
    CHECK(wrong == 0);
    CHECK(QSTRING_IsUnique(string));
}
