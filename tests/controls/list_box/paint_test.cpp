/*
 * Renders the list box in a live window, copies its pixels into a picture and counts colours in
 * chosen rectangles, so the checks judge what was drawn and not what the control has stored. A
 * test builds its rows, sets colours or styles by message, captures, then counts; a picture is a
 * snapshot, so a changed state needs a new capture. PaintFixture makes white and black the
 * defaults, which lets red, green and blue serve as markers. Limits for text are low and those for
 * backgrounds high, because glyph strokes cover few pixels.
 */
#include "fixture.h"

#include <lumret/image_button.h>

namespace {

// Three columns of 120 make the cells begin at 0, 120 and 240. The tests count from 124 and 244,
// which leaves the first pixels after a column boundary out of the result.
struct PaintFixture : ListFixture {
    PaintFixture()
    {
        Make(kPlainStyle | LBS_NOINTEGRALHEIGHT);
        Columns({120, 120, 120});
        // Index -1 stands for the list's default, where a row's own index colours that row alone.
        Send(list, QCCM_SETTEXTBKCLR, -1, kWhite);
        Send(list, QCCM_SETTEXTCLR, -1, kBlack);
    }

    // The crop moves the origin to the row's top left corner, so a rectangle counted in the result
    // starts at 0 whichever row it is.
    Picture Row(int item) const { return CaptureClient(child).Crop(ItemRect(item)); }
};

} // namespace

TEST_CASE_FIXTURE(PaintFixture, "cells are drawn in their columns in the row's, the cell's or the column's colours")
{
    AddRow({TextCell("plain"), LongCell(12), TextCell("end")});
    CellItemA red = TextCell("red");
    // Or-ed in, so that what TextCell has put in the mask stays.
    red.mask |= QCCIF_TEXTCLR;
    red.clrText = kRed;
    CellItemA green = TextCell("green");
    green.mask |= QCCIF_BKCLR;
    green.clrBk = kGreen;
    AddRow({TextCell("row"), red, green});
    const int coloured = AddRow({TextCell("blue row"), TextCell("x")});
    Send(list, QCCM_SETTEXTBKCLR, coloured, kBlue);
    // For a column, dwData2 holds the text colour: the first and the last row set none of their
    // own and must show red in column 2.
    ColumnItemA columnColours{.mask = QCCCF_DATA2, .dwData2 = kRed};
    Send(list, QLBM_SETCOLUMN, 2, &columnColours);
    AddRow({TextCell("a"), TextCell("b"), TextCell("column")});
    InvalidateRect(list, nullptr, TRUE);

    const Picture first = Row(0);
    const RECT column0{0, 0, 120, first.Height()};
    const RECT column1{124, 0, 240, first.Height()};
    CHECK(first.Count(kBlack, column0) > 10);
    CHECK(first.Count(kBlack, column1) > 10);
    // The first two columns together, to prove that the colour of column 2 does not spill to its
    // left.
    CHECK(first.Count(kRed, {0, 0, 240, first.Height()}) == 0);
    CHECK(first.Count(kRed, {244, 0, 360, first.Height()}) > 10); // the column's colour

    const Picture second = Row(1);
    CHECK(second.Count(kRed, column1) > 10);
    CHECK(second.Count(kRed, column0) == 0);
    CHECK(second.Count(kGreen, {244, 0, 360, second.Height()}) > 100);
    CHECK(second.Count(kGreen, column1) == 0);

    const Picture third = Row(2);
    // More than half and not all, since the text lies on the blue.
    CHECK(third.Count(kBlue) > third.Width() * third.Height() / 2);

    CHECK(Row(3).Count(kRed, {244, 0, 360, first.Height()}) > 10);
}

