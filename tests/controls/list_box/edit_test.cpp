// The road of one edit: F2 opens the edit cell over the active cell, the user types, and Return stores the value once
// the parent agrees.
#include "fixture.h"

#include <lumret/image_button.h>

namespace {

struct EditFixture : ListFixture {
    EditFixture()
    {
        Make();
        Columns({90, 90, 90});
        Send(list, QLBM_SETEDITCELLSTYLE, QLBECS_MOVEABLE);
        SetFocus(list);
    }
    // An edit that is open ends as the list goes, and the parent's answer to it writes to `changes`.
    ~EditFixture() { DestroyWindow(list); }

    // Opens the edit cell from the keyboard, on the caret item's active column or the first editable one after it.
    HWND OpenByKey(int item, int column, int opened = -1)
    {
        Send(list, LB_SETCURSEL, item);
        Send(list, QLBM_SETACTIVECOLUMN, column);
        SetFocus(child);
        parent.Clear();
        PressKey(VK_F2);
        const HWND edit = EditCell();
        REQUIRE(edit);
        CHECK(GetFocus() == edit);
        CHECK(Send(list, QLBM_GETEDITCELLAXIS, TRUE) == item);
        CHECK(Send(list, QLBM_GETEDITCELLAXIS, FALSE) == (opened < 0 ? column : opened));
        return edit;
    }

    // Replaces the edit cell's text by typing.
    void Type(const std::string& text)
    {
        PressKey(VK_CONTROL, 'A');
        PressKey(VK_DELETE);
        TypeText(text);
    }

    // Answers QCCNM_CELLCHANGED, and keeps what it was told.
    void AnswerChanges(LRESULT answer)
    {
        parent.OnNotify<QCNotify>(QCCNM_CELLCHANGED, [this, answer](QCNotify& block) {
            changes.push_back(*QCNotify_Cell(&block));
            return answer;
        });
    }

    std::vector<CellItemA> changes;
};

} // namespace

TEST_CASE_FIXTURE(EditFixture, "each type of cell is edited with real keys and stored when the parent agrees")
{
    const FILETIME when = TimeOf(2023, 11, 4, 9, 30);
    const FILETIME later = TimeOf(2024, 2, 29, 17, 45);
    const struct {
        CellItemA cell;
        std::string typed;
        bool (*stored)(const CellItemA&);
    } rows[] = {
        {TextCell("old"), "new text", [](const CellItemA& c) { return c.type == QCCIT_STRING; }},
        {LongCell(5), "-42", [](const CellItemA& c) { return c.type == QCCIT_LONG && c.lVal == -42; }},
        {LongCell(5), "0x10", [](const CellItemA& c) { return c.type == QCCIT_LONG && c.lVal == 16; }},
        {LongCell(5), "010", [](const CellItemA& c) { return c.type == QCCIT_LONG && c.lVal == 8; }},
        {DoubleCell(1.5), "2.75", [](const CellItemA& c) { return c.type == QCCIT_DOUBLE && c.dblVal == 2.75; }},
        {DoubleCell(1.5, 0x30001), "1e+3",
         [](const CellItemA& c) { return c.type == QCCIT_DOUBLE && c.dblVal == 1000 && c.nDecPlaces == 0x30001; }},
    };
    for (const auto& row : rows) {
        INFO(row.typed);
        SendMessageA(list, LB_RESETCONTENT, 0, 0);
        AddRow({TextCell("row"), row.cell});
        changes.clear();
        AnswerChanges(0);
        parent.Clear();
        const HWND edit = OpenByKey(0, 1);
        CHECK(Taken() == Codes{QLBN_INITEDITCELL, QLBN_BEGINEDITCELL});
        Type(row.typed);
        PressKey(VK_RETURN);
        CHECK(!EditCell());
        CHECK(!IsWindowVisible(edit));
        CHECK(Taken() == Codes{QLBN_SETEDITCELL, QLBN_ENDEDITCELL});
        REQUIRE(changes.size() == 1);
        CHECK((changes[0].nItem == 0 && changes[0].nSubItem == 1));
        CHECK(row.stored(changes[0]));
        CHECK(row.stored(Cell(0, 1, QCCIF_TYPE | QCCIF_DECPLACES)));
        if (row.cell.type == QCCIT_STRING)
            CHECK(Text(0, 1) == row.typed);
        CHECK(GetFocus() == child);
    }

    // The file times are read back in their own layouts; a time keeps its date, and a date its time.
    for (const int type : {QCCIT_DATETIME, QCCIT_DATE, QCCIT_TIME, QCCIT_TIMEDATE}) {
        INFO("type ", type);
        SendMessageA(list, LB_RESETCONTENT, 0, 0);
        AddRow({TextCell("row"), TimeCell(type, when)});
        AnswerChanges(0);
        OpenByKey(0, 1);
        CHECK(TextOf(EditCell()) == TimeText(type, when));
        Type(TimeText(type, later));
        PressKey(VK_RETURN);
        CHECK(Text(0, 1) == TimeText(type, later));
        const FILETIME stored = Cell(0, 1).ftVal;
        CHECK(TimeText(QCCIT_DATE, stored) == TimeText(QCCIT_DATE, type == QCCIT_TIME ? when : later));
        CHECK(TimeText(QCCIT_TIME, stored) == TimeText(QCCIT_TIME, type == QCCIT_DATE ? when : later));
    }
}

