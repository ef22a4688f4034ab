#include "fixture.h"

TEST_CASE_FIXTURE(Fixture, "a character is judged by the type, the text and the caret")
{
    const struct {
        DWORD mode;
        std::string text, accepted, refused;
    } rows[] = {
        {QCCIT_LONG, "|12", "-+7", "x.a!( \xE9"},
        {QCCIT_LONG, "1|2", "0", "-+x"},
        {QCCIT_LONG, "|-12", "", "-"},
        {QCCIT_LONG, "|12|", "3", "-"},
        {QCCIT_LONG, "0|", "xX", "-"},
        {QCCIT_LONG, "-0|", "x", ""},
        {QCCIT_LONG, "0x|", "1", "Fx"},
        {QCCIT_DOUBLE, "|", "5.-+", "eEx \xE9"},
        {QCCIT_DOUBLE, "|12", "-.5", "e"},
        {QCCIT_DOUBLE, "|-1", "", "5-."},
        {QCCIT_DOUBLE, "|.", "5-", "."},
        {QCCIT_DOUBLE, "-|", ".5", "-e"},
        {QCCIT_DOUBLE, "1.5|", "5eEdD", ".-+"},
        {QCCIT_DOUBLE, "1|5", ".e", "-"},
        {QCCIT_DOUBLE, "1|.5|", ".e", "-"},
        {QCCIT_DOUBLE, "1.5e|", "+-.", "E5"},
        {QCCIT_DOUBLE, "1.5e+|", "5", "+e."},
        {QCCIT_STRING, "a|", "b5!\xE9", ""},
        {QCCIT_DATE, "1|", "/x", ""},
        {QCCIT_LONG | ECM_NOVALIDATE | ECM_UPPERCASE, "|", "a", ""},
    };
    for (const auto& row : rows) {
        for (const char typed : row.accepted + row.refused) {
            INFO(row.text, " typed ", std::string(1, typed));
            Prepare(row.mode, row.text);
            const std::string before = TextOf(cell);
            Send(cell, WM_CHAR, BYTE(typed));

            const bool accepted = row.accepted.find(typed) != std::string::npos;
            const std::string after =
                row.text.substr(0, row.text.find('|')) + typed + row.text.substr(row.text.rfind('|') + 1);
            CHECK(TextOf(cell) == (accepted ? after : before));
            CHECK(TakeCodes() == (accepted ? Codes{} : Codes{ECN_INVALIDKEY}));
        }
    }
}

TEST_CASE_FIXTURE(Fixture, "real typing builds a number and leaves the rest out")
{
    Prepare(QCCIT_DOUBLE, "|");
    const DebugOutput output;
    TypeText("-1a.57");
    PressKey(VK_BACK);
    TypeText("e+2");
    CHECK(TextOf(cell) == "-1.5e+2");
    CHECK(output.Text() == "ZoEditCell32: Invalid keypress (97) 'a'. Current text length = 2\n");
}

TEST_CASE_FIXTURE(Fixture, "Tab, Escape and Return are swallowed without a word")
{
    cell = Add(ES_MULTILINE);
    Prepare(QCCIT_STRING, "a|");
    const DebugOutput output;
    for (const char typed : {'\t', '\x1B', '\r'})
        Send(cell, WM_CHAR, typed);
    CHECK(TextOf(cell) == "a");
    CHECK(TakeCodes().empty());
    CHECK(output.Text().empty());
}

TEST_CASE_FIXTURE(Fixture, "case is converted, beyond ASCII too")
{
    for (const auto& [mode, result] :
         {std::pair{ECM_UPPERCASE | ECM_LOWERCASE, "AB\xC9\xC9"}, {ECM_LOWERCASE, "ab\xE9\xE9"}}) {
        Prepare(QCCIT_STRING | mode, "|");
        for (const BYTE typed : std::string{"aB\xE9\xC9"})
            Send(cell, WM_CHAR, typed);
        CHECK(TextOf(cell) == result);
    }
}

TEST_CASE_FIXTURE(Fixture, "in callback mode the parent accepts, replaces or refuses")
{
    Prepare(ECM_CALLBACK | ECM_UPPERCASE, "1|");
    std::string asked;
    parent.OnNotify<EditCellCharInfo>(QECNM_CHARKEYPRESS, [&](EditCellCharInfo& info) {
        asked += std::to_string(info.position) + info.character;
        if (info.character == 'b')
            info.character = 'z';
        return info.character == 'c';
    });
    TypeText("abc");
    CHECK(asked == "1a2b3c");
    CHECK(TextOf(cell) == "1Az");
    CHECK(TakeCodes() == Codes{ECN_INVALIDKEY});
}

TEST_CASE_FIXTURE(Fixture, "a type that does not exist is no type, which accepts under protest")
{
    Prepare(QCCIT_LONG, "|");
    Send(cell, QECM_SETMODEMASK, 0, MAKELONG(0x20, QCCIT_TIME));
    const ExpectAssertions expected{"0"};
    Send(cell, WM_CHAR, 'a');
    CHECK(TextOf(cell) == "a");

    const FILETIME time{};
    CHECK(Send(cell, QECM_SETDATETIME, 0, &time) == 0);
}

TEST_CASE_FIXTURE(Fixture, "without memory for the text a character is dropped and validation fails")
{
    Prepare(QCCIT_LONG, "1|");
    const DebugOutput output;
    for (const UINT message : {WM_CHAR, QECM_VALIDATE}) {
        const FailingAllocation failure;
        CHECK(Send(cell, message, '2') == 0);
    }
    CHECK(TextOf(cell) == "1");
    CHECK(TakeCodes().empty());
    CHECK(output.Contains("ZoEditCell32: failure to allocate storage for text!\n"));
}
