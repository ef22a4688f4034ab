/*
 * Drives the list view by window messages and compares its answers with the texts, rows and
 * notifications that follow. Each test builds its own fixture, so no rows pass from one test to
 * the next. Messages go to the outer window as a caller's would, or straight to the child, or
 * arrive as WM_NOTIFY with the child named as sender, which is the path by which the child asks
 * for texts. The parent records the notifications it gets, and a test clears that record before a
 * step whose codes it compares.
 */
#include "fixture.h"

#include <tests/support/debug_output.h>

TEST_CASE("typed cells show their values as text")
{
    ListFixture f;
    f.FillThree();
    REQUIRE(f.Count() == 3);
    CHECK(f.Column(0) == std::vector<std::string>{"pear", "apple", "fig"});
    CHECK(f.Column(1) == std::vector<std::string>{"12", "7", "30"});
    // The default is two decimal places. 1.125 is exact in binary and so a true tie, which must
    // round up to 1.13 and not to the even 1.12.
    CHECK(f.Column(2) == std::vector<std::string>{"0.50", "2.25", "1.13"});
    CHECK(f.Shown(1, 1) == "7");

    // The second argument packs two numbers: the low word is the count of decimal places, the high
    // word the least width. MAKELONG(3, 6) turns 3.14159 into "3.142" and pads it to six
    // characters; 0x20002 asks for two places and a width that "3.14" already exceeds.
    const struct {
        CellItemA cell;
        LPCSTR text;
    } rows[] = {{DoubleCell(3.14159, 0x20002), "3.14"},
                {DoubleCell(3.14159, MAKELONG(3, 6)), " 3.142"},
                {LongCell(-42), "-42"},
                {TextCell(""), ""}};
    for (const auto& [cell, text] : rows) {
        const int item = f.AddRow({cell});
        CHECK(f.Shown(item, 0) == text);
    }

    CellItemA size = LongCell(4096);
    // The size type is a flag on top of the long type, so the value stays in lVal and only its
    // text changes.
    size.type |= QCCIT_FILESIZE;
    const int item = f.AddRow({size});
    CHECK(f.Shown(item, 0) != "4096");
    CHECK(f.Shown(item, 0).find("KB") != std::string::npos);

    // A text that fills the child's buffer is cut and terminated within it.
    for (const CellItemA& cell : {LongCell(12345), DoubleCell(1234.5), TimeCell(2024, 5, 6), size}) {
        const int row = f.AddRow({cell});
        // The buffer is filled and ends in a terminator of its own, so reading it stops even if
        // the control writes none; the length check then sees 7 characters and fails.
        char buffer[8] = "xxxxxxx";
        // Stands in for the child asking for a text. Only 4 of the 8 characters are offered,
        // terminator included, so 12345 must come out as "123" and index 4 must keep its 'x'.
        NMLVDISPINFOA request{.hdr = {f.child, 0, LVN_GETDISPINFOA},
                              .item = {.mask = LVIF_TEXT, .iItem = row, .pszText = buffer, .cchTextMax = 4}};
        Send(f.list, WM_NOTIFY, 0, &request);
        const std::string cut = buffer;
        CHECK(cut.size() <= 3);
        CHECK(f.Shown(row, 0).starts_with(cut));
        CHECK(buffer[4] == 'x');
    }

    CellItemA read{.mask = QCCIF_TYPE, .nItem = 0, .nSubItem = 1};
    REQUIRE(Send(f.list, QLVM_GETITEMA, 0, &read));
    CHECK(read.type == QCCIT_LONG);
    CHECK(read.lVal == 12);
}

