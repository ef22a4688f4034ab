#include "fixture.h"

namespace {

struct EditFixture : ListFixture {
    EditFixture()
    {
        FillThree();
        SetFlags(QLVF_EXTENDEDREPORT | QLVF_EDITCELLSTYLE, QLVF_EXTENDEDREPORT | QLVECS_MOVEABLE);
        SetFocus(child);
        parent.Clear();
    }

    // F2 on an item, in the active column.
    HWND Open(int item, int column)
    {
        Send(list, QLVM_SETACTIVECOLUMN, column);
        LVITEMA focus{.state = LVIS_FOCUSED | LVIS_SELECTED, .stateMask = LVIS_FOCUSED | LVIS_SELECTED};
        Send(list, LVM_SETITEMSTATE, item, &focus);
        SetFocus(child);
        parent.Clear();
        PressKey(VK_F2);
        PumpMessages();
        return EditCell();
    }

    HWND EditCell() const { return As<HWND>(Send(list, QLVM_GETEDITCELL)); }
    int Axis(bool item) const { return Send(list, QLVM_GETEDITCELLAXIS, item); }

    void Replace(std::string_view text) const
    {
        Send(EditCell(), EM_SETSEL, 0, -1);
        TypeText(text);
    }
};

} // namespace

TEST_CASE_FIXTURE(EditFixture, "F2 opens an edit cell over the cell, and Tab stores what was typed")
{
    const HWND edit = Open(0, 1);
    REQUIRE(edit);
    CHECK(GetFocus() == edit);
    CHECK(TextOf(edit) == "12");
    CHECK(Axis(true) == 0);
    CHECK(Axis(false) == 1);
    CHECK(parent.Commands() == Codes{QLBN_INITEDITCELL, QLBN_BEGINEDITCELL});

    // It lies over the column, not over the label.
    int edges[2] = {};
    Send(list, QLVM_GETCOLUMNPOSITIONS, 1, edges);
    const RECT placed = MapRect(nullptr, child, WindowRect(edit));
    CHECK(placed.left == edges[0]);

    Replace("0x10");
    PressKey(VK_TAB);
    PumpMessages();
    CHECK_FALSE(EditCell());
    CHECK(Text(0, 1) == "16");
    CHECK(Send(list, QLVM_GETITEMTYPE, 0, 1) == QCCIT_LONG);
    CHECK(parent.Count(QCCNM_CELLCHANGED) == 1);
    CHECK(parent.Count(QLBN_ENDEDITCELL) == 1);
}

TEST_CASE_FIXTURE(EditFixture, "Escape cancels the edit, unless the parent objects")
{
    parent.onMessage = [](UINT message, WPARAM wParam, LPARAM) -> Answer {
        if (message == WM_COMMAND && HIWORD(wParam) == QLBN_CANCELEDITCELL)
            return 1;
        return std::nullopt;
    };
    REQUIRE(Open(1, 2));
    Replace("99");
    PressKey(VK_ESCAPE);
    PumpMessages();
    REQUIRE(EditCell());
    CHECK(GetFocus() == EditCell());

    parent.onMessage = nullptr;
    PressKey(VK_ESCAPE);
    PumpMessages();
    CHECK_FALSE(EditCell());
    CHECK(Text(1, 2) == "2.25");
    CHECK(parent.Count(QCCNM_CELLCHANGED) == 0);
    CHECK(parent.Count(QLBN_ENDEDITCELL) == 1);

    // Even where closing commits, what Escape cancels is not stored.
    SetFlags(QLVF_COMMITONCLOSE, QLVF_COMMITONCLOSE);
    REQUIRE(Open(1, 2));
    Replace("99");
    PressKey(VK_ESCAPE);
    PumpMessages();
    CHECK(Text(1, 2) == "2.25");
    CHECK(parent.Count(QCCNM_CELLCHANGED) == 0);
}

TEST_CASE_FIXTURE(EditFixture, "a parent that vetoes the change keeps the cell as it was")
{
    parent.OnNotify<QCNotify>(QCCNM_CELLCHANGED, [](QCNotify& block) {
        CHECK(QCNotify_Cell(&block)->type == QCCIT_STRING);
        CHECK(std::string{QCNotify_Cell(&block)->pszVal} == "plum");
        return 1;
    });
    REQUIRE(Open(0, 0));
    Replace("plum");
    PressKey(VK_TAB);
    PumpMessages();
    CHECK_FALSE(EditCell());
    CHECK(Text(0, 0) == "pear");
    CHECK(parent.Count(QCCNM_CELLCHANGED) == 1);
    CHECK(parent.Count(QLBN_ENDEDITCELL) == 1);
}

