/*
 * Exercises the columns of the list control: inserting and deleting them, running out of memory
 * halfway, their stored properties, the active column and scrolling to a cell. Every case builds a
 * ListFixture of its own and drives the list by window messages. Results are read back from the
 * list, and where a setting must reach further, from the child report view and its header. Cells
 * carry a type beside their text, so the first case compares both after columns have shifted.
 */
#include "fixture.h"

using Texts = std::vector<std::string>;

TEST_CASE("inserting and deleting columns keeps each row's cells with their texts")
{
    ListFixture f;
    f.FillThree();

    // Going in at index 1, the column pushes the counts from 1 to 2 and the prices from 2 to 3.
    REQUIRE(f.AddColumn("Note", 60, 1) == 1);
    CHECK(Send(f.list, QLVM_GETCOLUMNCOUNT) == 4);
    CHECK(f.Column(0) == Texts{"pear", "apple", "fig"});
    CHECK(f.Column(1) == Texts{"", "", ""});
    CHECK(f.Column(2) == Texts{"12", "7", "30"});
    CHECK(f.Column(3) == Texts{"0.50", "2.25", "1.13"});
    CHECK(Send(f.list, QLVM_GETITEMTYPE, 0, 1) == QCCIT_STRING);
    CHECK(Send(f.list, QLVM_GETITEMTYPE, 0, 2) == QCCIT_LONG);

    // Only fig gets a text here, so the deletion below has to keep one filled cell and two empty
    // ones in their rows.
    CellItemA note = TextCell("ripe");
    note.nItem = 2;
    note.nSubItem = 1;
    REQUIRE(Send(f.list, QLVM_SETITEMA, 0, &note));
    REQUIRE(f.AddColumn("Last", 60) == 4);
    CHECK(f.Column(4) == Texts{"", "", ""});

    // This removes the counts: five columns become four and the prices move from 3 to 2.
    REQUIRE(Send(f.list, LVM_DELETECOLUMN, 2));
    CHECK(Send(f.list, QLVM_GETCOLUMNCOUNT) == 4);
    CHECK(f.Column(1) == Texts{"", "", "ripe"});
    CHECK(f.Column(2) == Texts{"0.50", "2.25", "1.13"});
    CHECK(Send(f.list, QLVM_GETITEMTYPE, 1, 2) == QCCIT_DOUBLE);
    // Four columns end at index 3, so index 4 names no cell and answers -1.
    CHECK(Send(f.list, QLVM_GETITEMTYPE, 1, 4) == -1);

    // A row that is shorter than the column it loses keeps all it has.
    const int item = f.AddRow({TextCell("kiwi")});
    REQUIRE(Send(f.list, LVM_DELETECOLUMN, 3));
    CHECK(f.Text(item, 0) == "kiwi");
    // Column 1 exists, but this row was given one cell only, which -1 tells apart from an empty
    // cell.
    CHECK(Send(f.list, QLVM_GETITEMTYPE, item, 1) == -1);
    CHECK(f.Column(2) == Texts{"0.50", "2.25", "1.13", ""});
}

// Short of memory at any step, a column is inserted into every row or into none: no row's values move a column.
TEST_CASE("a column that finds no memory for a row's cell is not inserted at all")
{
    // Each round uses a fresh list and lets one more allocation succeed before the failure. The
    // loop ends with the first round in which the insertion finishes without a failure.
    for (int successes = 0;; ++successes) {
        CAPTURE(successes);
        ListFixture f;
        f.FillThree();
        bool struck = false;
        {
            // The failure is confined to this scope, so that the checks after it can allocate.
            const FailingAllocation failure{successes};
            f.AddColumn("Note", 60, 1);
            struck = failure.Struck();
        }
        const bool inserted = Send(f.list, QLVM_GETCOLUMNCOUNT) == 4;
        CHECK(inserted != struck);
        CHECK(f.Column(0) == Texts{"pear", "apple", "fig"});
        CHECK(f.Column(inserted ? 2 : 1) == Texts{"12", "7", "30"});
        CHECK(f.Column(inserted ? 3 : 2) == Texts{"0.50", "2.25", "1.13"});
        if (!struck)
            break;
    }
}