TEST_CASE_FIXTURE(EditFixture, "a value that is only moved through is kept whole, and an unreadable one is not stored")
{
    const FILETIME when = TimeOf(2023, 11, 4, 9, 30, 27);
    AddRow({DoubleCell(3.14159), TimeCell(QCCIT_DATETIME, when), LongCell(1)});
    AnswerChanges(0);
    OpenByKey(0, 0);
    CHECK(TextOf(EditCell()) == "3.14");
    PressKey(VK_RETURN);
    CHECK(Cell(0, 0).dblVal == 3.14159);
    OpenByKey(0, 1);
    PressKey(VK_RETURN);
    CHECK(Ticks(Cell(0, 1).ftVal) == Ticks(when));

    OpenByKey(0, 1);
    Type("soon");
    PressKey(VK_RETURN);
    CHECK(Ticks(Cell(0, 1).ftVal) == Ticks(when));

    // An emptied number becomes a text cell without text.
    OpenByKey(0, 2);
    Type("");
    PressKey(VK_RETURN);
    CHECK(Cell(0, 2).type == QCCIT_STRING);
    CHECK(Text(0, 2) == "");
}

TEST_CASE_FIXTURE(EditFixture, "the parent's veto keeps the old value")
{
    AddRow({TextCell("kept"), LongCell(7)});
    AnswerChanges(-1);
    const DebugOutput output;
    const HWND edit = OpenByKey(0, 1);
    Type("99");
    PressKey(VK_RETURN);
    CHECK(EditCell() == edit);
    CHECK(GetFocus() == edit);
    CHECK(Cell(0, 1).lVal == 7);
    CHECK(output.Contains("Edit cell setting failed\n"));

    // Refused as the focus leaves, the edit takes the focus back.
    SetFocus(parent);
    CHECK(EditCell() == edit);
    CHECK(GetFocus() == edit);
    CHECK(output.Contains("resetting focus to edit-cell\n"));

    // Dealt with by the parent: nothing stored, and the edit ends.
    AnswerChanges(1);
    PressKey(VK_RETURN);
    CHECK(!EditCell());
    CHECK(Cell(0, 1).lVal == 7);

    // QLBN_SETEDITCELL and QLBN_CANCELEDITCELL keep the edit cell open.
    AnswerChanges(0);
    changes.clear();
    UINT refused = QLBN_SETEDITCELL;
    parent.onMessage = [&](UINT message, WPARAM wParam, LPARAM) {
        return message == WM_COMMAND && HIWORD(wParam) == refused ? Answer{1} : Answer{};
    };
    OpenByKey(0, 1);
    Type("8");
    PressKey(VK_RETURN);
    CHECK(EditCell());
    refused = QLBN_CANCELEDITCELL;
    PressKey(VK_ESCAPE);
    CHECK(EditCell());
    CHECK(GetFocus() == EditCell());
    refused = 0;
    PressKey(VK_ESCAPE);
    CHECK(!EditCell());
    CHECK(Cell(0, 1).lVal == 7);
    CHECK(changes.empty());

    // The edit's first notification may refuse it.
    refused = QLBN_INITEDITCELL;
    CHECK(Send(list, QLBM_EDITCELL, 0, 1) == -1);
    CHECK(!EditCell());
    parent.onMessage = {};
}

