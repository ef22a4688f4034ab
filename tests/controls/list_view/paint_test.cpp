/*
 * Checks drawing mostly by capturing a window and counting pixels of an exact colour inside a
 * cell, an item part or a row. A positive count shows that a colour was used, and a zero count
 * elsewhere shows that it did not spread. A Picture is a snapshot, so a change needs a new
 * capture. Other cases compare column widths after mouse input, collect the WM_DRAWITEM requests
 * that reach the parent, or compare two captures of the header.
 */
#include "fixture.h"

namespace {

struct PaintFixture : ListFixture {
    PaintFixture()
    {
        FillThree();
        SetFlags(QLVF_EXTENDEDREPORT, QLVF_EXTENDEDREPORT);
    }

    RECT Row(int item) const
    {
        RECT rect{.left = LVIR_BOUNDS};
        Send(child, LVM_GETITEMRECT, item, &rect);
        return rect;
    }

    // Joins the column's horizontal edges, asked of `list`, with the row's vertical ones, asked of
    // `child`. The sides are trimmed to keep border pixels out of the counts: edges 100 and 180
    // give 104 to 178.
    RECT Cell(int item, int column) const
    {
        int edges[2] = {};
        Send(list, QLVM_GETCOLUMNPOSITIONS, column, edges);
        const RECT row = Row(item);
        return {edges[0] + 4, row.top, edges[1] - 2, row.bottom};
    }
};

} // namespace

TEST_CASE_FIXTURE(PaintFixture, "the extended report draws the cells' and the columns' colours")
{
    CellItemA background{.mask = QCCIF_BKCLR, .nItem = 1, .nSubItem = 2, .clrBk = kRed};
    REQUIRE(Send(list, QLVM_SETITEMA, 0, &background));
    // The column's second data value serves as its background colour, and should show in rows
    // whose cells set none.
    ColumnItemA column{.mask = QCCCF_DATA2, .dwData2 = kBlue};
    REQUIRE(Send(list, QLVM_SETCOLUMNA, 1, &column));

    const Picture picture = CaptureClient(child);
    CHECK(picture.Count(kRed, Cell(1, 2)) > 0);
    CHECK(picture.Count(kRed, Cell(0, 2)) == 0);
    CHECK(picture.Count(kBlue, Cell(0, 1)) > 0);
    CHECK(picture.Count(kBlue, Cell(0, 0)) == 0);
    CHECK(picture.Count(GetSysColor(COLOR_WINDOWTEXT), Cell(2, 2)) > 0);
}

TEST_CASE_FIXTURE(PaintFixture, "a selected row, and the focus colour, take the whole row")
{
    LVITEMA selected{.state = LVIS_SELECTED, .stateMask = LVIS_SELECTED};
    Send(list, LVM_SETITEMSTATE, 0, &selected);
    Picture picture = CaptureClient(child);
    // Column 1 is looked at because a highlight confined to the first column's label would not
    // reach it.
    CHECK(picture.Count(GetSysColor(COLOR_HIGHLIGHT), Cell(0, 1)) > 0);
    CHECK(picture.Count(GetSysColor(COLOR_HIGHLIGHT), Cell(1, 1)) == 0);

    Send(list, QCCM_SETFOCUSCLR, 0, kGreen);
    REQUIRE(Send(list, QCCM_ERRORFOCUS) == 0);
    picture = CaptureClient(child);
    CHECK(picture.Count(kGreen, Cell(1, 1)) > 0);
    CHECK(picture.Count(kGreen, Cell(2, 0)) > 0);
}

