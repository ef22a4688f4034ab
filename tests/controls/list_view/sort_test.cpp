/*
 * Tests sorting and searching in the control through its header, its messages and the comparison
 * functions that an application or a column supplies. SortFixture fills four columns of different
 * cell types, and the tests click the header or send a message and then read the rows back.
 * Repeated clicks on one column alternate between ascending and descending, so a click's result
 * depends on the clicks before it and the order of steps within a test matters. Sort marks are
 * judged by counting pixels in the header.
 */
#include "fixture.h"

using Texts = std::vector<std::string>;

namespace {

int CALLBACK ByData(LPARAM first, LPARAM second, LPARAM) { return first - second; }

struct SortFixture : ListFixture {
    SortFixture()
    {
        AddColumn("Name", 90);
        AddColumn("Count", 90);
        AddColumn("Price", 90);
        AddColumn("Date", 110);
        // No column starts out in ascending order, so a click that does nothing shows up. The
        // counts 9, 100 and 10 also tell the two ways of sorting apart: by value 9, 10, 100, by
        // characters 10, 100, 9.
        AddRow({TextCell("beta"), LongCell(9), DoubleCell(10.5), TimeCell(2021, 3, 1)});
        AddRow({TextCell("Alpha"), LongCell(100), DoubleCell(9.25), TimeCell(2019, 12, 24)});
        AddRow({TextCell("gamma"), LongCell(10), DoubleCell(100.0), TimeCell(2020, 6, 15)});
        SetFlags(QLVF_HEADERSORT | QLVF_SORTBYVALUE, QLVF_HEADERSORT | QLVF_SORTBYVALUE);
    }

    RECT HeaderItem(int column) const
    {
        RECT rect{};
        Send(Header(), HDM_GETITEMRECT, column, &rect);
        return rect;
    }

    void ClickHeader(int column) const { Click(Header(), CentreOf(HeaderItem(column))); }

    // The pixels of a header item that are neither its face nor its text.
    int MarkPixels(int column) const
    {
        const Picture picture = CaptureClient(Header());
        RECT item = HeaderItem(column);
        // Three pixels off each side leave out the item's edges. A capture without any area counts
        // as 0 below. The count can grow with the item's width, so equality is expected only
        // between columns of equal width.
        InflateRect(&item, -3, -3);
        return picture.Area().right ? picture.Crop(item).Width() * picture.Crop(item).Height() -
                                          picture.Crop(item).Count(GetSysColor(COLOR_BTNFACE)) -
                                          picture.Crop(item).Count(GetSysColor(COLOR_BTNTEXT))
                                    : 0;
    }
};

} // namespace

TEST_CASE_FIXTURE(SortFixture, "a header click sorts each cell type both ways, and marks the column")
{
    const struct {
        int column;
        // The expected dates are read from the rows before the first click, in whatever form the
        // control writes them: row 1 is of 2019, row 2 of 2020 and row 0 of 2021.
        Texts ascending;
    } columns[] = {{0, {"Alpha", "beta", "gamma"}},
                   {1, {"9", "10", "100"}},
                   {2, {"9.25", "10.50", "100.00"}},
                   {3, {Text(1, 3), Text(2, 3), Text(0, 3)}}};
    for (const auto& [column, ascending] : columns) {
        CAPTURE(column);
        const int unmarked = MarkPixels(column);
        ClickHeader(column);
        CHECK(Column(column) == ascending);
        CHECK(MarkPixels(column) > unmarked);
        ClickHeader(column);
        CHECK(Column(column) == Texts(ascending.rbegin(), ascending.rend()));
        CHECK(MarkPixels(column) > unmarked);
    }
    // Only the column sorted last keeps its mark.
    CHECK(MarkPixels(0) == MarkPixels(1));
    CHECK(MarkPixels(3) > MarkPixels(1));
    CHECK(parent.Count(LVN_COLUMNCLICK) == 0);
}