TEST_CASE_FIXTURE(EditFixture, "arrows and Return move the edit cell from cell to cell")
{
    for (const char* name : {"a", "b", "c"})
        AddRow({TextCell(name), LongCell(1), LongCell(2)});
    AnswerChanges(0);
    OpenByKey(1, 1);
    Type("10");
    PressKey(VK_UP);
    CHECK(Cell(1, 1).lVal == 10);
    CHECK(Send(list, QLBM_GETEDITCELLAXIS, TRUE) == 0);
    parent.Clear();
    PressKey(VK_UP);
    CHECK(Taken() == Codes{QLBN_EDITCELLTOPMOST});
    Type("20");
    PressKey(VK_RIGHT);
    CHECK(Cell(0, 1).lVal == 20);
    CHECK(Send(list, QLBM_GETEDITCELLAXIS, FALSE) == 2);
    parent.Clear();
    PressKey(VK_END);
    PressKey(VK_RIGHT);
    CHECK(Taken() == Codes{QLBN_EDITCELLRIGHTMOST});

    PressKey(VK_ESCAPE);
    CHECK(Send(list, QLBM_EDITCELL, 0, 0) == 0);
    parent.Clear();
    PressKey(VK_HOME);
    PressKey(VK_LEFT);
    CHECK(Taken() == Codes{QLBN_EDITCELLLEFTMOST});
    PressKey(VK_ESCAPE);

    // With style 1 the arrows stay in the cell.
    Send(list, QLBM_SETEDITCELLSTYLE, QLBECS_EDITCELL);
    OpenByKey(2, 1);
    PressKey(VK_UP);
    CHECK(Send(list, QLBM_GETEDITCELLAXIS, TRUE) == 2);
}

TEST_CASE_FIXTURE(EditFixture, "read-only cells are skipped, and an empty column opens in its data type")
{
    ColumnItemA readOnly{.mask = QCCCF_STATE, .state = QCCCS_READONLY, .stateMask = QCCCS_READONLY};
    Send(list, QLBM_SETCOLUMN, 0, &readOnly);
    ColumnItemA numbers{.mask = QCCCF_DATATYPE, .nDataType = QCCDT_LONG};
    Send(list, QLBM_SETCOLUMN, 2, &numbers);
    AddRow({TextCell("fixed")});
    CHECK(Cell(0, 0, QCCIF_READONLY).bReadOnly);

    parent.Clear();
    CHECK(Send(list, QLBM_EDITCELL, 0, 0) == -2);
    CHECK(Taken() == Codes{QLBN_INITEDITCELL, QLBN_EDITCELLTOPMOST});

    // F2 moves along the row to the first cell that can be edited.
    AnswerChanges(0);
    OpenByKey(0, 0, 1);
    PressKey(VK_ESCAPE);
    CHECK(Send(list, QLBM_EDITCELL, 0, 2) == 0);
    CHECK(Send(EditCell(), QECM_GETMODE) == QCCIT_LONG);
    CHECK(TextOf(EditCell()) == "");
    TypeText("12");
    PressKey(VK_RETURN);
    CHECK((Cell(0, 2).type == QCCIT_LONG && Cell(0, 2).lVal == 12));
    CHECK(Cell(0, 1).type == _QCCIT_UNINITIALISED);
}