TEST_CASE("a row's item gives its grey look and its overlay image")
{
    ListFixture f;
    const OwnedImageList images = SolidImages({kBlack, kRed});
    // Makes image 1, the red one, overlay number 1. The items all use the black image 0, so red in
    // an icon can come only from the overlay.
    REQUIRE(ImageList_SetOverlayImage(images.Get(), 1, 1));
    Send(f.list, LVM_SETIMAGELIST, LVSIL_SMALL, images.Get());
    f.FillThree();
    f.SetFlags(QLVF_EXTENDEDREPORT, QLVF_EXTENDEDREPORT);
    for (int item = 0; item < 3; ++item)
        Send(f.list, QLVM_SETITEMIMAGE, item, 0);
    const UINT greyedSelected = QCCIS_GREYED | LVIS_SELECTED;
    // The low word holds the new state and the high word the mask. QLVM_SETCOLUMNSTATE, used
    // further down, takes them the other way round. MAKELONG keeps sixteen bits of each.
    Send(f.list, QLVM_SETITEMSTATE, 0, MAKELONG(greyedSelected, greyedSelected));
    Send(f.list, QLVM_SETITEMSTATE, 1, MAKELONG(INDEXTOOVERLAYMASK(1), LVIS_OVERLAYMASK));

    const auto part = [&](int item, int kind) {
        RECT rect{.left = kind};
        Send(f.child, LVM_GETITEMRECT, item, &rect);
        return rect;
    };
    const Picture picture = CaptureClient(f.child);
    CHECK(picture.Count(GetSysColor(COLOR_GRAYTEXT), part(0, LVIR_LABEL)) > 0);
    // Grey wins over selection: item 0 has both states, yet no highlight colour may appear
    // anywhere in its row.
    CHECK(picture.Count(GetSysColor(COLOR_HIGHLIGHT), part(0, LVIR_BOUNDS)) == 0);
    CHECK(picture.Count(kRed, part(1, LVIR_ICON)) > 0);
    CHECK(picture.Count(kRed, part(2, LVIR_ICON)) == 0);
}

TEST_CASE_FIXTURE(PaintFixture, "the parent supplies callback colours, or the window's are used")
{
    CellItemA callback{.mask = QCCIF_BKCLR, .nItem = 2, .clrBk = QCCIV_CALLBACK_CLR};
    REQUIRE(Send(list, QLVM_SETITEMA, 0, &callback));
    int asked = 0;
    parent.OnNotify<QCNotify>(QCCNM_GETCELLINFO, [&](QCNotify& block) {
        ++asked;
        CellItemA& cell = *QCNotify_Cell(&block);
        CHECK(cell.nItem == 2);
        CHECK((cell.mask & QCCIF_BKCLR) != 0);
        cell.clrBk = kGreen;
        // 1 tells the list that the colour was filled in; the handler answering 0 below makes it
        // fall back to the window colour.
        return 1;
    });
    Picture picture = CaptureClient(child);
    CHECK(asked > 0);
    CHECK(picture.Count(kGreen, Cell(2, 0)) > 0);
    CHECK(picture.Count(kGreen, Cell(1, 0)) == 0);

    parent.OnNotify<QCNotify>(QCCNM_GETCELLINFO, [](QCNotify&) { return 0; });
    // Only the parent's answer has changed, which the list cannot know, so the repaint is
    // requested by hand.
    InvalidateRect(child, nullptr, TRUE);
    picture = CaptureClient(child);
    CHECK(picture.Count(kGreen, Cell(2, 0)) == 0);
    CHECK(picture.Count(GetSysColor(COLOR_WINDOW), Cell(2, 0)) > 0);
}

TEST_CASE("a double click on a divider of an empty list fits the column to its header")
{
    ListFixture f;
    f.AddColumn("A rather long title", 30);
    const HWND header = f.Header();
    RECT item{};
    Send(header, HDM_GETITEMRECT, 0, &item);
    // One pixel inside the item's right edge hits the divider. Without rows, the title alone can
    // decide the width.
    DoubleClick(header, {item.right - 1, (item.top + item.bottom) / 2});
    PumpMessages();
    const int fitted = Send(f.list, LVM_GETCOLUMNWIDTH, 0);
    CHECK(fitted > 60);
    CHECK(fitted == Send(f.list, QCCM_P_CONTROL_01, 0));

    // Here the low word is the mask and the high word the new state, which is why a high word of 0
    // in the loop below frees the column.
    Send(f.list, QLVM_SETCOLUMNSTATE, 0, MAKELONG(QCCCS_FIXEDWIDTH, QCCCS_FIXEDWIDTH));
    // A fixed width stops the user, not the program: the column is set back to 30, and the double
    // click must then leave it there.
    Send(f.list, LVM_SETCOLUMNWIDTH, 0, 30);
    Send(header, HDM_GETITEMRECT, 0, &item);
    DoubleClick(header, {item.right - 1, (item.top + item.bottom) / 2});
    PumpMessages();
    CHECK(Send(f.list, LVM_GETCOLUMNWIDTH, 0) == 30);

    // Nor can its divider be dragged, until the column is free again.
    for (const UINT state : {UINT{QCCCS_FIXEDWIDTH}, 0u}) {
        Send(f.list, QLVM_SETCOLUMNSTATE, 0, MAKELONG(QCCCS_FIXEDWIDTH, state));
        Send(header, HDM_GETITEMRECT, 0, &item);
        const int middle = (item.top + item.bottom) / 2;
        Drag(header, {item.right - 1, middle}, {item.right + 40, middle});
        PumpMessages();
        // One comparison serves both passes: the width stays 30 while the column is fixed and must
        // differ once it is free. The fixed pass has to come first, as the second one changes the
        // width.
        CHECK((Send(f.list, LVM_GETCOLUMNWIDTH, 0) == 30) == (state != 0));
    }
}