TEST_CASE_FIXTURE(SortFixture, "texts sort by their characters without the value flag, and case as asked")
{
    SetFlags(QLVF_SORTBYVALUE, 0);
    ClickHeader(1);
    CHECK(Column(1) == Texts{"10", "100", "9"});
    SetFlags(QLVF_IGNORECASE, 0);
    // Three clicks sort up, down and up again, so the order is ascending at the end.
    ClickHeader(0);
    ClickHeader(0);
    ClickHeader(0);
    CHECK(Column(0) == Texts{"Alpha", "beta", "gamma"});
    // A column barred from sorting leaves the rows alone, and its click reaches the parent as
    // LVN_COLUMNCLICK, the one counted below.
    Send(list, QLVM_SETCOLUMNSTATE, 0, MAKELONG(QCCCS_NOSORT, QCCCS_NOSORT));
    ClickHeader(0);
    CHECK(Column(0) == Texts{"Alpha", "beta", "gamma"});
    CHECK(parent.Count(LVN_COLUMNCLICK) == 1);
}

TEST_CASE_FIXTURE(SortFixture, "without header sorting the click goes to the parent")
{
    SetFlags(QLVF_HEADERSORT, 0);
    ClickHeader(1);
    CHECK(Column(0) == Texts{"beta", "Alpha", "gamma"});
    CHECK(parent.Count(LVN_COLUMNCLICK) == 1);
    CHECK(Send(list, QLVM_SORTITEMS) == 0);
    CHECK(Send(list, QCCM_SORTITEMS) == 0);
    CHECK(Column(0) == Texts{"beta", "Alpha", "gamma"});
}

TEST_CASE_FIXTURE(SortFixture, "the application's sort gets its own item data")
{
    // The rows get 10, 9 and 8, so ascending data reverses them.
    for (int item = 0; item < 3; ++item)
        Send(list, QLVM_SETITEMDATA, item, 10 - item);
    CHECK(Send(list, LVM_SORTITEMS, 0, ByData));
    CHECK(Column(0) == Texts{"gamma", "Alpha", "beta"});
}

TEST_CASE_FIXTURE(SortFixture, "a search of the active column")
{
    FindInfo search{.flags = QCCFI_VALUE | QCCFI_PARTIAL, .nType = QCCIT_STRING, .pszVal = "ga"};
    CHECK(Send(list, QLVM_FINDITEM, 0, &search) == 2);
    search.pszVal = "GA";
    CHECK(Send(list, QLVM_FINDITEM, 0, &search) == -1);
    search.flags |= QCCFI_IGNORECASE;
    CHECK(Send(list, QLVM_FINDITEM, 0, &search) == 2);
    // The assignment replaces the whole request, so QCCFI_PARTIAL and QCCFI_IGNORECASE are gone
    // and "gam" no longer matches "gamma".
    search = {.flags = QCCFI_VALUE, .nType = QCCIT_STRING, .pszVal = "gam"};
    CHECK(Send(list, QLVM_FINDITEM, 0, &search) == -1);

    Send(list, QLVM_SETACTIVECOLUMN, 1);
    search = {.flags = QCCFI_VALUE, .nType = QCCIT_LONG, .lVal = 100};
    CHECK(Send(list, QLVM_FINDITEM, 0, &search) == 1);
    // The search starts at row 2 and the 9 is in row 0, so it is found only once the search may
    // wrap.
    search = {.flags = QCCFI_VALUE | QCCFI_ITEM, .iStart = 2, .nType = QCCIT_STRING, .pszVal = "9"};
    CHECK(Send(list, QLVM_FINDITEM, 0, &search) == -1);
    search.flags |= QCCFI_WRAP;
    CHECK(Send(list, QLVM_FINDITEM, 0, &search) == 0);

    // By the child's image of the item, and by the caller's data of the active column's cell.
    Send(list, QLVM_SETACTIVECOLUMN, 0);
    REQUIRE(Send(list, QLVM_SETITEMIMAGE, 2, 3));
    REQUIRE(Send(list, QLVM_SETITEMDATA, 1, 77) == 1);
    search = {.flags = QCCFI_IMAGE, .image = 3};
    CHECK(Send(list, QLVM_FINDITEM, 0, &search) == 2);
    search = {.flags = QCCFI_PARAM, .lParam = 77};
    CHECK(Send(list, QLVM_FINDITEM, 0, &search) == 1);

    // From a point: the item under it, or, below the rows, none, so that a search downwards begins at the top.
    RECT row{.left = LVIR_BOUNDS};
    Send(child, LVM_GETITEMRECT, 1, &row);
    // Without a value to match, the next row in the direction of vkDir is the answer: from row 1
    // that is 2 downwards and 0 upwards.
    search = {.flags = QCCFI_POSITION, .pt = {row.left + 20, CentreOf(row).y}, .vkDir = VK_DOWN};
    CHECK(Send(list, QLVM_FINDITEM, 0, &search) == 2);
    search.vkDir = VK_UP;
    CHECK(Send(list, QLVM_FINDITEM, 0, &search) == 0);
    RECT client{};
    GetClientRect(child, &client);
    search.pt.y = client.bottom - 2;
    CHECK(Send(list, QLVM_FINDITEM, 0, &search) == -1);
    search.vkDir = VK_DOWN;
    CHECK(Send(list, QLVM_FINDITEM, 0, &search) == 0);
    // From below the rows, upwards and wrapping, the expected answer is 1, the middle row, and not
    // the last one.
    search.flags |= QCCFI_WRAP;
    search.vkDir = VK_UP;
    CHECK(Send(list, QLVM_FINDITEM, 0, &search) == 1);
}

