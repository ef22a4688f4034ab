#include "fixture.h"

TEST_CASE_FIXTURE(ListFixture, "each type of cell shows its text, and a row grows to the column that is set")
{
    Make();
    Columns({60, 60, 60, 60, 60, 60});
    const FILETIME when = TimeOf(2024, 3, 9, 14, 5, 30);
    const int item = AddRow(
        {LongCell(1234), DoubleCell(3.14159), TextCell("abc"), TimeCell(QCCIT_DATE, when), TimeCell(QCCIT_TIME, when)});
    CHECK(Text(item, 0) == "1234");
    CHECK(Send(list, LB_GETTEXTLEN, item) == 4);
    CHECK(Text(item, 1) == "3.14");
    CHECK(Text(item, 2) == "abc");
    CHECK(Text(item, 3) == TimeText(QCCIT_DATE, when));
    CHECK(Text(item, 4) == TimeText(QCCIT_TIME, when));
    CHECK(Text(item, 5) == ""); // beyond the row

    CellItemA distant = TextCell("distant");
    distant.nItem = item;
    distant.nSubItem = 8;
    CHECK(Send(list, QLBM_SETITEM, 0, &distant));
    CHECK(Cell(item, 6).type == _QCCIT_UNINITIALISED);
    CellItemA read{.mask = QCCIF_TYPE | QCCIF_TEXT, .nItem = item, .nSubItem = 8, .cchTextMax = 10};
    char buffer[10] = "";
    read.pszVal = buffer;
    CHECK(Send(list, QLBM_GETITEM, 0, &read));
    CHECK(std::string{buffer} == "distant");

    // A huge number still fits, and is terminated.
    CellItemA huge = DoubleCell(1e200, 0);
    huge.nItem = item;
    huge.nSubItem = 1;
    Send(list, QLBM_SETITEM, 0, &huge);
    CHECK(Text(item, 1).size() == 100);
}

TEST_CASE_FIXTURE(ListFixture, "tab stops make columns, and split added texts into cells")
{
    Make(kPlainStyle | LBS_USETABSTOPS);
    CHECK(Send(list, LB_SETTABSTOPS, 1, 80) == TRUE);
    CHECK(Send(list, QLBM_GETCOLUMNWIDTH, 0) == 80);
    const int widths[] = {50, 60, 70};
    CHECK(Send(list, LB_SETTABSTOPS, 3, widths) == TRUE);
    CHECK(Send(list, QLBM_GETCOLUMNCOUNT) == 3);
    int edges[2] = {};
    CHECK(Send(list, QLBM_GETCOLUMNPOSITIONS, 2, edges));
    CHECK((edges[0] == 110 && edges[1] == 180));
    CHECK(Send(list, LB_SETTABSTOPS, 0, 0) == FALSE);
    CHECK(Send(list, QLBM_GETCOLUMNWIDTH, 1) == 60);

    const int item = Send(list, LB_ADDSTRING, 0, "a\tb\tc");
    CHECK(Cell(item, 2, QCCIF_TYPE).type == QCCIT_STRING);
    char text[32] = "";
    CHECK(Send(list, LB_GETTEXT, item, text) == 6);
    CHECK(std::string{text} == "a\tb\tc\t");

    Make(kPlainStyle);
    Columns({50, 50, 50});
    CHECK(Send(list, LB_GETTEXT, Send(list, LB_ADDSTRING, 0, "a\tb"), text) == 3);
    CHECK(std::string{text} == "a\tb");
    Send(list, QLBM_SETACTIVECOLUMN, 2);
    const int added = Send(list, LB_ADDSTRING, 0, "x");
    CHECK(Text(added) == "x");
    CHECK(Text(added, 0) == "");
}