TEST_CASE_FIXTURE(EditFixture, "Return and the arrows move the edit to a neighbouring cell")
{
    SetFlags(QLVF_HANDLERETURN | QLVF_MOVEONRETURN | QLVF_COMMITONCLOSE,
             QLVF_HANDLERETURN | QLVF_MOVE(QCCMOVE_DOWN) | QLVF_COMMITONCLOSE);
    REQUIRE(Open(0, 1));
    Replace("5");
    PressKey(VK_RETURN);
    PumpMessages();
    REQUIRE(EditCell());
    CHECK(Axis(true) == 1);
    CHECK(Axis(false) == 1);
    CHECK(TextOf(EditCell()) == "7");
    CHECK(Text(0, 1) == "5");

    // Right at the end of the text leaves for the next column.
    PressKey(VK_END);
    PressKey(VK_RIGHT);
    PumpMessages();
    REQUIRE(EditCell());
    CHECK(Axis(true) == 1);
    CHECK(Axis(false) == 2);
    CHECK(TextOf(EditCell()) == "2.25");

    parent.Clear();
    PressKey(VK_END);
    PressKey(VK_RIGHT);
    PumpMessages();
    CHECK(parent.Count(QLBN_EDITCELLRIGHTMOST) == 1);
    CHECK(Axis(false) == 2);

    Send(list, QLVM_EDITCELL, 2, 2);
    PumpMessages();
    PressKey(VK_RETURN);
    PumpMessages();
    CHECK(parent.Count(QLBN_EDITCELLBOTTOMMOST) == 1);
    REQUIRE(EditCell());
    CHECK(Axis(true) == 2);
}

TEST_CASE_FIXTURE(EditFixture, "by default Return does nothing, and a click elsewhere ends the edit without storing")
{
    REQUIRE(Open(2, 0));
    Replace("kiwi");
    PressKey(VK_RETURN);
    PumpMessages();
    REQUIRE(EditCell());
    CHECK(parent.Count(QLBN_SETEDITCELL) == 0);

    SetFocus(parent);
    PumpMessages();
    CHECK_FALSE(EditCell());
    CHECK(Text(2, 0) == "fig");
    CHECK(parent.Count(QCCNM_CELLCHANGED) == 0);
    CHECK(parent.Count(QLBN_ENDEDITCELL) == 1);
}

TEST_CASE_FIXTURE(EditFixture, "cells that may not be edited refuse the edit")
{
    CellItemA readOnly{.mask = QCCIF_READONLY, .nItem = 1, .nSubItem = 1, .bReadOnly = TRUE};
    Send(list, QLVM_SETITEMA, 0, &readOnly);
    CHECK_FALSE(Open(1, 1));
    Send(list, QLVM_SETCOLUMNSTATE, 2, MAKELONG(QCCCS_NOEDIT, QCCCS_NOEDIT));
    CHECK_FALSE(Open(0, 2));
    CHECK(Open(0, 1));

    // A parent may refuse an edit too, after the label edit has been taken over; the next edit is its own.
    for (const UINT refusal : {UINT{QLBN_INITEDITCELL}, UINT{LVN_BEGINLABELEDITA}}) {
        CAPTURE(refusal);
        parent.onMessage = [refusal](UINT message, WPARAM wParam, LPARAM lParam) -> Answer {
            if (message == WM_COMMAND && HIWORD(wParam) == refusal)
                return 1;
            if (message == WM_NOTIFY && As<NMHDR*>(lParam)->code == refusal)
                return 1;
            return std::nullopt;
        };
        CHECK_FALSE(Open(2, 1));
        PumpMessages();
        parent.onMessage = nullptr;
        REQUIRE(Open(0, 1));
        CHECK(Axis(true) == 0);
        CHECK(Axis(false) == 1);
        PressKey(VK_ESCAPE);
        PumpMessages();
    }

    SetFlags(QLVF_EDITCELLSTYLE, QLVECS_NOEDITCELL);
    CHECK_FALSE(EditCell());
    CHECK_FALSE(Open(0, 1));
    CHECK(Send(list, LVM_EDITLABELA, 0) == 0);
}