TEST_CASE("rows of typed cells show in every view")
{
    ListFixture f;
    f.FillThree();
    const struct {
        DWORD view;
        bool extended;
    } views[] = {{LVS_ICON, false}, {LVS_SMALLICON, false}, {LVS_LIST, false}, {LVS_REPORT, false}, {LVS_REPORT, true}};
    for (const auto& [view, extended] : views) {
        CAPTURE(view);
        CAPTURE(extended);
        f.SetFlags(QLVF_EXTENDEDREPORT, extended ? QLVF_EXTENDEDREPORT : 0);
        // The view is a number in the low style bits, not a set of flags, so the old one is
        // cleared first: LVS_REPORT (1) combined with LVS_SMALLICON (2) would read as LVS_LIST
        // (3). The style is set on the outer window, and the child has to follow.
        SetWindowLongA(f.list, GWL_STYLE, (GetWindowLongA(f.list, GWL_STYLE) & ~LVS_TYPEMASK) | view);
        CHECK((GetWindowLongA(f.child, GWL_STYLE) & LVS_TYPEMASK) == view);
        // The child is owner drawn exactly while the extended report flag is set, so clearing the
        // flag must take the style away again.
        CHECK(((GetWindowLongA(f.child, GWL_STYLE) & LVS_OWNERDRAWFIXED) != 0) == extended);
        const Picture picture = CaptureClient(f.child);
        for (int item = 0; item < 3; ++item) {
            // On input the left field says which rectangle is wanted, and the answer overwrites
            // it, so a fresh block is needed for each item.
            RECT label{.left = LVIR_LABEL};
            REQUIRE(Send(f.child, LVM_GETITEMRECT, item, &label));
            CHECK(picture.Count(GetSysColor(COLOR_WINDOWTEXT), label) > 0);
        }
        if (view == LVS_REPORT) {
            // Every column of the first row has ink: the numbers are drawn too.
            int left = 0;
            for (int column = 0; column < 3; ++column) {
                const int width = Send(f.list, LVM_GETCOLUMNWIDTH, column);
                RECT row{.left = LVIR_BOUNDS};
                Send(f.child, LVM_GETITEMRECT, 0, &row);
                // The left edge is the sum of the widths before it. With widths of 120, 80 and 80
                // the second cell is searched from 122 to 200.
                const RECT cell{left + 2, row.top, left + width, row.bottom};
                CHECK(picture.Count(GetSysColor(COLOR_WINDOWTEXT), cell) > 0);
                left += width;
            }
        }
    }
}

TEST_CASE("a sort style puts each new row in its place")
{
    for (const DWORD sort : {DWORD{LVS_SORTASCENDING}, DWORD{LVS_SORTDESCENDING}}) {
        ListFixture f{LVS_REPORT | sort};
        f.AddColumn("Name");
        // The sort style stays on the outer window. A child that had it too would choose places
        // for the rows by itself.
        CHECK(!(GetWindowLongA(f.child, GWL_STYLE) & (LVS_SORTASCENDING | LVS_SORTDESCENDING)));
        // Every row asks for index 0. Without sorting, the list would end as d, c, a, b, which
        // matches neither expected order.
        for (LPCSTR text : {"b", "a", "c"})
            f.AddRow({TextCell(text)}, 0);
        // The last row comes in by the system's own message, which must sort as the control's
        // message does.
        LVITEMA system{.mask = LVIF_TEXT, .iItem = 0, .pszText = const_cast<LPSTR>("d")};
        Send(f.list, LVM_INSERTITEMA, 0, &system);
        const auto expected = sort == LVS_SORTASCENDING ? std::vector<std::string>{"a", "b", "c", "d"}
                                                        : std::vector<std::string>{"d", "c", "b", "a"};
        CHECK(f.Column(0) == expected);
    }
}

TEST_CASE("texts are ordered by their character codes, with or without their case")
{
    const struct {
        bool ignoreCase;
        // By code, B (0x42) precedes a (0x61), and the accented letter (0xE9) follows both.
        // Without case only a and B change places.
        std::vector<std::string> order;
    } cases[] = {{false, {"B", "a", "\xE9t\xE9"}}, {true, {"a", "B", "\xE9t\xE9"}}};
    for (const auto& [ignoreCase, order] : cases) {
        CAPTURE(ignoreCase);
        ListFixture f{LVS_REPORT | LVS_SORTASCENDING};
        f.AddColumn("Name");
        // The setting must precede the rows, because a row is given its place at the moment it is
        // inserted.
        Send(f.list, QLVM_SETIGNORECASE, ignoreCase);
        for (LPCSTR text : {"\xE9t\xE9", "a", "B"})
            f.AddRow({TextCell(text)});
        CHECK(f.Column(0) == order);
    }
}

TEST_CASE("a size is ordered by the text of its number, not by the text shown")
{
    ListFixture f{LVS_REPORT | LVS_SORTASCENDING};
    f.AddColumn("Size");
    // The larger size goes in first, so the order has to come from sorting. As digits, "10"
    // precedes "1500" at the second character, '0' against '5'.
    for (const LONG size : {1500, 10}) {
        CellItemA cell = LongCell(size);
        cell.type |= QCCIT_FILESIZE;
        // The item data repeats the size, so a row can be recognised without reading its formatted
        // text.
        cell.mask |= QCCIF_PARAM;
        cell.lParam = size;
        f.AddRow({cell});
    }
    // The texts shown, of so many bytes, would put 1500 first.
    CHECK(Send(f.list, QLVM_GETITEMDATA, 0) == 10);
    CHECK(Send(f.list, QLVM_GETITEMDATA, 1) == 1500);
}