TEST_CASE_FIXTURE(ListFixture, "the column count grows and shrinks only as allowed")
{
    Make();
    Columns({40, 40, 40});
    Send(list, QLBM_SETACTIVECOLUMN, 2);
    CHECK(Send(list, QLBM_SETCOLUMNCOUNT, 5, QLBCC_SHRINK) == 3);
    CHECK(Send(list, QLBM_GETCOLUMNCOUNT) == 3);
    CHECK(Send(list, QLBM_SETCOLUMNCOUNT, 2, QLBCC_SHRINK) == 3);
    CHECK(Send(list, QLBM_GETCOLUMNCOUNT) == 2);
    CHECK(Send(list, QLBM_GETACTIVECOLUMN) == -1);
    CHECK(Send(list, QLBM_SETCOLUMNCOUNT, 0, 3) == -1);
    CHECK(Send(list, QLBM_SETCOLUMNCOUNT, 4, QLBCC_GROW) == 2);
    CHECK(Send(list, QLBM_GETCOLUMNWIDTH, 3) == -1);

    // The parent may refuse a new active column.
    parent.onMessage = [](UINT message, WPARAM wParam, LPARAM) {
        return message == WM_COMMAND && HIWORD(wParam) == QLBN_ACTIVECOLCHANGED ? Answer{1} : Answer{};
    };
    CHECK(Send(list, QLBM_SETACTIVECOLUMN, 1) == -1);
    CHECK(Send(list, QLBM_GETACTIVECOLUMN) == -1);
    parent.onMessage = {};
    Send(list, QLBM_SETACTIVECOLUMN, -5);
    AddRow({TextCell("b"), TextCell("z")});
    AddRow({TextCell("a"), TextCell("y")});
    CHECK(Texts() == std::vector<std::string>{"b", "a"});
    Send(list, QCCM_SORTITEMS);
    CHECK(Texts() == std::vector<std::string>{"a", "b"});

    ColumnItemA column{.mask = QCCCF_WIDTH | QCCCF_FMT | QCCCF_TITLE,
                       .fmt = QCCCFMT_RIGHT,
                       .cx = 90,
                       .pszTitle = const_cast<LPSTR>("Name")};
    CHECK(Send(list, QLBM_SETCOLUMN, 1, &column));
    char title[16] = "";
    ColumnItemA read{.mask = QCCCF_WIDTH | QCCCF_FMT | QCCCF_TITLE, .pszTitle = title, .cchTitleMax = 16};
    CHECK(Send(list, QLBM_GETCOLUMN, 1, &read));
    CHECK((read.cx == 90 && read.fmt == QCCCFMT_RIGHT && std::string{title} == "Name"));

    Make(kPlainStyle | LBS_MULTICOLUMN);
    Columns({40, 40});
    CHECK(Send(list, QLBM_SETACTIVECOLUMN, 1) == -1);
}