TEST_CASE_FIXTURE(EditFixture, "a slow second click opens the edit cell, and a double click does not")
{
    AddRow({TextCell("first"), LongCell(1)});
    AddRow({TextCell("second"), LongCell(2)});
    Send(list, QLBM_SETACTIVECOLUMN, 1);
    const POINT point = CellPoint(1, 0);
    Click(child, point);
    CHECK(!EditCell());
    parent.Clear();
    Click(child, point);
    CHECK(PumpUntil([&] { return EditCell() != nullptr; }, 3000));
    CHECK(Send(list, QLBM_GETEDITCELLAXIS, FALSE) == 1);
    PressKey(VK_ESCAPE);

    DoubleClick(child, point);
    Sleep(GetDoubleClickTime() + 100);
    PumpMessages();
    CHECK(!EditCell());
}

TEST_CASE_FIXTURE(EditFixture, "the edit cell is closed by message, with or without its text")
{
    AddRow({TextCell("a"), LongCell(1)});
    AnswerChanges(0);
    CHECK(Send(list, QLBM_EDITCELL, 0, 1) == 0);
    SetWindowTextA(EditCell(), "0x1F");
    CHECK(Send(list, QLBM_EDITCELL, -1, 0) == 1);
    CHECK(!EditCell());
    CHECK(Cell(0, 1).lVal == 31);

    Send(list, QLBM_EDITCELL, 0, 1);
    SetWindowTextA(EditCell(), "2");
    parent.Clear();
    CHECK(Send(list, QLBM_EDITCELL, -1, -1) == 1);
    CHECK(Taken() == Codes{QLBN_ENDEDITCELL});
    CHECK(Cell(0, 1).lVal == 31);

    Send(list, QLBM_SETEDITCELLSTYLE, QLBECS_NOEDITCELL);
    CHECK(Send(list, QLBM_EDITCELL, 0, 1) == -1);
    CHECK(!EditCell());
}

TEST_CASE_FIXTURE(EditFixture, "a list-changing message ends the edit without storing it")
{
    AddRow({TextCell("a"), LongCell(1)});
    AnswerChanges(0);
    OpenByKey(0, 1);
    Type("5");
    parent.Clear();
    Send(list, LB_ADDSTRING, 0, "b");
    CHECK(!EditCell());
    CHECK(Taken() == Codes{QLBN_ENDEDITCELL});
    CHECK(Cell(0, 1).lVal == 1);
    CHECK(Send(list, LB_GETCOUNT) == 2);
}

TEST_CASE_FIXTURE(EditFixture, "a column with a browse button, and the limits of the edit cell's width")
{
    REQUIRE(InitialiseZoImageButtonA(GetModuleHandleA(nullptr)) > 0);
    ColumnItemA browse{.mask = QCCCF_STATE, .state = QCCCS_BROWSE, .stateMask = QCCCS_BROWSE};
    Send(list, QLBM_SETCOLUMN, 1, &browse);
    Send(list, QLBM_SETCOLUMNWIDTH, 2, 40);
    AddRow({TextCell("file"), TextCell("c:\\a.txt"), TextCell("x")});
    AnswerChanges(0);

    const HWND edit = OpenByKey(0, 1);
    const HWND button =
        GetWindow(edit, GW_HWNDNEXT) == nullptr ? GetWindow(edit, GW_HWNDPREV) : GetWindow(edit, GW_HWNDNEXT);
    REQUIRE(button);
    CHECK(IsWindowVisible(button));
    const RECT editRect = WindowRect(edit);
    const RECT buttonRect = WindowRect(button);
    CHECK(editRect.right == buttonRect.left);
    CHECK(GetRectWidth(editRect) + GetRectWidth(buttonRect) == 90);

    parent.Clear();
    PressKey(VK_TAB);
    CHECK(GetFocus() == button);
    CHECK(EditCell() == edit);
    PressKey(VK_SPACE);
    CHECK(Taken() == Codes{QLBN_BROWSECLICKED});
    CHECK(EditCell() == edit);
    PressKey(VK_TAB);
    CHECK(GetFocus() == edit);
    PressKey(VK_ESCAPE);

    // Without a browse button Tab goes on to the next control, and the value is stored as the edit ends.
    const HWND next = parent.Add(WC_BUTTONA, WS_VISIBLE | WS_TABSTOP, "next", {420, 10, 480, 40}, 200);
    Send(list, QLBM_EDITCELL, 0, 2);
    SetWindowTextA(EditCell(), "y");
    PressKey(VK_TAB);
    CHECK(GetFocus() == next);
    CHECK(!EditCell());
    CHECK(Text(0, 2) == "y");

    Send(list, QLBM_SETEDITCELLWIDTH, QLBEW_MINIMUM, 100);
    Send(list, QLBM_EDITCELL, 0, 2);
    CHECK(GetRectWidth(WindowRect(EditCell())) == 100);
}