TEST_CASE_FIXTURE(PaintFixture, "a selected item shows its image on the normal background and its text highlighted")
{
    const OwnedImageList images = SolidImages({kRed, kGreen});
    Send(list, QCCM_SETIMAGELIST, 0, images.Get());
    Send(list, QCCM_SETTEXTBKCLR, -1, kWhite);
    AddRow({TextCell("one")});
    AddRow({TextCell("two")});
    Send(list, QLBM_SETITEMIMAGE, 0, 0);
    Send(list, QLBM_SETITEMIMAGE, 1, 1);
    // With FALSE the selection leaves the image alone: the first 16 pixels of the selected row
    // must hold the whole green image and no highlight.
    Send(list, QLBM_SETSELECTIMAGE, FALSE);
    Send(list, LB_SETCURSEL, 1);

    const Picture plain = Row(0);
    // 256 is 16 by 16, so the image is drawn in full and nothing covers it.
    CHECK(plain.Count(kRed, {0, 0, 16, plain.Height()}) == 256);
    const Picture selected = Row(1);
    const COLORREF highlight = GetSysColor(COLOR_HIGHLIGHT);
    CHECK(selected.Count(kGreen, {0, 0, 16, selected.Height()}) == 256);
    CHECK(selected.Count(highlight, {0, 0, 16, selected.Height()}) == 0);
    CHECK(selected.Count(highlight, {16, 0, selected.Width(), selected.Height()}) > 500);
    CHECK(selected.Count(GetSysColor(COLOR_HIGHLIGHTTEXT)) > 10);

    // The image list stays attached and the row keeps its image index; only the drawing is
    // switched off.
    Send(list, QLBM_SHOWIMAGES, FALSE);
    CHECK(Row(0).Count(kRed) == 0);
}

TEST_CASE_FIXTURE(PaintFixture, "a right-aligned column puts its text at its right edge")
{
    // Only the format is in the mask, and the checks still look for column 1 at its old place,
    // from 120 to 240.
    ColumnItemA right{.mask = QCCCF_FMT, .fmt = QCCCFMT_RIGHT};
    Send(list, QLBM_SETCOLUMN, 1, &right);
    AddRow({TextCell("left"), LongCell(7)});
    const Picture row = Row(0);
    // The bounds count from the crop's left edge at 124. An ink.right above 100 is thus beyond 224
    // in the row, within 16 pixels of the column's end at 240, and an ink.left above 80 shows that
    // the single digit begins far from the left edge.
    const RECT ink = row.Crop({124, 0, 240, row.Height()}).BoundsOf(kBlack);
    CHECK(ink.right > 100);
    CHECK(ink.left > 80);
    const RECT leftInk = row.Crop({0, 0, 120, row.Height()}).BoundsOf(kBlack);
    CHECK(leftInk.left < 10);
}

TEST_CASE_FIXTURE(PaintFixture, "an empty list with the focus shows a focus rectangle one item high")
{
    SetFocus(list);
    const Picture empty = CaptureClient(child);
    // With no rows, whatever differs from the window colour is the focus rectangle, so its bounds
    // can be measured without knowing how it is drawn.
    const RECT drawn = empty.BoundsOfAllBut(GetSysColor(COLOR_WINDOW));
    CHECK(drawn.top == 0);
    CHECK(GetRectHeight(drawn) == Send(list, LB_GETITEMHEIGHT));
}

TEST_CASE_FIXTURE(PaintFixture, "a callback background that the parent leaves unanswered is the parent's colour")
{
    CellItemA callback = TextCell("ask");
    callback.mask |= QCCIF_BKCLR;
    callback.clrBk = QCCIV_CALLBACK_CLR;
    callback.nItem = -1;
    // Takes away the fixture's white, so that no colour of the list's own stands between the
    // unanswered cell and the parent's colour.
    Send(list, QCCM_SETTEXTBKCLR, -1, CLR_INVALID);
    Send(list, QLBM_INSERTITEM, 0, &callback);
    // Declared outside the handler because the control paints with the brush after the handler has
    // returned.
    const GdiObject<HBRUSH> yellow{CreateSolidBrush(RGB(255, 255, 0))};
    parent.onMessage = [&](UINT message, WPARAM wParam, LPARAM) -> Answer {
        if (message != WM_CTLCOLORLISTBOX)
            return {};
        // The usual contract of the WM_CTLCOLOR messages: the background colour goes behind opaque
        // text, the returned brush fills the rest, and both must match.
        SetBkColor(As<HDC>(wParam), RGB(255, 255, 0));
        return As<LRESULT>(yellow.Get());
    };
    InvalidateRect(child, nullptr, TRUE);
    CHECK(Row(0).Count(RGB(255, 255, 0)) > 500);

    parent.onMessage = {};
    InvalidateRect(child, nullptr, TRUE);
    CHECK(Row(0).Count(GetSysColor(COLOR_WINDOW)) > 500);

    // Now the parent does answer the callback, and the cell's blue replaces the window colour seen
    // just before.
    parent.OnNotify<QCNotify>(QCCNM_GETCELLINFO, [](QCNotify& block) {
        QCNotify_Cell(&block)->clrBk = kBlue;
        return 1;
    });
    InvalidateRect(child, nullptr, TRUE);
    CHECK(Row(0).Count(kBlue) > 500);
}