TEST_CASE_FIXTURE(ListFixture, "an index or a column out of range fails and changes nothing")
{
    Make();
    Columns({50, 50});
    AddRow({TextCell("one"), LongCell(1)});
    AddRow({TextCell("two"), LongCell(2)});
    CellItemA bad = TextCell("bad");
    bad.nItem = 7;
    CellItemA badColumn = TextCell("bad");
    badColumn.nSubItem = -1;
    CellItemA badType = TextCell("bad");
    badType.type = 0x8000;
    badType.nItem = 0;
    ColumnItemA column{.mask = QCCCF_WIDTH, .cx = 10};
    int edges[2] = {};
    RECT rect{};
    const DebugOutput output;

    const struct {
        const char* name;
        UINT message;
        WPARAM wParam;
        LPARAM lParam;
        LRESULT result;
    } rows[] = {
        {"LB_GETTEXT", LB_GETTEXT, 7, As<LPARAM>(edges), LB_ERR},
        {"LB_GETTEXTLEN", LB_GETTEXTLEN, As<WPARAM>(-1), 0, LB_ERR},
        {"LB_SETITEMDATA", LB_SETITEMDATA, 7, 5, LB_ERR},
        {"LB_GETITEMDATA", LB_GETITEMDATA, 7, 0, LB_ERR},
        {"LB_DELETESTRING", LB_DELETESTRING, 7, 0, LB_ERR},
        {"QLBM_SETITEM", QLBM_SETITEM, 0, As<LPARAM>(&bad), FALSE},
        {"QLBM_SETITEM column", QLBM_SETITEM, 0, As<LPARAM>(&badColumn), FALSE},
        {"QLBM_SETITEM type", QLBM_SETITEM, 0, As<LPARAM>(&badType), FALSE},
        {"QLBM_SETITEM NULL", QLBM_SETITEM, 0, 0, FALSE},
        {"QLBM_GETITEM", QLBM_GETITEM, 0, As<LPARAM>(&bad), FALSE},
        {"QLBM_INSERTITEM type", QLBM_INSERTITEM, 0, As<LPARAM>(&badType), -1},
        {"QLBM_SETITEMIMAGE", QLBM_SETITEMIMAGE, 7, 0, -1},
        {"QLBM_GETITEMIMAGE", QLBM_GETITEMIMAGE, 7, 0, -1},
        {"QLBM_SETITEMSTATE", QLBM_SETITEMSTATE, 7, MAKELONG(1, 1), -1},
        {"QLBM_GETITEMSTATE", QLBM_GETITEMSTATE, As<WPARAM>(-3), 0xFFFF, -1},
        {"QCCM_SETTEXTCLR", QCCM_SETTEXTCLR, 7, kRed, -1},
        {"QCCM_GETTEXTBKCLR", QCCM_GETTEXTBKCLR, 7, 0, -1},
        {"QCCM_GETITEMRECT", QCCM_GETITEMRECT, 7, As<LPARAM>(&rect), LB_ERR},
        {"QLBM_SETCOLUMN", QLBM_SETCOLUMN, 2, As<LPARAM>(&column), FALSE},
        {"QLBM_SETCOLUMN NULL", QLBM_SETCOLUMN, 0, 0, FALSE},
        {"QLBM_GETCOLUMN", QLBM_GETCOLUMN, As<WPARAM>(-1), As<LPARAM>(&column), FALSE},
        {"QLBM_SETCOLUMNWIDTH", QLBM_SETCOLUMNWIDTH, 2, 10, FALSE},
        {"QLBM_GETCOLUMNWIDTH", QLBM_GETCOLUMNWIDTH, 2, 0, -1},
        {"QLBM_GETCOLUMNPOSITIONS", QLBM_GETCOLUMNPOSITIONS, 2, As<LPARAM>(edges), FALSE},
        {"QLBM_GETCOLUMNPOSITIONS NULL", QLBM_GETCOLUMNPOSITIONS, 0, 0, FALSE},
        {"QLBM_SETACTIVECOLUMN", QLBM_SETACTIVECOLUMN, 2, 0, -1},
        {"QLBM_SORTITEMS", QLBM_SORTITEMS, 2, 0, -1},
        {"QLBM_SORTITEMS distant", QLBM_SORTITEMS, 0x7F, 0, -1},
        {"QCCM_MOVEITEMUP", QCCM_MOVEITEMUP, 0, 0, -1},
        {"QCCM_MOVEITEMUP distant", QCCM_MOVEITEMUP, 2, 0, -1},
        {"QCCM_MOVEITEMDOWN", QCCM_MOVEITEMDOWN, 1, 0, -1},
        {"QCCM_COPYTOCLIPBOARD", QCCM_COPYTOCLIPBOARD, '\t', 2, -1},
        {"QCCM_GETASIDATAOBJECT", QCCM_GETASIDATAOBJECT, 2, As<LPARAM>(&rect), -1},
        {"QLBM_FINDITEM NULL", QLBM_FINDITEM, 0, 0, -1},
        {"QLBM_EDITCELL", QLBM_EDITCELL, 0, 0, -1},
    };
    for (const auto& row : rows) {
        INFO(row.name);
        CHECK(Send(list, row.message, row.wParam, row.lParam) == row.result);
        CHECK(Send(list, LB_GETCOUNT) == 2);
        CHECK(Texts() == std::vector<std::string>{"one", "two"});
        CHECK(Texts(1) == std::vector<std::string>{"1", "2"});
        CHECK(Send(list, QLBM_GETCOLUMNCOUNT) == 2);
        CHECK(Send(list, QLBM_GETCOLUMNWIDTH, 0) == 50);
        CHECK(Send(list, LB_GETITEMDATA, 0) == LB_ERR);
        CHECK(Send(list, QLBM_GETITEMSTATE, 0, 0xFFFF) == 0);
    }
    CHECK(parent.Count(As<WORD>(LBN_ERRSPACE)) == 0);
    CHECK(output.Contains("Invalid item index (7) when getting item state!\n"));
    CHECK(output.Contains("ZoListBox32 fails to set item, due to invalid type (32768)!\n"));
    CHECK(output.Contains("ZoListBox32: null pointer passed in QLBM_FINDITEM lParam\n"));

    // Beyond the columns a cell is kept all the same, and scrolling to it scrolls only the rows.
    CellItemA beyond = TextCell("beyond");
    beyond.nItem = 1;
    beyond.nSubItem = 3;
    CHECK(Send(list, QLBM_SETITEM, 0, &beyond));
    CHECK(Send(list, QLBM_ENSUREVISIBLE, 1, 3) == 1);
}

