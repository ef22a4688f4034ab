/*
 * Drives the edit cell of the list as a user would, with keys, typed text and changes of focus,
 * and checks what the cells then hold and which notifications the parent received. EditFixture
 * prepares a filled list, and its Open brings up the edit with F2 on a given cell. A test then
 * replaces the text and ends the edit by a key, a loss of focus or a message. Key presses are
 * followed by PumpMessages before results are read. Many cases also let the parent delete, insert
 * or sort from inside a notification, where the value must land in its own cell or nowhere.
 */
#include "fixture.h"

#include <incpriv/gdi.h>

namespace {

// Calls every two rows equal, so a test can send LVM_SORTITEMS for its effect on an edit without
// asking for another order.
int CALLBACK KeepOrder(LPARAM, LPARAM, LPARAM) { return 0; }

struct EditFixture : ListFixture {
    EditFixture()
    {
        FillThree();
        // The first argument says which flags may change, the second gives their new values.
        // QLVECS_MOVEABLE is one value of the QLVF_EDITCELLSTYLE field, so the whole field is in
        // the mask.
        SetFlags(QLVF_EXTENDEDREPORT | QLVF_EDITCELLSTYLE, QLVF_EXTENDEDREPORT | QLVECS_MOVEABLE);
        SetFocus(child);
        parent.Clear();
    }

    // F2 on an item, in the active column.
    HWND Open(int item, int column)
    {
        // The active column chooses the cell within the row, and the focused item chooses the row.
        // Both must be set before F2 is pressed.
        Send(list, QLVM_SETACTIVECOLUMN, column);
        LVITEMA focus{.state = LVIS_FOCUSED | LVIS_SELECTED, .stateMask = LVIS_FOCUSED | LVIS_SELECTED};
        Send(list, LVM_SETITEMSTATE, item, &focus);
        // F2 goes to the window with the focus, which an earlier edit may have left elsewhere.
        SetFocus(child);
        // Clearing here drops what the selection has sent, so a test's counts begin with the
        // latest call of Open.
        parent.Clear();
        PressKey(VK_F2);
        PumpMessages();
        // Null when the edit was refused, which several tests rely on.
        return EditCell();
    }

    HWND EditCell() const { return As<HWND>(Send(list, QLVM_GETEDITCELL)); }
    // True asks for the row of the open edit, false for its column.
    int Axis(bool item) const { return Send(list, QLVM_GETEDITCELLAXIS, item); }