TEST_CASE("the caller's item data comes back, never the row")
{
    ListFixture f;
    f.AddColumn("Name");
    LVITEMA item{.mask = LVIF_TEXT | LVIF_PARAM, .iItem = 0, .pszText = const_cast<LPSTR>("x"), .lParam = 7};
    REQUIRE(Send(f.list, LVM_INSERTITEMA, 0, &item) == 0);
    f.AddRow({TextCell("y")});

    LVITEMA read{.mask = LVIF_PARAM, .iItem = 0};
    REQUIRE(Send(f.list, LVM_GETITEMA, 0, &read));
    CHECK(read.lParam == 7);
    read.iItem = 1;
    REQUIRE(Send(f.list, LVM_GETITEMA, 0, &read));
    CHECK(read.lParam == 0);
    // A row that was given no data reads as 0 through the system's message but as -1 through the
    // control's own, which is also the answer for a row that does not exist.
    CHECK(Send(f.list, QLVM_GETITEMDATA, 1) == -1);
    CHECK(Send(f.list, QLVM_SETITEMDATA, 1, 9) == 1);
    CHECK(Send(f.list, QLVM_GETITEMDATA, 1) == 9);

    LVFINDINFOA find{.flags = LVFI_PARAM, .lParam = 9};
    CHECK(Send(f.list, LVM_FINDITEMA, -1, &find) == 1);
    // The rows now hold 7 and 9, so a search for 0 must find nothing.
    find.lParam = read.lParam = 0;
    CHECK(Send(f.list, LVM_FINDITEMA, -1, &find) == -1);
    // Row 0 has the right text but the wrong data, so both conditions must hold for a match. The
    // search starts after row 0, and wrapping brings it back there.
    LVFINDINFOA both{.flags = LVFI_PARAM | LVFI_STRING | LVFI_WRAP, .psz = "x", .lParam = 5};
    CHECK(Send(f.list, LVM_FINDITEMA, 0, &both) == -1);

    // No item lies after the last index, however large the start.
    for (const UINT flags : {0u, UINT{LVFI_PARAM}}) {
        CAPTURE(flags);
        LVFINDINFOA after{.flags = flags, .lParam = 9};
        // The time limit catches a search that counts through indices instead of stopping at the
        // end. The unsigned difference stays right when the tick count wraps.
        const DWORD began = GetTickCount();
        CHECK(Send(f.list, LVM_FINDITEMA, INT_MAX, &after) == -1);
        CHECK(GetTickCount() - began < 500);
        // Without a condition the answer is simply the index after the start, whether or not such
        // an item exists: INT_MAX - 1 gives INT_MAX. With a condition there must be a real item.
        CHECK(Send(f.list, LVM_FINDITEMA, INT_MAX - 1, &after) == (flags ? -1 : INT_MAX));
    }

    // Once a row has gone, its place is the next row's. The parent hears first, while the row can still be read.
    f.parent.OnNotify<NMLISTVIEW>(QLVN_DELETINGITEM, [&](NMLISTVIEW& block) {
        CHECK(block.iItem == 0);
        CHECK(block.iSubItem == -1);
        CHECK(Send(f.list, QLVM_GETITEMDATA, 0) == 7);
        return 0;
    });
    f.parent.Clear();
    REQUIRE(Send(f.list, LVM_DELETEITEM, 0));
    const Codes codes = f.parent.Notifies();
    // The two codes before the end are read next, so there must be at least two.
    REQUIRE(codes.size() >= 2);
    CHECK(Codes(codes.end() - 2, codes.end()) == Codes{QLVN_DELETINGITEM, LVN_DELETEITEM});
    CHECK(Send(f.list, QLVM_GETITEMDATA, 0) == 9);
    CHECK(f.Text(0, 0) == "y");
    // TRUE tells a list view not to report each item of a full deletion separately.
    f.parent.OnNotify<NMLISTVIEW>(LVN_DELETEALLITEMS, [](NMLISTVIEW&) { return TRUE; });
    REQUIRE(Send(f.list, LVM_DELETEALLITEMS));
    // The record was not cleared since the single deletion, so the 1 is that deletion's and the
    // full one has added none.
    CHECK(f.parent.Count(QLVN_DELETINGITEM) == 1);
    CHECK(Send(f.list, QLVM_GETITEMTYPE, 0, 0) == -1);
    CHECK(Send(f.list, QLVM_GETITEMDATA, 0) == -1);
}