TEST_CASE_FIXTURE(ListFixture, "item data, images, states and colours live in the row's first cell")
{
    Make();
    const OwnedImageList images = SolidImages({kBlue, kBlue});
    Send(list, QCCM_SETIMAGELIST, 0, images.Get());
    AddRow({TextCell("a")});
    CHECK(Send(list, LB_GETITEMDATA, 0) == LB_ERR);
    CHECK(Send(list, LB_SETITEMDATA, 0, 0) == 0);
    CHECK(Send(list, LB_GETITEMDATA, 0) == 0);
    CHECK(Send(list, QLBM_SETITEMIMAGE, 0, 2) == 0);
    CHECK(Send(list, QLBM_GETITEMIMAGE, 0) == QCCIV_NO_IMAGE);
    Send(list, QLBM_SETITEMIMAGE, 0, 1);
    CHECK(Send(list, QLBM_GETITEMIMAGE, 0) == 1);

    Send(list, QLBM_SETITEMSTATE, 0, MAKELONG(1, 1));
    CHECK(Send(list, QLBM_SETITEMSTATE, 0, MAKELONG(2, 3)) == 0x00010001);
    CHECK(Send(list, QLBM_GETITEMSTATE, 0, 0xFFFFFFFF) == 0x00030002);
    CHECK(Send(list, QLBM_GETITEMSTATE, 0, 0xFFFF) == 2);

    Send(list, QCCM_SETTEXTCLR, -1, kBlue);
    CHECK(Send(list, QCCM_GETTEXTCLR, 0) == kBlue);
    CHECK(Send(list, QCCM_SETTEXTCLR, 0, CLR_INVALID) == kBlue);
    CHECK(Send(list, QCCM_GETTEXTCLR, 0) == kBlue);
    Send(list, QCCM_SETTEXTBKCLR, -1, kWhite);
    CHECK(Send(list, QCCM_SETTEXTBKCLR, 0, kGreen) == kWhite);
    CHECK(Send(list, QCCM_SETTEXTBKCLR, 0, kRed) == kGreen);
    CHECK(Send(list, QCCM_SETFOCUSCLR, 0, kRed) == kRed);
    CHECK(Send(list, QCCM_SETBKCLR, 0, kGreen) == CLR_INVALID);
    CHECK(Send(list, QCCM_GETBKCLR) == kGreen);

    // Larger images make the items higher, and smaller ones never shrink them.
    const int height = Send(list, LB_GETITEMHEIGHT);
    const OwnedImageList large{ImageList_Create(32, 32, ILC_COLOR24, 1, 1)};
    Send(list, QCCM_SETIMAGELIST, 0, large.Get());
    CHECK(Send(list, LB_GETITEMHEIGHT) == 34);
    Send(list, QCCM_SETIMAGELIST, 0, images.Get());
    CHECK(Send(list, LB_GETITEMHEIGHT) == 34);
    CHECK(height < 34);
}

TEST_CASE_FIXTURE(ListFixture, "emptying the list, or only the active column")
{
    Make();
    Columns({50, 50});
    AddRow({DoubleCell(2.5, 0x30003), TextCell("x")});
    AddRow({TextCell("y"), LongCell(3)});
    Send(list, QCCM_P_CONTROL_01, QLBKEEPROWS_SET, TRUE);
    CHECK(Send(list, LB_RESETCONTENT) == 0);
    CHECK(Send(list, LB_GETCOUNT) == 2);
    CHECK(Texts() == std::vector<std::string>{"0.000", ""});
    CHECK(Texts(1) == std::vector<std::string>{"x", "3"});

    Send(list, QCCM_P_CONTROL_01, QLBKEEPROWS_SET, FALSE);
    Send(list, LB_RESETCONTENT);
    CHECK(Send(list, LB_GETCOUNT) == 0);
}

