/*
 * Tests how the library tells its own strings from other pointers, by the header in front of the
 * characters and by a map in which a live string has a slot. The map is shared by the whole
 * process, so tests that depend on its fill level call Restart first. The slot and self fields tie
 * a header to the map, and the tests damage or forge them through FieldOf.
 */
#include "fixture.h"

#include <algorithm>

namespace {

std::vector<QString<char>> MakeMany(size_t count)
{
    std::vector<QString<char>> strings;
    while (strings.size() < count)
        strings.push_back(Make<char>(std::to_string(strings.size())));
    return strings;
}

// Takes the string library down and up again, so that its map is new, and returns what it said.
Strings Restart()
{
    const DebugOutput output;
    // Text goes down before the strings and comes up after them.
    Text_Uninitialise();
    QSTRING_Uninitialise();
    // Read before the library comes up again, so that only what it said on the way down is
    // returned.
    const Strings lines = output.Lines();
    QSTRING_Initialise();
    Text_Initialise();
    return lines;
}

} // namespace

TEST_CASE("a pointer that is no live string gets the failure results")
{
    const auto real = Make<char>("abc");
    int forgery[8] = {};
    std::copy_n(&FieldOf(real, kSize), 7, forgery);
    // The header is six words and the characters of "abc" take the seventh. With the self pointer
    // corrected too, the copy agrees with itself, and only the map, whose slot belongs to the real
    // string, can expose it.
    FieldOf(forgery + 6, kSelf) = As<int>(forgery + 6);
    // The temporary owner dies at the end of this statement, so the pointer is left to a released
    // string.
    char* released = Make<char>("released");
    const GuardedBlock edge{0};

    for (char* text : {As<char*>(forgery + 6), real.Get() + 1, released, edge.Data<char>() + 100, As<char*>(0)}) {
        const DebugOutput output;
        CHECK(QSTRING_GetLengthA(text) == -1);
        CHECK(QSTRING_GetSizeA(text) == 0);
        CHECK(!QSTRING_MakeUniqueA(text));
        CHECK(!QSTRING_SetAllA(&text, 'x'));
        // The four calls above fail silently, while the seven below write one line each.
        CHECK(output.Text() == "");
        CHECK(QSTRING_GetA(text, 0, nullptr) == -1);
        CHECK(QSTRING_UpdateA(text) == -1);
        CHECK(QSTRING_CharAtA(text, 0) == 0);
        CHECK(!QSTRING_SetAtA(&text, 0, 'x'));
        CHECK(QSTRING_InsertAtA(&text, 0, "x", 1) == -1);
        CHECK(QSTRING_ReplaceAtA(&text, 0, 1, "x", 1) == -1);
        CHECK(QSTRING_ReplaceA(&text, "a", "x", 1) == -1);
        CHECK(output.Lines().size() == 7);
    }

    const ExpectAssertions expected{"_ZoAssertQStringX(__String_From_HANDLE_Null(hstr),_All)", "hstr"};
    QSTRING_DestroyA(forgery + 6);
    CHECK(!QSTRING_IsUnique(nullptr));
    CHECK(QSTRING_IsUnique(real));
}

TEST_CASE("a damaged string is described, and still recognised")
{
    // The fast build does not measure the characters, and so does not see a wrong length or size.
    const struct {
        Field field;
        // The size of 12 shows the block check: 24 bytes of header + 12 = 36, more than the 32
        // bytes allocated for "abc".
        int value;
        LPCSTR message;
        bool measured;
    } rows[] = {{kReferences, 0, "Q-String bad reference count: ", false},
                {kLength, 2, ", 2; measured 3\n", true},
                {kSize, 3, "Q-String bad size: ", true},
                {kFlags, 0x20, "Q-String bad type: ", false},
                {kSize, 12, "mem-block (32)< (string-alloc) 36\n", false}};
    const auto string = Make<char>("abc");
    for (const auto& [field, value, message, measured] : rows) {
        const DebugOutput output;
        const ExpectWhenMeasured expected{{"!bRet || _ZoAssertQStringX((LPQSTRINGX)lpstr,dwTestFlags)"}, measured};
        const int good = std::exchange(FieldOf(string, field), value);
        CHECK(QSTRING_CharAtA(string, 1) == 'b');
        CHECK(output.Contains(message) == (kFullChecks || !measured));
        // Put back before the next row, and before the string is released through this header.
        FieldOf(string, field) = good;
    }
}

TEST_CASE("recognising a string reads its header, and only the checked build measures its characters")
{
    const auto string = Make<char>("abcdef");
    string.Get()[2] = 0; // written directly, and not yet taken note of
    const DebugOutput output;
    {
        const ExpectWhenMeasured expected{"!bRet || _ZoAssertQStringX((LPQSTRINGX)lpstr,dwTestFlags)",
                                          "_ZoAssertQStringX(lpstr,_All)"};
        // The recorded 6 is returned, although measuring would now give 2.
        CHECK(QSTRING_GetLengthA(string) == 6);
    }
    CHECK(output.Contains("Q-String bad length: ") == kFullChecks);
    string.Get()[2] = 'c';
}

TEST_CASE("strings stay known while the map grows, and the lowest free slot is reused")
{
    auto strings = MakeMany(1000);
    for (size_t i = 0; i < strings.size(); ++i)
        CHECK(Read(strings[i]) == std::to_string(i));

    std::vector<int> slots;
    for (const int index : {3, 7, 300, 450, 451, 600, 900})
        slots.push_back(FieldOf(strings[index], kSlot));
    // Freed out of order, while the slots were noted by rising index. The new strings match that
    // list only if the lowest free slot is taken, not the last one freed.
    for (const int index : {600, 300, 7, 451, 900, 3, 450})
        strings[index].Reset();
    for (const int slot : slots)
        CHECK(FieldOf(strings.emplace_back(Make<char>("new")), kSlot) == slot);
}

TEST_CASE("a map that cannot grow fails the new string alone")
{
    Restart();
    // Fills the 256 inline slots, so that the next string needs a larger map.
    const auto strings = MakeMany(256);
    const LeakCheck leaks;
    const DebugOutput output;
    // One allocation succeeds, for the string itself, and the map's growth fails. The string's
    // block must then be given back, or the leak check reports it.
    const FailingAllocation failure{1};
    CHECK(!Make<char>("one too many"));
    CHECK(output.Contains("Could not expand the string map\n"));
}

TEST_CASE("going down reports the first leak among the inline slots, and the first among the others")
{
    CHECK(Restart() == Strings{});
    auto strings = MakeMany(258);
    // Strings 3 and 7 lie in the inline slots and 256 lies beyond them, so 7 is hidden behind 3
    // and two reports are expected.
    const std::vector leaked{strings[3].Release(), strings[7].Release(), strings[256].Release()};
    strings.clear();

    const ExpectAssertions expected{"0", "0"};
    Strings lines = Restart();
    std::erase_if(lines, [](const std::string& line) { return line.find(" leak") == line.npos; });
    Strings reports;
    for (const char* string : {leaked[0], leaked[2]}) {
        char report[80];
        wsprintfA(report, "QSTRING leak. Un-closed string (%08x), references: 1", string);
        reports.push_back(report);
    }
    CHECK(lines == reports);
    // The new map does not know these strings, so their blocks are freed directly, from the
    // header's first field.
    for (const char* string : leaked)
        Mem_FreeDbg("", 0, &FieldOf(string, kSize));
}