// Inside its LVN_DELETEITEM the item has gone, as its data says, and the parent may change the list or end the control.
TEST_CASE("the parent hears of a deleted item once it has gone, and may change the list then")
{
    for (const bool destroy : {false, true}) {
        CAPTURE(destroy);
        ListFixture f;
        f.AddColumn("Name");
        for (const auto& [text, data] : {std::pair{"x", 7}, {"y", 8}}) {
            LVITEMA item{
                .mask = LVIF_TEXT | LVIF_PARAM, .iItem = 99, .pszText = const_cast<LPSTR>(text), .lParam = data};
            REQUIRE(Send(f.list, LVM_INSERTITEMA, 0, &item) >= 0);
        }
        int inserted = -1;
        bool heard = false;
        f.parent.OnNotify<NMLISTVIEW>(LVN_DELETEITEM, [&](NMLISTVIEW& block) {
            // Only the first call does the work. Destroying the list with rows still in it can
            // bring the handler in again, from inside its own call.
            if (std::exchange(heard, true))
                return 0;
            CHECK(block.iItem == 0);
            CHECK(block.lParam == 7);
            CHECK(f.Count() == 1);
            // The index already means the following row, so the data of the deleted item can be
            // had only from the block.
            CHECK(Send(f.list, QLVM_GETITEMDATA, 0) == 8);
            CellItemA cell = TextCell("z");
            // An index of -1 appends. One row is left at this point, so the new one gets index 1.
            cell.nItem = -1;
            inserted = Send(f.list, QLVM_INSERTITEMA, 0, &cell);
            if (destroy)
                DestroyWindow(f.list);
            return 0;
        });
        // The message must still return TRUE when the window was destroyed inside the handler, so
        // nothing after the notification may depend on the window.
        CHECK(Send(f.list, LVM_DELETEITEM, 0) == TRUE);
        CHECK(inserted == 1);
        if (destroy) {
            CHECK(!IsWindow(f.list));
            // No further message can go to a window that is gone.
            continue;
        }
        CHECK(f.Column(0) == std::vector<std::string>{"y", "z"});
        CHECK(f.parent.Count(QLVN_DELETINGITEM) == 1);
    }
}

TEST_CASE("an item without a row is reported as it goes, and the parent hears of it all the same")
{
    ListFixture f;
    f.AddColumn("Name");
    LVITEMA item{.mask = LVIF_TEXT, .iItem = 0, .pszText = const_cast<LPSTR>("stray")};
    {
        const ExpectAssertions expected{"pCtrl->pcellInserting", "pCtrl->bInserting"};
        // Sent to the child directly, the insert bypasses the outer window, which therefore has no
        // cell prepared for the row. The item is added nevertheless.
        REQUIRE(Send(f.child, LVM_INSERTITEMA, 0, &item) == 0);
    }
    f.parent.Clear();
    {
        // The deletion looks up the row through the child's item data and finds no valid cell.
        // That raises these assertions but must not stop the notifications or the deletion.
        const ExpectAssertions expected{"_CellItem_IsValid(pCell,((Bool)(0)))",
                                        "ListView_GetItemData(pCtrl->hwnds[1], pnmlv->iItem, (LPDWORD)&pCell)"};
        REQUIRE(Send(f.list, LVM_DELETEITEM, 0));
    }
    const Codes codes = f.parent.Notifies();
    REQUIRE(codes.size() >= 2);
    CHECK(Codes(codes.end() - 2, codes.end()) == Codes{QLVN_DELETINGITEM, LVN_DELETEITEM});
    CHECK(f.Count() == 0);
}

TEST_CASE("an insert without a cell for its row answers -1, tells the parent and adds nothing")
{
    ListFixture f;
    f.FillThree();
    LVITEMA item{.mask = LVIF_TEXT, .iItem = 99, .pszText = const_cast<LPSTR>("x")};
    CellItemA cell = TextCell("y");
    cell.nItem = 99;
    for (const auto& [message, block] :
         {std::pair<UINT, LPARAM>{LVM_INSERTITEMA, As<LPARAM>(&item)}, {QLVM_INSERTITEMA, As<LPARAM>(&cell)}}) {
        CAPTURE(message);
        f.parent.Clear();
        // Made anew for each message and after the record is cleared, so the failure falls within
        // this one insert.
        const FailingAllocation failure;
        CHECK(Send(f.list, message, 0, block) == -1);
        // Shows that the allocation really failed; otherwise the -1 could have another cause.
        CHECK(failure.Struck());
        CHECK(f.parent.Count(NM_OUTOFMEMORY) == 1);
        // The parent must not hear of an insert that was not completed.
        CHECK(f.parent.Count(LVN_INSERTITEM) == 0);
    }
    CHECK(f.Count() == 3);
}