TEST_CASE_FIXTURE(ListFixture, "a multi-column list draws only each item's first cell")
{
    Make(kPlainStyle | LBS_MULTICOLUMN | WS_HSCROLL);
    Send(list, LB_SETCOLUMNWIDTH, 100);
    Columns({60, 60});
    // Red occurs in the second cell alone, so a single red pixel anywhere in the client area would
    // mean that the cell had been drawn.
    CellItemA red = TextCell("second");
    red.mask |= QCCIF_TEXTCLR;
    red.clrText = kRed;
    AddRow({TextCell("first"), red});
    CHECK(CaptureClient(child).Count(kRed) == 0);
}

TEST_CASE_FIXTURE(ListFixture, "the list box looks tidy")
{
    // The window is 420 wide and the columns take 410, so all four fit in the picture.
    Make(kPlainStyle | LBS_EXTENDEDSEL | LBS_NOINTEGRALHEIGHT, {10, 10, 430, 190});
    Columns({150, 90, 80, 90});
    ColumnItemA right{.mask = QCCCF_FMT, .fmt = QCCCFMT_RIGHT};
    Send(list, QLBM_SETCOLUMN, 1, &right);
    Send(list, QLBM_SETCOLUMN, 2, &right);
    const struct {
        const char* name;
        LONG count;
        double price;
        FILETIME date;
    } rows[] = {
        {"Copper wire, 2 mm", 120, 0.85, TimeOf(2024, 1, 12)}, {"Brass hinge", 48, 3.2, TimeOf(2024, 2, 3)},
        {"Oak dowel", 300, 0.4, TimeOf(2023, 12, 19)},         {"Steel bracket", 75, 1.95, TimeOf(2024, 3, 1)},
        {"Walnut veneer", 12, 14.5, TimeOf(2024, 1, 30)},
    };
    for (const auto& row : rows)
        AddRow({TextCell(row.name), LongCell(row.count), DoubleCell(row.price), TimeCell(QCCIT_DATE, row.date)});
    // Each row shows another state in the one picture: row 0 is plain, row 1 selected, row 2 has
    // the edit open on its price, row 3 has red text and row 4 a tinted background.
    Send(list, LB_SETSEL, TRUE, 1);
    Send(list, QCCM_SETTEXTCLR, 3, RGB(160, 0, 0));
    Send(list, QCCM_SETTEXTBKCLR, 4, RGB(255, 244, 200));
    InvalidateRect(list, nullptr, TRUE);
    Send(list, QLBM_SETEDITCELLSTYLE, QLBECS_EDITCELL);
    SetFocus(list);
    Send(list, QLBM_EDITCELL, 2, 2);
    // The whole window and not just its client area, so that the border is in the picture too.
    const Picture picture = CaptureWindow(child);
    // Beside the test program, to be looked at.
    char path[MAX_PATH] = "";
    GetModuleFileNameA(nullptr, path, MAX_PATH);
    *strrchr(path, '\\') = 0;
    picture.Save(std::string{path} + "\\list_box.png");
    // The only automatic check, which the selected row satisfies; the rest is for the eye.
    CHECK(picture.Count(GetSysColor(COLOR_HIGHLIGHT)) > 1000);
    Send(list, QLBM_EDITCELL, -1, -1);
}

TEST_CASE_FIXTURE(PaintFixture, "with focus style 2 the list shows the focus colour while it has the focus")
{
    AddRow({TextCell("one")});
    Send(list, QCCM_SETFOCUSCLR, 0, kGreen);
    // The row's own background is white, so green can come from the focus colour alone.
    Send(list, QCCM_SETFOCUSSTYLE, QCCFS_ALWAYS);
    SetFocus(list);
    CHECK(Row(0).Count(kGreen) > 500);
    SetFocus(parent);
    CHECK(Row(0).Count(kGreen) == 0);

    // With style 1 only an error shows it, until the focus goes.
    Send(list, QCCM_SETFOCUSSTYLE, QCCFS_ERROR);
    SetFocus(list);
    CHECK(Row(0).Count(kGreen) == 0);
    CHECK(Send(list, QCCM_ERRORFOCUS) == 0);
    CHECK(Row(0).Count(kGreen) > 500);
    SetFocus(parent);
    CHECK(Row(0).Count(kGreen) == 0);
}