TEST_CASE_FIXTURE(ListFixture, "in a multi-column list the edit cell moves from one column of items to the next")
{
    Make(kPlainStyle | LBS_MULTICOLUMN | WS_HSCROLL);
    Send(list, LB_SETCOLUMNWIDTH, 120);
    for (int i = 0; i < 30; ++i)
        AddRow({LongCell(i)});
    Send(list, QLBM_SETEDITCELLSTYLE, QLBECS_MOVEABLE);
    parent.OnNotify<QCNotify>(QCCNM_CELLCHANGED, [](QCNotify&) { return 0; });
    const int perColumn = GetRectHeight(ClientRect(child)) / Send(list, LB_GETITEMHEIGHT);
    REQUIRE(perColumn > 1);
    SetFocus(list);
    Send(list, QLBM_EDITCELL, 1, 0);
    PressKey(VK_END);
    PressKey(VK_RIGHT);
    CHECK(Send(list, QLBM_GETEDITCELLAXIS, TRUE) == 1 + perColumn);
    PressKey(VK_HOME);
    PressKey(VK_LEFT);
    CHECK(Send(list, QLBM_GETEDITCELLAXIS, TRUE) == 1);
    parent.Clear();
    PressKey(VK_HOME);
    PressKey(VK_LEFT);
    CHECK(Send(list, QLBM_GETEDITCELLAXIS, TRUE) == 1);
    PressKey(VK_ESCAPE);
}

TEST_CASE_FIXTURE(ListFixture, "rows deleted while the parent is asked about an edit take the edit with them")
{
    Make();
    Columns({80, 80});
    for (int i = 0; i < 3; ++i)
        AddRow({TextCell("row"), LongCell(i)});
    Send(list, QLBM_SETEDITCELLSTYLE, QLBECS_EDITCELL);
    parent.OnNotify<QCNotify>(QCCNM_CELLCHANGED, [&](QCNotify&) {
        Send(list, LB_DELETESTRING, 1);
        return 0;
    });
    SetFocus(list);
    Send(list, QLBM_EDITCELL, 1, 1);
    TypeText("9");
    PressKey(VK_RETURN);
    CHECK(Send(list, LB_GETCOUNT) == 2);
    CHECK(Cell(0, 1).lVal == 0);
    CHECK(Cell(1, 1).lVal == 2);
    CHECK(!EditCell());
}

TEST_CASE_FIXTURE(EditFixture, "the list box tells the attribute letters of a file from other characters")
{
    const std::string_view letters = "aAhHrRsScCtTdD"; // compression among them, as on Windows NT
    for (const char letter : letters)
        CHECK(Send(list, QECNM_CHARKEYPRESS, letter) == FALSE);
    for (const char other : std::string_view{"xZ1 -"})
        CHECK(Send(list, QECNM_CHARKEYPRESS, other) == TRUE);
}