TEST_CASE("an index or column out of range fails and changes nothing")
{
    ListFixture f;
    f.FillThree();
    const auto before = std::vector{f.Column(0), f.Column(1), f.Column(2)};

    CellItemA cell = LongCell(5);
    // Rows run from 0 to 2, so 3 is the first index out of range.
    cell.nItem = 3;
    LVITEMA item{.mask = LVIF_TEXT, .iItem = 5, .pszText = const_cast<LPSTR>("x")};
    RECT rect{};
    int edges[2] = {};
    ColumnItemA column{.mask = QCCCF_WIDTH};
    // The failure value belongs to the message: FALSE, 0, -1 or the number for no image. Some
    // requests name a row or column that exists but still cannot be served: row 0 has no place
    // above it, row 2 none below, and the positions of column 0 have no array to go to.
    const struct {
        UINT message;
        WPARAM wParam;
        LPARAM lParam;
        LRESULT failure;
    } requests[] = {
        {QLVM_SETITEMA, 0, As<LPARAM>(&cell), FALSE},
        {QLVM_GETITEMA, 0, As<LPARAM>(&cell), FALSE},
        {LVM_SETITEMA, 0, As<LPARAM>(&item), FALSE},
        {LVM_GETITEMA, 0, As<LPARAM>(&item), FALSE},
        {QLVM_GETITEMTYPE, 3, 0, -1},
        {QLVM_GETITEMTYPE, 0, 3, -1},
        {QLVM_GETITEMDATA, 9, 0, -1},
        {QLVM_SETITEMDATA, 9, 1, -1},
        {QLVM_GETITEMIMAGE, 9, 0, QCCIV_NO_IMAGE},
        {QCCM_SETTEXTCLR, 9, kRed, -1},
        {QCCM_GETTEXTBKCLR, 9, 0, -1},
        {QCCM_MOVEITEMUP, 0, 0, -1},
        {QCCM_MOVEITEMDOWN, 2, 0, -1},
        {QCCM_MOVEITEMDOWN, 7, 0, -1},
        {QLVM_SETACTIVECOLUMN, 3, 0, -1},
        {QLVM_SETCOLUMNSTATE, 3, MAKELONG(QCCCS_NOSORT, QCCCS_NOSORT), 0},
        {QLVM_GETCOLUMNSTATE, 3, QCCCS_NOSORT, 0},
        {QLVM_GETCOLUMNPOSITIONS, 3, As<LPARAM>(edges), 0},
        {QLVM_GETCOLUMNPOSITIONS, 0, 0, 0},
        {QLVM_SETCOLUMNA, 3, As<LPARAM>(&column), 0},
        {QLVM_GETCOLUMNA, 3, As<LPARAM>(&column), 0},
        {LVM_DELETECOLUMN, 3, 0, 0},
        {QLVM_EDITCELL, 7, 0, 0},
        {QCCM_GETITEMRECT, 7, As<LPARAM>(&rect), 0},
    };
    // All requests run against one list, and the comparison with the snapshot afterwards covers
    // them together.
    for (const auto& request : requests) {
        CAPTURE(request.message);
        CHECK(Send(f.list, request.message, request.wParam, request.lParam) == request.failure);
    }
    CHECK(Send(f.list, QLVM_GETCOLUMNCOUNT) == 3);
    CHECK(f.Count() == 3);
    CHECK(std::vector{f.Column(0), f.Column(1), f.Column(2)} == before);
    CHECK(Send(f.list, QLVM_GETACTIVECOLUMN) == 0);
}

// The system's list view with one column and one row, "pear", to judge the control by.
struct SystemList {
    // It lies below the tested control, which ends at 260, and has an id of its own so that the
    // two can be told apart.
    explicit SystemList(const ParentWindow& parent)
        : window{parent.Add(WC_LISTVIEWA, LVS_REPORT, "", {10, 270, 410, 400}, ParentWindow::kControlId + 1)}
    {
        LVCOLUMNA column{.mask = LVCF_WIDTH, .cx = 50};
        Send(window, LVM_INSERTCOLUMNA, 0, &column);
        LVITEMA item{.mask = LVIF_TEXT, .pszText = const_cast<LPSTR>("pear")};
        Send(window, LVM_INSERTITEMA, 0, &item);
    }

    HWND window;
};