namespace {

// By the third letter of the texts.
int CALLBACK ByThirdLetter(HWND, const CellItemA* first, const CellItemA* second)
{
    REQUIRE(first->pszVal);
    REQUIRE(second->pszVal);
    // The third letters are t in Beta, p in alpha, m in gamma and l in delta.
    return first->pszVal[2] - second->pszVal[2];
}

HCURSOR cursorSeen;

// Calls every pair equal; the sort is run only for the cursor that is showing while it compares.
int CALLBACK NoteCursor(LPARAM, LPARAM, LPARAM)
{
    cursorSeen = GetCursor();
    return 0;
}

} // namespace

TEST_CASE_FIXTURE(SortFixture,
                  "rows without the cell sort last, case counts as asked, and a column's own comparison decides")
{
    for (const auto& [item, text] : {std::pair{0, "Beta"}, std::pair{1, "alpha"}}) {
        CellItemA cell = TextCell(text);
        cell.nItem = item;
        REQUIRE(Send(list, QLVM_SETITEMA, 0, &cell));
    }
    AddRow({TextCell("delta")});
    ClickHeader(2);
    CHECK(Text(3, 0) == "delta");
    CHECK(Column(2) == Texts{"9.25", "10.50", "100.00", ""});
    // A missing cell counts as greater than the others, so its row comes first when the direction
    // is reversed.
    ClickHeader(2);
    CHECK(Text(0, 0) == "delta");

    ClickHeader(0);
    CHECK(Column(0) == Texts{"alpha", "Beta", "delta", "gamma"});
    SetFlags(QLVF_IGNORECASE, 0);
    ClickHeader(0);
    ClickHeader(0);
    CHECK(Column(0) == Texts{"Beta", "alpha", "delta", "gamma"});

    ColumnItemA own{.mask = QCCCF_COMPARE, .pfnCompare = ByThirdLetter};
    REQUIRE(Send(list, QLVM_SETCOLUMNA, 0, &own));
    // Setting the comparison keeps the column's direction. The last click sorted ascending, so
    // this one sorts descending by the third letter, from t to l, and the next one ascending.
    ClickHeader(0);
    CHECK(Column(0) == Texts{"Beta", "alpha", "gamma", "delta"});
    ClickHeader(0);
    CHECK(Column(0) == Texts{"delta", "gamma", "alpha", "Beta"});
}

TEST_CASE_FIXTURE(SortFixture, "the wait cursor shows while more than fifty rows sort")
{
    const HCURSOR arrow = LoadCursorA(nullptr, IDC_ARROW);
    SetCursor(arrow);
    Send(list, LVM_SORTITEMS, 0, NoteCursor);
    CHECK(cursorSeen == arrow);
    while (Count() < 51)
        AddRow({TextCell("more")});
    Send(list, LVM_SORTITEMS, 0, NoteCursor);
    CHECK(cursorSeen == LoadCursorA(nullptr, IDC_WAIT));
    CHECK(GetCursor() == arrow);
}

TEST_CASE_FIXTURE(SortFixture, "without sort marks no header shows one")
{
    ClickHeader(1);
    const int marked = MarkPixels(1);
    SetFlags(QLVF_SORTMARKS, 0);
    // Repaints the header, so that the pixels counted next are drawn with the flag cleared.
    InvalidateRect(Header(), nullptr, TRUE);
    CHECK(MarkPixels(1) < marked);
    CHECK(MarkPixels(1) == MarkPixels(2));
}