TEST_CASE_FIXTURE(EditFixture, "outside the extended report only the label is edited")
{
    SetFlags(QLVF_EXTENDEDREPORT, 0);
    const HWND edit = As<HWND>(Send(list, QLVM_EDITCELL, 1, 2));
    REQUIRE(edit);
    CHECK(Axis(false) == 0);
    CHECK(TextOf(edit) == "apple");
    TypeText("melon");
    PressKey(VK_TAB);
    PumpMessages();
    CHECK(Text(1, 0) == "melon");
}

TEST_CASE_FIXTURE(EditFixture, "an edit ends before the rows change under it")
{
    SetFlags(QLVF_COMMITONCLOSE, QLVF_COMMITONCLOSE);
    REQUIRE(Open(1, 1));
    Replace("44");
    CellItemA cell = TextCell("first");
    cell.nItem = 0;
    REQUIRE(Send(list, QLVM_INSERTITEMA, 0, &cell) == 0);
    CHECK_FALSE(EditCell());
    CHECK(Text(2, 1) == "44");
    CHECK(Text(1, 0) == "pear");
    CHECK(parent.Count(QLBN_ENDEDITCELL) == 1);

    // So does a sort by a column: the edit is stored in its own row, wherever that goes.
    SetFlags(QLVF_HEADERSORT, QLVF_HEADERSORT);
    REQUIRE(Open(2, 1));
    Replace("55");
    NMLISTVIEW click{.hdr = {child, 0, LVN_COLUMNCLICK}, .iItem = -1, .iSubItem = 0};
    REQUIRE(Send(list, WM_NOTIFY, 0, &click));
    CHECK_FALSE(EditCell());
    CHECK(Column(0) == std::vector<std::string>{"apple", "fig", "first", "pear"});
    CHECK(Column(1) == std::vector<std::string>{"55", "30", "", "12"});
}

TEST_CASE_FIXTURE(EditFixture, "the list may go while a cell is edited")
{
    REQUIRE(Open(0, 1));
    DestroyWindow(list);
    PumpMessages();
    CHECK(parent.Count(QLBN_ENDEDITCELL) == 1);

    ListFixture other;
    other.FillThree();
    other.SetFlags(QLVF_EXTENDEDREPORT, QLVF_EXTENDEDREPORT);
    other.parent.OnNotify<QCNotify>(QCCNM_CELLCHANGED, [&](QCNotify&) {
        DestroyWindow(other.list);
        return 0;
    });
    SetFocus(other.child);
    REQUIRE(Send(other.list, QLVM_EDITCELL, 1, 1));
    PumpMessages();
    TypeText("3");
    PressKey(VK_TAB);
    PumpMessages();
    CHECK_FALSE(IsWindow(other.list));
}

TEST_CASE_FIXTURE(EditFixture, "what a commit makes of the text")
{
    REQUIRE(AddColumn("Weight", 60) == 3);
    ColumnItemA typed{.mask = QCCCF_DATATYPE, .nDataType = QCCDT_DOUBLE};
    REQUIRE(Send(list, QLVM_SETCOLUMNA, 3, &typed));
    const int shorter = AddRow({TextCell("kiwi")});
    const struct {
        int item;
        int column;
        LPCSTR typed;
        int type;
        std::string shown;
    } edits[] = {{shorter, 3, "1.5", QCCIT_DOUBLE, "1.50"},
                 {1, 3, "1.5", QCCIT_STRING, "1.5"},
                 {1, 1, "010", QCCIT_LONG, "8"},
                 {1, 1, "", QCCIT_STRING, ""},
                 {1, 0, "quince", QCCIT_STRING, "quince"}};
    for (const auto& [item, column, text, type, shown] : edits) {
        CAPTURE(column);
        REQUIRE(Open(item, column));
        Send(EditCell(), WM_SETTEXT, 0, text);
        PressKey(VK_TAB);
        PumpMessages();
        CHECK(Send(list, QLVM_GETITEMTYPE, item, column) == type);
        CHECK(Text(item, column) == shown);
    }
}