TEST_CASE("a message without its block is refused as the system's list view refuses it, and changes nothing")
{
    ListFixture f;
    f.FillThree();
    // Both lists have a row 0 with the text "pear", so a refusal there is due to the missing block
    // and not to the index.
    const SystemList system{f.parent};
    const auto before = std::vector{f.Column(0), f.Column(1), f.Column(2)};

    // Where the system's list view faults instead, the control gives the answer for no item, or failure.
    const struct {
        UINT message;
        WPARAM wParam;
        LRESULT refused;
        bool systemAnswers;
    } requests[] = {
        {LVM_INSERTITEMA, 0, -1, true},
        {LVM_SETITEMA, 0, FALSE, true},
        {LVM_GETITEMA, 0, FALSE, true},
        {LVM_SETITEMTEXTA, 0, FALSE, true},
        {LVM_GETITEMTEXTA, 0, 0, true},
        {LVM_INSERTCOLUMNA, 1, -1, true},
        {LVM_SETCOLUMNA, 0, FALSE, true},
        {LVM_GETCOLUMNA, 0, FALSE, true},
        {LVM_GETITEMRECT, 0, FALSE, true},
        {LVM_GETSUBITEMRECT, 0, FALSE, true},
        {LVM_FINDITEMA, As<WPARAM>(-1), -1, false},
        {LVM_HITTEST, 0, -1, false},
        {LVM_SUBITEMHITTEST, 0, -1, false},
        {LVM_GETCOLUMNORDERARRAY, 3, FALSE, false},
        {LVM_SETCOLUMNORDERARRAY, 3, FALSE, false},
        {QLVM_INSERTITEMA, 0, -1, false},
        {QLVM_SETITEMA, 0, FALSE, false},
        {QLVM_GETITEMA, 0, FALSE, false},
        {QLVM_INSERTCOLUMNA, 1, -1, false},
        {QLVM_INSERTCOLUMNW, 1, -1, false},
        {QLVM_SETCOLUMNA, 0, FALSE, false},
        {QLVM_GETCOLUMNA, 0, FALSE, false},
        {QLVM_GETCOLUMNW, 0, FALSE, false},
        {QLVM_FINDITEM, 0, -1, false},
        {QLVM_SETDIRATTRIBCLRS, 0, FALSE, false},
        {QLVM_GETDIRATTRIBCLRS, 0, FALSE, false},
        {QCCM_GETITEMRECT, 0, FALSE, false},
    };
    for (const auto& [message, wParam, refused, systemAnswers] : requests) {
        CAPTURE(message);
        // The zero is the missing block. The wParam values would be valid with one, such as 3 for
        // the order of three columns.
        CHECK(Send(f.list, message, wParam, 0) == refused);
        if (systemAnswers)
            CHECK(Send(system.window, message, wParam, 0) == refused);
    }
    CHECK(f.Count() == 3);
    CHECK(Send(f.list, QLVM_GETCOLUMNCOUNT) == 3);
    CHECK(std::vector{f.Column(0), f.Column(1), f.Column(2)} == before);
}

TEST_CASE("a cell's text is read into no more than the room that the caller gives")
{
    ListFixture f;
    f.FillThree();
    // Each buffer ends where the memory does, and holds no terminator; one without room is neither read nor written.
    const struct {
        int room;
        LRESULT length;
        std::string_view text;
    } reads[] = {{0, 0, "zzzz"}, {1, 0, ""}, {3, 2, "pe"}, {5, 4, "pear"}};
    for (const auto& [room, length, text] : reads) {
        CAPTURE(room);
        // With no room the block still has 4 bytes, so that an unwanted write would show in them.
        const size_t size = std::max<size_t>(room, text.size());
        const GuardedBlock block{size};
        std::fill_n(block.Data<char>(), size, 'z');
        LVITEMA request{.pszText = block.Data<char>(), .cchTextMax = room};
        CHECK(Send(f.list, LVM_GETITEMTEXTA, 0, &request) == length);
        // The terminator is part of the comparison: a room of 3 must give 'p', 'e' and a zero.
        // With no room, the 4 filler characters must be untouched.
        CHECK(std::string_view{block.Data<char>(), std::min(size, text.size() + 1)} ==
              (room ? std::string{text} + '\0' : std::string{text}));
    }
}

// The child keeps a typed cell's text as a callback text, which the system's list view writes past a buffer of one
// character.
TEST_CASE("a typed cell's text and a callback text fit a buffer of one character")
{
    ListFixture f;
    f.FillThree();
    f.AddColumn("Date");
    f.AddColumn("Drawn");
    // Replaces the text of row 0, so the five columns cover a callback text, two numbers, a date
    // and an owner-drawn cell.
    CellItemA callback = TextCell(LPSTR_TEXTCALLBACKA);
    CellItemA date = TimeCell(2024, 5, 6);
    date.nSubItem = 3;
    CellItemA drawn{.mask = QCCIF_TYPE, .nSubItem = 4, .type = QCCIT_OWNERDRAW};
    for (CellItemA* cell : {&callback, &date, &drawn})
        REQUIRE(Send(f.list, QLVM_SETITEMA, 0, cell));
    // The handler points the block at its own text instead of writing to the buffer given, so the
    // copy into the caller's single character, and its limit, are the control's part.
    f.parent.OnNotify<NMLVDISPINFOA>(LVN_GETDISPINFOA, [](NMLVDISPINFOA& block) {
        if (block.item.mask & LVIF_TEXT)
            block.item.pszText = const_cast<LPSTR>("pear");
        return 0;
    });
    for (const int column : {0, 1, 2, 3, 4}) {
        CAPTURE(column);
        const GuardedBlock block{1};
        block.Data<char>()[0] = 'z';
        LVITEMA request{.iSubItem = column, .pszText = block.Data<char>(), .cchTextMax = 1};
        CHECK(Send(f.list, LVM_GETITEMTEXTA, 0, &request) == 0);
        CHECK(block.Data<char>()[0] == 0);
    }
    // The control's own message reads the text of a string cell alone.
    const GuardedBlock block{1};
    block.Data<char>()[0] = 'z';
    CellItemA cell{.mask = QCCIF_TYPE | QCCIF_TEXT, .pszVal = block.Data<char>(), .cchTextMax = 1};
    CHECK(Send(f.list, QLVM_GETITEMA, 0, &cell));
    CHECK(cell.type == QCCIT_STRING);
    CHECK(block.Data<char>()[0] == 0);
    // The field is written back: 1 goes in as the room, and 0 comes out, since no character fits
    // beside the terminator.
    CHECK(cell.cchTextMax == 0);
}