TEST_CASE("an owner-drawn report is drawn by the parent, with the application's data")
{
    ListFixture f{LVS_REPORT | LVS_OWNERDRAWFIXED};
    std::vector<DRAWITEMSTRUCT> drawn;
    f.parent.onMessage = [&](UINT message, WPARAM, LPARAM lParam) -> Answer {
        if (message != WM_DRAWITEM)
            return std::nullopt;
        // The structure is copied because the pointer is good only while the message is being
        // handled.
        drawn.push_back(*As<DRAWITEMSTRUCT*>(lParam));
        return TRUE;
    };
    f.AddColumn("Drawn");
    CellItemA cell = TextCell("x");
    // Without this bit in the mask, lParam would not be taken from the structure.
    cell.mask |= QCCIF_PARAM;
    cell.lParam = 77;
    cell.nItem = 0;
    REQUIRE(Send(f.list, QLVM_INSERTITEMA, 0, &cell) == 0);
    CaptureClient(f.child);
    REQUIRE_FALSE(drawn.empty());
    CHECK(drawn.back().CtlType == ODT_LISTVIEW);
    // The parent is given the outer window as the item's owner, not the inner one that was
    // captured.
    CHECK(drawn.back().hwndItem == f.list);
    CHECK(drawn.back().CtlID == ParentWindow::kControlId);
    CHECK(drawn.back().itemData == 77);
}

TEST_CASE("a header item that the parent draws comes from the header, under the control's id")
{
    ListFixture f;
    f.AddColumn("Own");
    f.AddColumn("Drawn");
    Send(f.list, QLVM_SETCOLUMNSTATE, 1, MAKELONG(QCCCS_OWNERDRAW, QCCCS_OWNERDRAW));
    std::vector<DRAWITEMSTRUCT> drawn;
    std::vector<std::string> titles;
    f.parent.onMessage = [&](UINT message, WPARAM, LPARAM lParam) -> Answer {
        if (message != WM_DRAWITEM)
            return std::nullopt;
        const DRAWITEMSTRUCT& item = *As<DRAWITEMSTRUCT*>(lParam);
        char title[32] = "";
        HDITEMA asked{.mask = HDI_TEXT, .pszText = title, .cchTextMax = sizeof title};
        // The title is asked of the window named in the request, which works only if that is the
        // real header and itemID is its index.
        Send(item.hwndItem, HDM_GETITEMA, item.itemID, &asked);
        drawn.push_back(item);
        titles.emplace_back(title);
        return TRUE;
    };
    CaptureClient(f.Header());
    REQUIRE_FALSE(drawn.empty());
    CHECK(drawn.back().CtlType == ODT_HEADER);
    CHECK(drawn.back().CtlID == ParentWindow::kControlId);
    CHECK(drawn.back().hwndItem == f.Header());
    CHECK(drawn.back().itemID == 1);
    // Compares with as many copies of "Drawn" as there were requests, so a single request for the
    // column "Own" would fail.
    CHECK(titles == std::vector<std::string>(drawn.size(), "Drawn"));
}