TEST_CASE_FIXTURE(ListFixture,
                  "emptying the list tells the parent of each row once, from the last, whatever it deletes")
{
    Make();
    for (int k = 1; k <= 5; ++k)
        Send(list, LB_SETITEMDATA, AddRow({TextCell("row")}), k);
    std::vector<ULONG_PTR> deleted;
    parent.onMessage = [&](UINT message, WPARAM, LPARAM lParam) -> Answer {
        if (message != WM_DELETEITEM)
            return {};
        deleted.push_back(As<DELETEITEMSTRUCT*>(lParam)->itemData);
        if (deleted.size() == 1)
            Send(list, LB_DELETESTRING, 1);
        return TRUE;
    };
    Send(list, LB_RESETCONTENT);
    parent.onMessage = {};
    CHECK(deleted == std::vector<ULONG_PTR>{5, 2, 4, 3, 1});
    CHECK(Send(list, LB_GETCOUNT) == 0);
}

TEST_CASE_FIXTURE(ListFixture, "a callback text is asked of the parent, and copied no further than it says")
{
    Make();
    parent.OnNotify<QCNotify>(QCCNM_GETCELLINFO, [](QCNotify& block) {
        CellItemA& cell = *QCNotify_Cell(&block);
        static char own[] = "parent's long text";
        if (cell.lParam == 1) {
            cell.pszVal = own;
            cell.cchTextMax = 8;
        } else if (!(cell.mask & QCCIF_TEXT)) {
            cell.cchTextMax = 3;
        } else {
            lstrcpynA(cell.pszVal, "written", cell.cchTextMax + 1);
        }
        return 1;
    });
    CellItemA given = TextCell(LPSTR_TEXTCALLBACKA);
    given.mask |= QCCIF_PARAM;
    given.lParam = 1;
    given.nItem = -1;
    Send(list, QLBM_INSERTITEM, 0, &given);
    given.lParam = 2;
    Send(list, QLBM_INSERTITEM, 0, &given);
    CHECK(Texts() == std::vector<std::string>{"parent's", "wri"});
}

TEST_CASE_FIXTURE(ListFixture, "rows added after a new font take its height, in a list of varying heights")
{
    Make(kPlainStyle | LBS_NOINTEGRALHEIGHT);
    AddRow({TextCell("small")});
    const int small = GetRectHeight(ItemRect(0));
    const GdiObject<HFONT> large{CreateFontA(-40, 0, 0, 0, FW_NORMAL, 0, 0, 0, ANSI_CHARSET, 0, 0, 0, 0, "Arial")};
    Send(list, WM_SETFONT, large.Get(), TRUE);
    AddRow({TextCell("large")});
    CHECK(GetRectHeight(ItemRect(0)) == small);
    CHECK(GetRectHeight(ItemRect(1)) >= 40);
    Send(list, WM_SETFONT, 0, FALSE);
}

TEST_CASE_FIXTURE(ListFixture, "scrolling a cell into view puts its left edge at the left border")
{
    Make(kPlainStyle | WS_HSCROLL);
    Columns({150, 150, 150, 150, 150, 150});
    for (int i = 0; i < 30; ++i)
        AddRow({TextCell("a"), TextCell("b"), TextCell("c"), TextCell("d"), TextCell("e"), TextCell("f")});
    CHECK(Send(list, QLBM_ENSUREVISIBLE, 25, 3) == 1);
    CHECK(GetScrollPos(child, SB_HORZ) == 450);
    CHECK(Send(list, LB_GETTOPINDEX) > 0);
    CHECK(Send(list, LB_GETTOPINDEX) <= 25);
    Send(list, QLBM_ENSUREVISIBLE, 0, 0);
    CHECK(GetScrollPos(child, SB_HORZ) == 0);
    CHECK(Send(list, LB_GETTOPINDEX) == 0);
}