TEST_CASE("a cell of a type that a list view does not hold is refused")
{
    ListFixture f;
    f.FillThree();
    const DebugOutput output;
    CellItemA cell{.mask = QCCIF_TYPE, .nItem = 0, .type = QCCIT_FILETIME};
    {
        const ExpectAssertions expected{"0"};
        CHECK(Send(f.list, QLVM_INSERTITEMA, 0, &cell) == -1);
    }
    CHECK(output.Contains("insertion failed due to an incorrect type 0020!"));
    CHECK(f.Count() == 3);
    {
        const ExpectAssertions expected{"0"};
        CHECK(Send(f.list, QLVM_SETITEMA, 0, &cell) == FALSE);
    }
    CHECK(output.Contains("setting failed due to an incorrect type 0020!"));
    CHECK(f.Count() == 3);
    // The refused type must leave the old cell as it was, so the check for the type has to come
    // before the old value is dropped.
    CHECK(f.Text(0, 0) == "pear");
}

TEST_CASE("the wide messages are refused with a trace line")
{
    ListFixture f;
    f.FillThree();
    for (const UINT message : {QLVM_SETCOLUMNW, LVM_GETITEMW, LVM_SETITEMW, LVM_INSERTITEMW, LVM_FINDITEMW,
                               LVM_GETSTRINGWIDTHW, LVM_GETCOLUMNW, LVM_SETCOLUMNW, LVM_INSERTCOLUMNW, LVM_GETITEMTEXTW,
                               LVM_SETITEMTEXTW, LVM_GETISEARCHSTRINGW, LVM_EDITLABELW}) {
        CAPTURE(message);
        // A new capture for each message, so that a line traced for an earlier one does not count.
        const DebugOutput output;
        // Inserts and searches answer 0 here too, where the narrow messages fail with -1, so the
        // answer alone does not show the refusal.
        CHECK(Send(f.list, message, 0, 0) == 0);
        CHECK(output.Contains("The ZoListView32 control does not currently support Unicode operation\n"));
    }
    CHECK(f.Count() == 3);
    CHECK(Send(f.list, QLVM_GETCOLUMNCOUNT) == 3);
}