TEST_CASE("a column keeps what the child does not")
{
    ListFixture f;
    f.AddColumn("A", 50);
    f.AddColumn("B", 60);
    f.AddColumn("C", 70);

    // With widths of 50, 60 and 70, column 2 starts at 50 + 60 = 110 and ends at 110 + 70 = 180.
    int edges[2] = {};
    REQUIRE(Send(f.list, QLVM_GETCOLUMNPOSITIONS, 2, edges));
    CHECK(edges[0] == 110);
    CHECK(edges[1] == 180);

    ColumnItemA stored{.mask = QCCCF_STATE | QCCCF_DATA1 | QCCCF_DATATYPE | QCCCF_FMT,
                       .fmt = QCCCFMT_CENTER,
                       .state = QCCCS_NOSORT | QCCCS_FIXEDWIDTH,
                       .stateMask = QCCCS_NOSORT | QCCCS_FIXEDWIDTH,
                       .dwData1 = 77,
                       .nDataType = QCCDT_DOUBLE};
    REQUIRE(Send(f.list, QLVM_SETCOLUMNA, 1, &stored));
    // The state mask asks for one of the two states set above, so QCCCS_NOSORT must be missing
    // from the answer.
    ColumnItemA read{.mask = QCCCF_STATE | QCCCF_DATA1 | QCCCF_DATA2 | QCCCF_DATATYPE | QCCCF_FMT | QCCCF_IMAGE,
                     .stateMask = QCCCS_FIXEDWIDTH};
    REQUIRE(Send(f.list, QLVM_GETCOLUMNA, 1, &read));
    CHECK(read.fmt == QCCCFMT_CENTER);
    CHECK(read.state == QCCCS_FIXEDWIDTH);
    CHECK(read.dwData1 == 77);
    CHECK(read.dwData2 == CLR_INVALID);
    CHECK(read.nDataType == QCCDT_DOUBLE);
    CHECK(read.image == QCCIV_NO_IMAGE);

    LVCOLUMNA child{.mask = LVCF_FMT};
    REQUIRE(Send(f.child, LVM_GETCOLUMNA, 1, &child));
    CHECK((child.fmt & LVCFMT_JUSTIFYMASK) == LVCFMT_CENTER);
    HDITEMA header{.mask = HDI_FORMAT};
    REQUIRE(Send(f.Header(), HDM_GETITEMA, 1, &header));
    CHECK((header.fmt & HDF_OWNERDRAW) != 0);
    CHECK((header.fmt & HDF_JUSTIFYMASK) == HDF_CENTER);

    CHECK(Send(f.list, QLVM_SETCOLUMNSTATE, 0, MAKELONG(QCCCS_READONLY, QCCCS_READONLY)) == 0);
    CHECK(Send(f.list, QLVM_GETCOLUMNSTATE, 0, 0xFF) == QCCCS_READONLY);
    const int item = f.AddRow({TextCell("fixed")});
    // The cell itself was not made read-only; the flag it reports comes from its column.
    CellItemA cell{.mask = QCCIF_READONLY, .nItem = item};
    REQUIRE(Send(f.list, QLVM_GETITEMA, 0, &cell));
    CHECK(cell.bReadOnly);

    CHECK(Send(f.list, QLVM_SETACTIVECOLUMN, 2) == 0);
    CHECK(Send(f.list, QLVM_GETACTIVECOLUMN) == 2);
    f.parent.OnCommand(QLBN_ACTIVECOLCHANGED, [] {});
    f.parent.onMessage = [](UINT message, WPARAM wParam, LPARAM) -> Answer {
        if (message == WM_COMMAND && HIWORD(wParam) == QLBN_ACTIVECOLCHANGED)
            return 1;
        return std::nullopt;
    };
    CHECK(Send(f.list, QLVM_SETACTIVECOLUMN, 1) == 2);
    CHECK(Send(f.list, QLVM_GETACTIVECOLUMN) == 2);
}

TEST_CASE("bringing a cell into view scrolls to its column")
{
    ListFixture f{LVS_REPORT | WS_BORDER, {10, 10, 230, 160}};
    for (const LPCSTR title : {"A", "B", "C", "D", "E"})
        f.AddColumn(title, 100);
    for (int i = 0; i < 30; ++i)
        f.AddRow({TextCell("row"), LongCell(i)});
    RECT client{};
    GetClientRect(f.child, &client);
    // The whole column must be in view. With a client width of 200, column 4 spans 400 to 500, so
    // the scroll position must lie from 300 to 400.
    const auto shows = [&](int column) {
        const int scroll = GetScrollPos(f.child, SB_HORZ);
        return column * 100 >= scroll && (column + 1) * 100 <= scroll + client.right;
    };

    CHECK(Send(f.list, QLVM_ENSUREVISIBLE, 25, 4));
    CHECK(shows(4));
    const int top = Send(f.list, LVM_GETTOPINDEX);
    CHECK(top <= 25);
    CHECK(top + Send(f.list, LVM_GETCOUNTPERPAGE) > 25);
    CHECK(Send(f.list, QLVM_ENSUREVISIBLE, 0, 2));
    CHECK(shows(2));
    CHECK(Send(f.list, QLVM_ENSUREVISIBLE, 0, 0));
    CHECK(GetScrollPos(f.child, SB_HORZ) == 0);
}