    void Replace(std::string_view text) const
    {
        // Selecting the whole text first makes the typed characters replace it instead of adding
        // to it.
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
    // The parent hears of the edit twice, in this order: once while it can still refuse, and once
    // when the edit has begun.
    CHECK(parent.Commands() == Codes{QLBN_INITEDITCELL, QLBN_BEGINEDITCELL});

    // It lies over the column, not over the label.
    int edges[2] = {};
    Send(list, QLVM_GETCOLUMNPOSITIONS, 1, edges);
    // The window's rectangle is in screen coordinates and has to be mapped into the child before
    // it can be compared with a column's edge.
    const RECT placed = MapRect(nullptr, child, WindowRect(edit));
    CHECK(placed.left == edges[0]);

    // The text is read as a number in C notation, so 0x10 is stored as 16 and the cell stays a
    // long.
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
    // Answering 1 to QLBN_CANCELEDITCELL keeps the edit open, with the focus still in it.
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
    // Escape was pressed twice, but only the second press ended the edit, so one end is reported.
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
    // The parent sees the new value before it is stored, and an answer of 1 keeps the old one. The
    // edit closes all the same, as the counts below show.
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
    // QLVF_MOVE places the direction in the QLVF_MOVEONRETURN field, so the mask names the field
    // and the value names the move. QLVF_COMMITONCLOSE makes the edit store its text as it leaves
    // the cell.
    SetFlags(QLVF_HANDLERETURN | QLVF_MOVEONRETURN | QLVF_COMMITONCLOSE,
             QLVF_HANDLERETURN | QLVF_MOVE(QCCMOVE_DOWN) | QLVF_COMMITONCLOSE);
    REQUIRE(Open(0, 1));
    Replace("5");
    PressKey(VK_RETURN);
    PumpMessages();
    REQUIRE(EditCell());
    // Down from row 0 in column 1 is apple's count, 7; the 5 typed in row 0 is stored on the way.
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
    // Column 2 is the last one, so the edit has nowhere to go: it stays where it is and the parent
    // is told.
    CHECK(parent.Count(QLBN_EDITCELLRIGHTMOST) == 1);
    CHECK(Axis(false) == 2);

    Send(list, QLVM_EDITCELL, 2, 2);
    PumpMessages();
    PressKey(VK_RETURN);
    PumpMessages();
    // Row 2 is the last of three, so Return meets the lower end in the same way and the edit stays
    // open.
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
    // Without QLVF_HANDLERETURN the parent is not even told of the key.
    CHECK(parent.Count(QLBN_SETEDITCELL) == 0);

    // Moving the focus to the parent has the effect of a click elsewhere. QLVF_COMMITONCLOSE is
    // not set here, so the typed text is dropped.
    SetFocus(parent);
    PumpMessages();
    CHECK_FALSE(EditCell());
    CHECK(Text(2, 0) == "fig");
    CHECK(parent.Count(QCCNM_CELLCHANGED) == 0);
    CHECK(parent.Count(QLBN_ENDEDITCELL) == 1);
}

TEST_CASE_FIXTURE(EditFixture, "cells that may not be edited refuse the edit")
{
    // Only this one cell is made read-only. Cell (0, 1) in the same column still opens below, so
    // the refusal belongs to the cell and not to the column.
    CellItemA readOnly{.mask = QCCIF_READONLY, .nItem = 1, .nSubItem = 1, .bReadOnly = TRUE};
    Send(list, QLVM_SETITEMA, 0, &readOnly);
    CHECK_FALSE(Open(1, 1));
    // Here the whole column refuses, which is tried on row 0 because no cell there is read-only.
    Send(list, QLVM_SETCOLUMNSTATE, 2, MAKELONG(QCCCS_NOEDIT, QCCCS_NOEDIT));
    CHECK_FALSE(Open(0, 2));
    CHECK(Open(0, 1));

    // A parent may refuse an edit too, after the label edit has been taken over; the next edit is its own.
    for (const UINT refusal : {UINT{QLBN_INITEDITCELL}, UINT{LVN_BEGINLABELEDITA}}) {
        CAPTURE(refusal);
        // One of the two refusals comes as a WM_COMMAND and the other as a WM_NOTIFY, so the
        // handler looks for the code in both places.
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
        // Anything left over from the refused edit would show here as row 2 in place of row 0.
        REQUIRE(Open(0, 1));
        CHECK(Axis(true) == 0);
        CHECK(Axis(false) == 1);
        PressKey(VK_ESCAPE);
        PumpMessages();
    }

    // Replaces the style that the fixture chose in the same field. With it, F2 and the standard
    // LVM_EDITLABELA are both refused.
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
    // Column 2 was asked for, but the edit opens on column 0, the label.
    CHECK(Axis(false) == 0);
    CHECK(TextOf(edit) == "apple");
    // Typed without selecting anything first: the result is melon and not applemelon because the
    // edit opens with its whole text selected.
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
    // The edit on apple, row 1, is ended and stored before the new row goes in at 0. Apple then
    // stands at 2 with its 44, and pear at 1.
    REQUIRE(Send(list, QLVM_INSERTITEMA, 0, &cell) == 0);
    CHECK_FALSE(EditCell());
    CHECK(Text(2, 1) == "44");
    CHECK(Text(1, 0) == "pear");
    CHECK(parent.Count(QLBN_ENDEDITCELL) == 1);

    // So does a sort by a column: the edit is stored in its own row, wherever that goes.
    SetFlags(QLVF_HEADERSORT, QLVF_HEADERSORT);
    REQUIRE(Open(2, 1));
    Replace("55");
    // Stands in for the notification that the child sends when the header of column 0 is clicked.
    NMLISTVIEW click{.hdr = {child, 0, LVN_COLUMNCLICK}, .iItem = -1, .iSubItem = 0};
    REQUIRE(Send(list, WM_NOTIFY, 0, &click));
    CHECK_FALSE(EditCell());
    CHECK(Column(0) == std::vector<std::string>{"apple", "fig", "first", "pear"});
    // Apple has moved from index 2 to 0 and brought its 55 along. The row named first was inserted
    // with a label only, so its count is empty.
    CHECK(Column(1) == std::vector<std::string>{"55", "30", "", "12"});
}

TEST_CASE_FIXTURE(EditFixture, "the list may go while a cell is edited")
{
    REQUIRE(Open(0, 1));
    // Destroying the list with an edit open must still give the parent exactly one end of that
    // edit.
    DestroyWindow(list);
    PumpMessages();
    CHECK(parent.Count(QLBN_ENDEDITCELL) == 1);

    ListFixture other;
    other.FillThree();
    other.SetFlags(QLVF_EXTENDEDREPORT, QLVF_EXTENDEDREPORT);
    // Here the list is destroyed from inside the notification of its own commit, so whatever runs
    // after the parent's answer has to cope with a window that is gone.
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
    // The row is added after the column and has one cell, so it has none in column 3. The older
    // rows got an empty string cell there when the column was inserted.
    const int shorter = AddRow({TextCell("kiwi")});
    // The type comes from the cell if there is one, otherwise from the column. Kiwi has no cell in
    // column 3, so 1.5 becomes a double and shows as 1.50; apple's empty string cell there keeps
    // 1.5 as text. In apple's count, 010 is read as octal and gives 8, and an empty text then
    // turns that cell into a string.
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
        // Setting the text directly also serves the empty one, for which there would be nothing to
        // type.
        Send(EditCell(), WM_SETTEXT, 0, text);
        PressKey(VK_TAB);
        PumpMessages();
        CHECK(Send(list, QLVM_GETITEMTYPE, item, column) == type);
        CHECK(Text(item, column) == shown);
    }
}

// Editing apple's count, 7: the parent changes the list as the edit begins or as it is committed. The change is carried
// out: the edit opens on apple wherever it is then, and not at all once apple or a column has gone; the value goes to
// apple's count wherever apple is, and nowhere once the row or the column has gone.
TEST_CASE("an edit lands in the cell it was opened on, or nowhere, whatever the parent changes meanwhile")
{
    using Texts = std::vector<std::string>;
    const auto deleteItem = [](int item) { return [item](HWND list) { Send(list, LVM_DELETEITEM, item); }; };
    const auto deleteColumn = [](HWND list) { Send(list, LVM_DELETECOLUMN, 1); };
    const auto insertColumn = [](HWND list) {
        ColumnItemA column{.mask = QCCCF_TITLE, .pszTitle = const_cast<LPSTR>("New")};
        Send(list, QLVM_INSERTCOLUMNA, 1, &column);
    };
    const auto deleteAll = [](HWND list) { Send(list, LVM_DELETEALLITEMS); };
    const auto sort = [](HWND list) {
        NMLISTVIEW click{.hdr = {GetWindow(list, GW_CHILD), 0, LVN_COLUMNCLICK}, .iItem = -1, .iSubItem = 0};
        Send(list, WM_NOTIFY, 0, &click);
    };
    // What becomes of apple's count: an insert ends the edit, which here stores nothing on closing.
    enum Count { kStored, kGone, kKept };
    // How the edit opens: F2, or QLVM_EDITCELL with nothing selected, so that the child selects the item itself.
    enum Opening { kByKey, kByMessage };
    const struct {
        const char* name;
        UINT code; // 0: the parent changes the list once the edit is open, outside any notification
        std::function<void(HWND)> change;
        // Pear, apple and fig are 0, 1 and 2. Sorted by name they read apple, fig, pear, which is
        // written {1, 2, 0}.
        std::vector<int> rows; // the rows that are left, in their order, by their first index
        Count count;
        Opening opening = kByKey;
        UINT key = 0;       // pressed before Tab
        Answer answer = {}; // the parent's answer to the notification
    } cases[] = {
        {"delete apple as it begins", LVN_BEGINLABELEDITA, deleteItem(1), {0, 2}, kStored},
        {"delete apple before it opens", QLBN_INITEDITCELL, deleteItem(1), {0, 2}, kStored},
        {"delete pear as it begins", LVN_BEGINLABELEDITA, deleteItem(0), {1, 2}, kStored},
        {"delete the count as it begins", LVN_BEGINLABELEDITA, deleteColumn, {0, 1, 2}, kGone},
        {"delete pear as apple is selected", LVN_ITEMCHANGED, deleteItem(0), {1, 2}, kStored, kByMessage},
        {"delete fig as apple is selected", LVN_ITEMCHANGED, deleteItem(2), {0, 1}, kStored, kByMessage},
        {"insert a column as it opens", QLBN_BEGINEDITCELL, insertColumn, {0, 1, 2}, kKept},
        {"insert a column while it is open", 0, insertColumn, {0, 1, 2}, kKept},
        {"insert a column on Return", QLBN_SETEDITCELL, insertColumn, {0, 1, 2}, kKept, kByKey, VK_RETURN, 1},
        {"delete apple as it changes", QCCNM_CELLCHANGED, deleteItem(1), {0, 2}, kStored},
        {"delete pear as it changes", QCCNM_CELLCHANGED, deleteItem(0), {1, 2}, kStored},
        {"sort as it changes", QCCNM_CELLCHANGED, sort, {1, 2, 0}, kStored},
        {"delete the count as it changes", QCCNM_CELLCHANGED, deleteColumn, {0, 1, 2}, kGone},
        {"delete all as it changes", QCCNM_CELLCHANGED, deleteAll, {}, kStored},
    };
    for (const auto& [name, code, change, rows, count, opening, key, answer] : cases) {
        const std::string label = name;
        CAPTURE(label);
        EditFixture f;
        f.SetFlags(QLVF_HEADERSORT | QLVF_HANDLERETURN, QLVF_HEADERSORT | QLVF_HANDLERETURN);
        // Read before the handler is installed, so the expected columns are built from the list as
        // it was before any change.
        const Texts names = f.Column(0), prices = f.Column(2);
        Texts counts = f.Column(1);
        // Where apple is deleted, its index is absent from rows, so this 99 is not looked up and
        // finding it in another row fails the check.
        if (count == kStored)
            counts[1] = "99";
        bool changed = false;
        f.parent.onMessage = [&, code = code, change = change, answer = answer](UINT message, WPARAM wParam,
                                                                                LPARAM lParam) -> Answer {
            const bool arrived = (message == WM_COMMAND && HIWORD(wParam) == code) ||
                                 (message == WM_NOTIFY && As<NMHDR*>(lParam)->code == code);
            // The exchange is reached only by the awaited notification, so the change is made once
            // even if it raises the same notification again.
            if (!arrived || std::exchange(changed, true))
                return std::nullopt;
            change(f.list);
            return answer;
        };
        // A change that ends the edit as it opens leaves nothing open.
        if (opening == kByKey) {
            f.Open(1, 1);
        } else {
            // Open would select the item before pressing F2, and LVN_ITEMCHANGED would then come
            // before the edit was asked for.
            SetFocus(f.child);
            Send(f.list, QLVM_EDITCELL, 1, 1);
            PumpMessages();
        }
        if (!code) {
            changed = true;
            change(f.list);
        }
        // This runs even where the change has already ended the edit, and the typed text must then
        // reach no cell.
        f.Replace("99");
        if (key)
            PressKey(key);
        PressKey(VK_TAB);
        PumpMessages();
        CHECK(changed);
        CHECK_FALSE(f.EditCell());
        // An inserted column stands empty before the count.
        const int inserted = count == kKept;
        // One list of texts per column, with room for the three original columns and an inserted
        // one.
        Texts wanted[4];
        for (const int row : rows) {
            wanted[0].push_back(names[row]);
            if (inserted)
                wanted[1].push_back("");
            // With an inserted column, the counts are expected at 2 and the prices at 3. With the
            // count deleted, the prices move up to 1 and column 2, which no longer exists, reads
            // as empty.
            wanted[1 + inserted].push_back(count == kGone ? prices[row] : counts[row]);
            wanted[2 + inserted].push_back(count == kGone ? "" : prices[row]);
        }
        for (int column = 0; column < 3 + inserted; ++column)
            CHECK(f.Column(column) == wanted[column]);
        // An edit that was stopped before it began reports neither a beginning nor an end; one
        // that began reports exactly one of each.
        CHECK(f.parent.Count(QLBN_BEGINEDITCELL) <= 1);
        CHECK(f.parent.Count(QLBN_ENDEDITCELL) == f.parent.Count(QLBN_BEGINEDITCELL));
    }
}

TEST_CASE_FIXTURE(EditFixture, "an edit of a long first cell that changes nothing keeps the whole text")
{
    const std::string longText(100000, 'w');
    LVITEMA set{.iSubItem = 0, .pszText = const_cast<LPSTR>(longText.c_str())};
    REQUIRE(Send(list, LVM_SETITEMTEXTA, 1, &set));
    REQUIRE(Open(1, 0));
    // The edit must hold all 100000 characters, because a text cut on opening could be stored back
    // in its cut form when Tab closes the edit.
    CHECK(GetWindowTextLengthA(EditCell()) == 100000);
    PressKey(VK_TAB);
    PumpMessages();
    // The buffer is twice as long as the text, so a shorter answer cannot be blamed on the buffer.
    std::string read(200000, 0);
    LVITEMA get{.iSubItem = 0, .pszText = read.data(), .cchTextMax = 200000};
    CHECK(Send(list, LVM_GETITEMTEXTA, 1, &get) == 100000);
}

TEST_CASE_FIXTURE(EditFixture, "what Escape cancels is not stored, whatever the parent changes meanwhile")
{
    // With this flag an edit that the parent's change brings to an end would normally be stored.
    // The cancellation has to win over it.
    SetFlags(QLVF_COMMITONCLOSE, QLVF_COMMITONCLOSE);
    const std::function<void()> changes[] = {
        [&] { Send(list, LVM_DELETEITEM, 2); },
        [&] { Send(list, LVM_SORTITEMS, 0, KeepOrder); },
        [&] {
            LVITEMA set{.iSubItem = 0, .pszText = const_cast<LPSTR>("plum")};
            Send(list, LVM_SETITEMTEXTA, 0, &set);
        },
    };
    for (const auto& change : changes) {
        parent.OnCommand(QLBN_CANCELEDITCELL, change);
        REQUIRE(Open(1, 1));
        Replace("99");
        PressKey(VK_ESCAPE);
        PumpMessages();
        CHECK_FALSE(EditCell());
        // Apple is at index 1 in each round: the deleted row lies behind it, the sort keeps the
        // order and the last change touches only pear.
        CHECK(Text(1, 1) == "7");
        CHECK(parent.Count(QCCNM_CELLCHANGED) == 0);
        CHECK(parent.Count(QLBN_ENDEDITCELL) == 1);
    }
}

// The edit cell is painting while the parent chooses its colours, and the system's edit control does not survive its
// end there: the edit stays open, and a change that would move its row is refused.
TEST_CASE_FIXTURE(EditFixture, "the edit cell stays whole when the parent changes the list while it is coloured")
{
    const struct {
        const char* name;
        std::function<LRESULT()> change;
        // The sort answers FALSE because it could move the row under the edit. Setting a text in
        // another row moves nothing and is carried out.
        LRESULT answer;
        std::string fig;
    } changes[] = {
        {"sort", [&] { return Send(list, LVM_SORTITEMS, 0, KeepOrder); }, FALSE, "fig"},
        {"set a text",
         [&] {
             LVITEMA set{.iSubItem = 0, .pszText = const_cast<LPSTR>("plum")};
             return Send(list, LVM_SETITEMTEXTA, 2, &set);
         },
         TRUE, "plum"},
    };
    for (const auto& [name, change, answer, fig] : changes) {
        CAPTURE(name);
        std::optional<LRESULT> answered;
        parent.onMessage = [&](UINT message, WPARAM, LPARAM) -> Answer {
            if (message == WM_CTLCOLOREDIT && !answered)
                answered = change();
            return std::nullopt;
        };
        REQUIRE(Open(1, 1));
        // Opening may already have painted the edit. This paints it at once in any case, so the
        // colours have been asked for before the answer is checked.
        RedrawWindow(EditCell(), nullptr, nullptr, RDW_INVALIDATE | RDW_UPDATENOW);
        PumpMessages();
        parent.onMessage = nullptr;
        REQUIRE(answered);
        CHECK(*answered == answer);
        CHECK(Text(2, 0) == fig);
        // Both the refused and the accepted change must leave the edit open, and Escape can then
        // end it normally.
        REQUIRE(EditCell());
        PressKey(VK_ESCAPE);
        PumpMessages();
        CHECK_FALSE(EditCell());
        CHECK(parent.Count(QLBN_ENDEDITCELL) == 1);
    }
}

TEST_CASE_FIXTURE(EditFixture, "an edit moved by Return opens on the next row, wherever the parent's change has put it")
{
    SetFlags(QLVF_HANDLERETURN | QLVF_MOVEONRETURN | QLVF_COMMITONCLOSE,
             QLVF_HANDLERETURN | QLVF_MOVE(QCCMOVE_DOWN) | QLVF_COMMITONCLOSE);
    bool changed = false;
    // Pear is deleted while apple's 5 is being stored, which moves apple to 0 and fig to 1. The
    // edit was to go on to fig, so it must open at 1 and show 30, although fig stood at 2 when
    // Return was pressed.
    parent.OnNotify<QCNotify>(QCCNM_CELLCHANGED, [&](QCNotify&) {
        if (!std::exchange(changed, true))
            Send(list, LVM_DELETEITEM, 0);
        return 0;
    });
    REQUIRE(Open(1, 1));
    Replace("5");
    PressKey(VK_RETURN);
    PumpMessages();
    CHECK(changed);
    REQUIRE(EditCell());
    CHECK(Axis(true) == 1);
    CHECK(TextOf(EditCell()) == "30");
    CHECK(Column(0) == std::vector<std::string>{"apple", "fig"});
    CHECK(Column(1) == std::vector<std::string>{"5", "30"});
}

TEST_CASE_FIXTURE(EditFixture, "a change of the list as Return is handled ends the edit, which moves nowhere")
{
    SetFlags(QLVF_HANDLERETURN | QLVF_MOVEONRETURN | QLVF_COMMITONCLOSE,
             QLVF_HANDLERETURN | QLVF_MOVE(QCCMOVE_DOWN) | QLVF_COMMITONCLOSE);
    // With a fourth row, index 2 is still in use after the deletion. An edit that went on to its
    // old target would find kiwi there and open, which the check for no edit would catch.
    AddRow({TextCell("kiwi"), LongCell(1)});
    parent.OnCommand(QLBN_SETEDITCELL, [&] { Send(list, LVM_DELETEITEM, 0); });
    REQUIRE(Open(1, 1));
    Replace("5");
    PressKey(VK_RETURN);
    PumpMessages();
    CHECK_FALSE(EditCell());
    CHECK(Column(0) == std::vector<std::string>{"apple", "fig", "kiwi"});
    // The 5 is stored even though the edit does not move on, because the deletion closes it and
    // QLVF_COMMITONCLOSE is set.
    CHECK(Column(1) == std::vector<std::string>{"5", "30", "1"});
    CHECK(parent.Count(QLBN_ENDEDITCELL) == 1);
}

TEST_CASE_FIXTURE(EditFixture, "the edit cell has its cell's colours, unless the error look has a colour of its own")
{
    constexpr COLORREF kRed = RGB(255, 0, 0), kGreen = RGB(0, 255, 0), kBlue = RGB(0, 0, 255);
    CellItemA colours{.mask = QCCIF_BKCLR | QCCIF_TEXTCLR, .nItem = 1, .nSubItem = 1, .clrText = kBlue, .clrBk = kRed};
    REQUIRE(Send(list, QLVM_SETITEMA, 0, &colours));
    Send(list, QCCM_SETFOCUSSTYLE, QCCFS_ERROR);
    const COLORREF plainText = GetSysColor(COLOR_WINDOWTEXT);
    // The error look replaces the pair of colours as a whole: the focus colour behind, the
    // system's window text colour in front. If the focus colour is CLR_INVALID there is nothing to
    // replace them with, so the cell's red and blue stay.
    const struct {
        std::string name;
        bool errorFocus;
        COLORREF focus;
        int item;
        COLORREF background;
        COLORREF text;
    } cases[] = {
        {"a coloured cell", false, kGreen, 1, kRed, kBlue},
        {"a coloured cell with the error look", true, kGreen, 1, kGreen, plainText},
        {"a coloured cell with the error look but no focus colour", true, CLR_INVALID, 1, kRed, kBlue},
        {"a plain cell with the error look", true, kGreen, 0, kGreen, plainText},
    };
    for (const auto& [name, errorFocus, focus, item, background, text] : cases) {
        CAPTURE(name);
        Send(list, QCCM_SETFOCUSCLR, 0, focus);
        if (errorFocus)
            REQUIRE(Send(list, QCCM_ERRORFOCUS) == 0);
        const HWND edit = Open(item, 1);
        REQUIRE(edit);
        const WindowDc dc{edit};
        // Sent to the list just as an edit control asks its parent for colours. The list sets them
        // on the device context and answers with a brush, which must not be null.
        CHECK(Send(list, WM_CTLCOLOREDIT, static_cast<HDC>(dc), edit) != 0);
        CHECK(GetBkColor(dc) == background);
        CHECK(GetTextColor(dc) == text);
        PressKey(VK_ESCAPE);
        PumpMessages();
        // The edit must be gone before the next round, which changes the focus colour and opens an
        // edit of its own.
        REQUIRE_FALSE(EditCell());
    }
}

TEST_CASE_FIXTURE(EditFixture, "the edit cell checks what is typed by its cell's type, and wants every key")
{
    REQUIRE(AddColumn("Date", 90) == 3);
    REQUIRE(AddColumn("Stock", 60) == 4);
    ColumnItemA typed{.mask = QCCCF_DATATYPE, .nDataType = QCCDT_LONG};
    REQUIRE(Send(list, QLVM_SETCOLUMNA, 4, &typed));
    CellItemA date = TimeCell(2020, 6, 15);
    date.nItem = 0;
    date.nSubItem = 3;
    REQUIRE(Send(list, QLVM_SETITEMA, 0, &date));
    // A row added after the columns has no cell in them yet: it is edited as what its column holds.
    const int shorter = AddRow({TextCell("kiwi")});
    // In row 0 each cell's own type decides the mode. Kiwi has no cells beyond its label, so
    // column 4 gives it a long, while column 3 was given no type and leaves it a string.
    const struct {
        int item;
        int column;
        UINT mode;
    } cases[] = {{0, 0, QCCIT_STRING}, {0, 1, QCCIT_LONG},       {0, 2, QCCIT_DOUBLE},
                 {0, 3, QCCIT_DATE},   {shorter, 4, QCCIT_LONG}, {shorter, 3, QCCIT_STRING}};
    for (const auto& [item, column, mode] : cases) {
        CAPTURE(column);
        const HWND edit = Open(item, column);
        REQUIRE(edit);
        CHECK(Send(edit, QECM_GETMODE) == mode);
        // Without this answer, a dialog that holds the list would take Tab, Return and Escape for
        // itself before the edit saw them.
        CHECK((Send(edit, WM_GETDLGCODE) & DLGC_WANTALLKEYS) != 0);
        PressKey(VK_ESCAPE);
        PumpMessages();
        REQUIRE_FALSE(EditCell());
    }
}