TEST_CASE("a row moves with its texts, values and selection")
{
    ListFixture f;
    f.FillThree();
    LVITEMA selected{.state = LVIS_SELECTED | LVIS_FOCUSED, .stateMask = LVIS_SELECTED | LVIS_FOCUSED};
    Send(f.list, LVM_SETITEMSTATE, 1, &selected);

    CHECK(Send(f.list, QCCM_MOVEITEMDOWN, 1) == 2);
    CHECK(f.Column(0) == std::vector<std::string>{"pear", "fig", "apple"});
    CHECK(f.Column(1) == std::vector<std::string>{"12", "30", "7"});
    CHECK(Send(f.list, LVM_GETITEMSTATE, 2, LVIS_SELECTED | LVIS_FOCUSED) == (LVIS_SELECTED | LVIS_FOCUSED));
    CHECK(Send(f.list, LVM_GETITEMSTATE, 1, LVIS_SELECTED) == 0);

    // The answer is 2 although the row now stands at index 1, so it cannot be read as the new
    // index here.
    CHECK(Send(f.list, QCCM_MOVEITEMUP, 2) == 2);
    CHECK(f.Column(0) == std::vector<std::string>{"pear", "apple", "fig"});
    CHECK(Send(f.list, LVM_GETITEMSTATE, 1, LVIS_SELECTED) == LVIS_SELECTED);

    // Row 1 is still selected from before. With row 2 added, the deletion below takes two rows and
    // leaves "pear".
    Send(f.list, LVM_SETITEMSTATE, 2, &selected);
    CHECK(Send(f.list, QCCM_DELETEALLSELECTEDITEMS) == 2);
    CHECK(f.Column(0) == std::vector<std::string>{"pear"});
    CHECK(Send(f.list, QCCM_DELETEALLSELECTEDITEMS) == 0);

    // A selection without a focused item goes along too.
    f.AddRow({TextCell("kiwi")});
    // The mask names the focus but the state does not, which clears it and leaves a selected row
    // without focus.
    LVITEMA only{.state = LVIS_SELECTED, .stateMask = LVIS_SELECTED | LVIS_FOCUSED};
    Send(f.list, LVM_SETITEMSTATE, 0, &only);
    REQUIRE(Send(f.list, LVM_GETNEXTITEM, -1, LVNI_FOCUSED) == -1);
    CHECK(Send(f.list, QCCM_MOVEITEMDOWN, 0) == 1);
    CHECK(Send(f.list, LVM_GETITEMSTATE, 1, LVIS_SELECTED) == LVIS_SELECTED);
    CHECK(Send(f.list, LVM_GETITEMSTATE, 0, LVIS_SELECTED) == 0);
    Send(f.list, LVM_DELETEITEM, 0);

    // A long text goes along whole.
    const std::string longText = std::string(600, 'l') + "end";
    CellItemA cell = TextCell(longText.c_str());
    cell.nItem = 0;
    REQUIRE(Send(f.list, QLVM_SETITEMA, 0, &cell));
    f.AddRow({TextCell("plum")});
    CHECK(Send(f.list, QCCM_MOVEITEMDOWN, 0) == 1);
    char buffer[1024] = "";
    LVITEMA read{.pszText = buffer, .cchTextMax = sizeof buffer};
    CHECK(Send(f.list, LVM_GETITEMTEXTA, 1, &read) == static_cast<LRESULT>(longText.size()));
    CHECK(buffer == longText);
    CHECK(f.Text(0, 0) == "plum");
}

TEST_CASE("a filled and destroyed list leaves no block and no GDI object")
{
    // Takes in sorting, painting, deletion and column changes, so that what each of them allocates
    // has to be released when the fixture goes.
    const auto work = [] {
        ListFixture f;
        f.FillThree();
        f.SetFlags(QLVF_EXTENDEDREPORT | QLVF_HEADERSORT, QLVF_EXTENDEDREPORT | QLVF_HEADERSORT);
        // The month stays within 1 to 12 for any i: 49 gives 1 + 1, so February.
        for (int i = 0; i < 50; ++i)
            f.AddRow({TextCell("row"), LongCell(i), DoubleCell(i / 3.0), TimeCell(2020, 1 + i % 12, 1)});
        Send(f.list, LVM_SETITEMCOUNT, 100);
        Send(f.list, QLVM_AUTOSIZECOLUMNS, TRUE, 4);
        // Stands in for a click on the second column's header; the flag set above lets it sort.
        NMLISTVIEW click{.hdr = {f.child, 0, LVN_COLUMNCLICK}, .iSubItem = 1};
        Send(f.list, WM_NOTIFY, 0, &click);
        CaptureClient(f.child);
        Send(f.list, LVM_DELETEITEM, 3);
        ColumnItemA column{.mask = QCCCF_TITLE, .pszTitle = const_cast<LPSTR>("Extra")};
        Send(f.list, QLVM_INSERTCOLUMNA, 1, &column);
        // The new column was inserted at 1, so index 2 is now the former second column, "Count".
        Send(f.list, LVM_DELETECOLUMN, 2);
    };
    // The first run comes before the check, so that blocks made once and kept, such as those for
    // class registration, are not taken for leaks.
    work();
    const LeakCheck blocks;
    CheckNoGdiLeak(work);
}

TEST_CASE("the texts of typed cells go to a child of either character set")
{
    ListFixture f;
    f.FillThree();
    WCHAR wide[8] = L"?";
    // The room is counted in characters, not bytes, and the value 30 must arrive as wide text
    // although the cells were set by narrow messages.
    NMLVDISPINFOW request{.hdr = {f.child, 0, LVN_GETDISPINFOW},
                          .item = {.mask = LVIF_TEXT, .iItem = 2, .iSubItem = 1, .pszText = wide, .cchTextMax = 8}};
    CHECK(Send(f.list, WM_NOTIFY, 0, &request) == 1);
    CHECK(std::wstring{wide} == L"30");
    // Room for two characters and the terminator cuts "2.25" to "2.".
    char narrow[3] = "?";
    NMLVDISPINFOA cut{.hdr = {f.child, 0, LVN_GETDISPINFOA},
                      .item = {.mask = LVIF_TEXT, .iItem = 1, .iSubItem = 2, .pszText = narrow, .cchTextMax = 3}};
    CHECK(Send(f.list, WM_NOTIFY, 0, &cut) == 1);
    CHECK(std::string{narrow} == "2.");
}