namespace {

// Where two pictures of one size differ.
RECT Difference(const Picture& first, const Picture& second)
{
    // UnionRect ignores an empty rectangle, so the first differing pixel sets the bounds and equal
    // pictures leave them empty. Right and bottom are exclusive: differences at (3, 4) and (7, 5)
    // give {3, 4, 8, 6}. Both pictures must have the same size.
    RECT bounds{};
    for (int y = 0; y < first.Height(); ++y) {
        for (int x = 0; x < first.Width(); ++x) {
            const RECT pixel{x, y, x + 1, y + 1};
            if (first.At(x, y) != second.At(x, y))
                UnionRect(&bounds, &bounds, &pixel);
        }
    }
    return bounds;
}

} // namespace

TEST_CASE("a sort mark stands at the top of its header item, beside the title, where there is room for it")
{
    constexpr int kMarkSize = 15;
    constexpr int kMargins = 2 * 6 + 1; // beside the title, and the edge of an item that is not pressed
    ListFixture f;
    f.AddColumn("Name", 200);
    // A tall header, for the mark to be seen at its top.
    const GdiObject<HFONT> font{CreateFontA(-30, 0, 0, 0, FW_NORMAL, 0, 0, 0, ANSI_CHARSET, 0, 0, 0, 0, "Arial")};
    Send(f.list, WM_SETFONT, font.Get(), TRUE);
    // The title fits between the margins with 10 pixels to spare: not enough for the mark and its margin.
    const WindowDc dc{f.Header()};
    // The text is measured with the font selected into the context, so the font has to be chosen
    // first.
    const Selection selection{dc, font.Get()};
    SIZE title{};
    GetTextExtentPoint32A(dc, "Ab", 2, &title);
    // A title 40 pixels wide gives a column of 40 + 13 + 10 = 63. Position 99 lies past the end,
    // and the column lands at index 1.
    f.AddColumn("Ab", title.cx + kMargins + 10, 99, QCCCFMT_CENTER);
    f.AddRow({TextCell("a"), TextCell("b")});
    f.SetFlags(QLVF_HEADERSORT, QLVF_HEADERSORT);
    RECT items[2] = {};
    for (int column = 0; column < 2; ++column) {
        Send(f.Header(), HDM_GETITEMRECT, column, &items[column]);
        // The height is needed to tell a mark at the top from a centred one: in an item 31 pixels
        // high, a centred mark would end near 23, beyond the limit of 16 checked below.
        REQUIRE(GetRectHeight(items[column]) > 2 * kMarkSize);
    }
    const auto sortAndCapture = [&](int column) {
        // Imitates the click notification that the inner window sends, so the list sorts by this
        // column. The sort order stays the same for both captures and just QLVF_SORTMARKS changes,
        // so their difference is what the mark alone adds.
        NMLISTVIEW click{.hdr = {f.child, 0, LVN_COLUMNCLICK}, .iItem = -1, .iSubItem = column};
        REQUIRE(Send(f.list, WM_NOTIFY, 0, &click));
        f.SetFlags(QLVF_SORTMARKS, QLVF_SORTMARKS);
        InvalidateRect(f.Header(), nullptr, TRUE);
        const Picture marked = CaptureClient(f.Header());
        f.SetFlags(QLVF_SORTMARKS, 0);
        InvalidateRect(f.Header(), nullptr, TRUE);
        return Difference(marked, CaptureClient(f.Header()));
    };

    const RECT mark = sortAndCapture(0);
    REQUIRE_FALSE(IsRectEmpty(&mark));
    CHECK(mark.top >= items[0].top);
    CHECK(mark.bottom <= items[0].top + kMarkSize + 1);
    // In an item 200 pixels wide the mark must start beyond 50, which rules out a place at the
    // left edge.
    CHECK(mark.left > items[0].left + GetRectWidth(items[0]) / 4);
    CHECK(mark.right <= items[0].right);

    // A centred title with no room beside it for the mark is drawn as though there were no mark.
    const RECT narrow = sortAndCapture(1);
    // An empty difference also shows that the title was not moved aside for a mark that is left
    // out.
    CHECK(IsRectEmpty(&narrow));
}