TEST_CASE_FIXTURE(PaintFixture, "a greyed item is drawn in the grey text colour and cannot be selected")
{
    AddRow({TextCell("plain")});
    AddRow({TextCell("greyed")});
    Send(list, QLBM_SETITEMSTATE, 1, MAKELONG(QCCIS_GREYED, QCCIS_GREYED));
    InvalidateRect(list, nullptr, TRUE);
    const COLORREF grey = GetSysColor(COLOR_GRAYTEXT);
    CHECK(Row(1).Count(grey) > 10);
    CHECK(Row(0).Count(grey) == 0);

    // The key goes to the window with the focus, and the child is the one that handles it.
    SetFocus(child);
    Send(list, LB_SETCURSEL, 0);
    // Forgets what the parent has heard so far, so that the count below covers the key press
    // alone.
    parent.Clear();
    PressKey(VK_DOWN);
    CHECK(parent.Count(LBN_SELCHANGE) == 0);
    CHECK(Row(1).Count(GetSysColor(COLOR_HIGHLIGHT)) == 0);
}

TEST_CASE_FIXTURE(PaintFixture, "the edit cell takes the colours of the cell that it edits")
{
    CellItemA green = LongCell(5);
    green.mask |= QCCIF_BKCLR | QCCIF_TEXTCLR;
    green.clrBk = kGreen;
    green.clrText = kRed;
    AddRow({TextCell("a"), green});
    AddRow({TextCell("b"), LongCell(6)});
    Send(list, QLBM_SETEDITCELLSTYLE, QLBECS_EDITCELL);
    SetFocus(list);
    Send(list, QLBM_EDITCELL, 0, 1);
    // A start of -1 removes the selection in the edit control; selected text would be painted in
    // the highlight colours and spoil both counts.
    Send(EditCell(), EM_SETSEL, -1, 0);
    const Picture coloured = CaptureClient(EditCell());
    CHECK(coloured.Count(kGreen) > coloured.Width() * coloured.Height() / 2);
    CHECK(coloured.Count(kRed) > 5);

    // Goes straight from one cell to the next without closing the edit, so colours left over from
    // the green cell would show here.
    Send(list, QLBM_EDITCELL, 1, 1);
    Send(EditCell(), EM_SETSEL, -1, 0);
    const Picture plain = CaptureClient(EditCell());
    CHECK(plain.Count(kGreen) == 0);
    CHECK(plain.Count(kWhite) > plain.Width() * plain.Height() / 2); // the cells' background
    Send(list, QLBM_EDITCELL, -1, -1);
}

TEST_CASE_FIXTURE(PaintFixture, "the text and image rectangles of an item are beside each other")
{
    const OwnedImageList images = SolidImages({kRed});
    Send(list, QCCM_SETIMAGELIST, 0, images.Get());
    // The row is given no image here, yet the expected text rectangle starts 16 pixels in: the
    // image list alone reserves the room.
    AddRow({TextCell("a")});
    RECT item{}, text{}, image{};
    CHECK(Send(list, QCCM_GETITEMRECT, 0, &item) != LB_ERR);
    Send(list, QCCM_GETTEXTRECT, 0, &text);
    Send(list, QCCM_GETIMAGERECT, 0, &image);
    CHECK(text == RECT{item.left + 16, item.top, item.right, item.bottom});
    CHECK(image == RECT{item.left, item.top, item.left + 16, item.bottom});
    CHECK(Send(list, LB_SETHORIZONTALEXTENT, 500) == LB_ERR);
}

TEST_CASE_FIXTURE(ListFixture, "the columns scroll with the list")
{
    Make(kPlainStyle | WS_HSCROLL);
    Columns({150, 150, 150, 150, 150, 150});
    CellItemA red = TextCell("fourth");
    red.mask |= QCCIF_TEXTCLR;
    red.clrText = kRed;
    AddRow({TextCell("a"), TextCell("b"), TextCell("c"), red, TextCell("e"), TextCell("f")});
    // The fourth column begins at 3 * 150 = 450, so before scrolling its red text lies outside the
    // window and the bounds are empty.
    const RECT before = CaptureClient(child).BoundsOf(kRed);
    CHECK(IsRectEmpty(&before)); // beyond the right border
    Send(list, QLBM_ENSUREVISIBLE, 0, 3);
    // Exactly the fourth column's start, which brings it to the left border; the bounds below
    // would mean nothing at another position.
    REQUIRE(GetScrollPos(child, SB_HORZ) == 450);
    const RECT after = CaptureClient(child).BoundsOf(kRed);
    CHECK(after.left >= 0);
    CHECK(after.left < 20);
}
