/*
 * These tests check where an edit bar puts its parts and what it paints. Positions come from
 * QEBM_GETRECT through BarRect and are compared with worked-out rectangles; looks come from
 * captured pictures, in which pixels of a known colour are counted. Solid image lists and a
 * drawing parent supply colours that tell one source from another. Fonts and enabled states are
 * set before a picture is taken, as both change what is drawn.
 */
#include "fixture.h"

#include <hoskel/trace.h>
#include <lumret/string_provider.h>

namespace {

// The rectangle starts at -1, so one that the bar left unwritten cannot pass for a real answer,
// which often has zeros in it.
RECT BarRect(HWND bar, UINT kind)
{
    RECT rect{-1, -1, -1, -1};
    CHECK(Send(bar, QEBM_GETRECT, kind, &rect));
    return rect;
}

} // namespace

TEST_CASE_FIXTURE(BarFixture, "the buttons lie together at the end of the bar, the free area before them")
{
    // Buttons are square, as deep as the bar, 20 here. Five of them fill the 100 pixels and leave
    // a free area of no width; three begin at 40, one at 80. The vertical bar is 130 long, so 30
    // remain above its five buttons.
    const struct {
        DWORD style;
        RECT bar, free;
        UINT firstId, lastId;
        RECT first, last;
    } rows[] = {
        {kAllButtons, {10, 10, 110, 30}, {0, 0, 0, 20}, 1, 5, {0, 0, 20, 20}, {80, 0, 100, 20}},
        {QEBS_ADD, {10, 10, 110, 30}, {0, 0, 80, 20}, 1, 1, {80, 0, 100, 20}, {80, 0, 100, 20}},
        {QEBS_DEL | QEBS_MOVE, {10, 10, 110, 30}, {0, 0, 40, 20}, 3, 5, {40, 0, 60, 20}, {80, 0, 100, 20}},
        {kAllButtons | QEBS_VERTICAL, {10, 10, 30, 140}, {0, 0, 20, 30}, 1, 5, {0, 30, 20, 50}, {0, 110, 20, 130}},
    };
    for (const auto& [style, place, free, firstId, lastId, first, last] : rows) {
        CAPTURE(style);
        MakeBar(style, place);
        CHECK(BarRect(bar, QEBR_FREE) == free);
        CHECK(BarRect(bar, QEBR_BUTTON + firstId) == first);
        CHECK(BarRect(bar, QEBR_BUTTON + lastId) == last);
        // The area of all buttons runs from the corner of the first to the opposite corner of the
        // last, as there are no gaps.
        CHECK(BarRect(bar, QEBR_BUTTONS) == RECT{first.left, first.top, last.right, last.bottom});
        DestroyWindow(bar);
    }

    MakeBar(QEBS_ADD, {10, 10, 110, 30});
    RECT rect;
    // Delete is a valid button, but this bar was made without it, so there is no rectangle to
    // give.
    CHECK_FALSE(Send(bar, QEBM_GETRECT, QEBR_BUTTON + QEBBID_DEL, &rect));
    CHECK_FALSE(Send(bar, QEBM_GETRECT, QEBR_CAPTION, &rect)); // there is no icon
    CHECK_FALSE(Send(bar, QEBM_GETRECT, 4, &rect));
    // Without a rectangle to fill in the message fails.
    CHECK_FALSE(Send(bar, QEBM_GETRECT, QEBR_FREE));

    // The icon sits at the start of the free area, the caption two pixels after it.
    Send(bar, WM_SETICON, ICON_SMALL, LoadIconA(nullptr, IDI_APPLICATION));
    const int iconWidth = GetSystemMetrics(SM_CXSMICON);
    const RECT icon = BarRect(bar, QEBR_ICON);
    CHECK(icon.left == 1);
    CHECK(icon.right == iconWidth);
    // The icon is centred across the bar: one 16 high in a bar of 20 starts at 2.
    CHECK(icon.top == (20 - GetSystemMetrics(SM_CYSMICON)) / 2);
    CHECK(BarRect(bar, QEBR_CAPTION).left == iconWidth + 2);
}

TEST_CASE_FIXTURE(BarFixture, "image lists size the buttons, and a bar's own list leaves the others alone")
{
    // The bar is wider than its buttons need, so they can grow when wider images arrive.
    MakeBar(kAllButtons | QEBS_BTNPROPORTIONAL, {10, 10, 310, 30});
    const HWND other = parent.Add(WC_ZOEDITBARA, kAllButtons, "", {10, 40, 310, 60}, kBarId + 1);
    CHECK(Send(bar, QCCM_GETIMAGELIST) == QEB_STOCKFACES);
    CHECK(Send(bar, QEBM_GETHIGHLIGHTIMAGELIST) == QEB_STOCKSYMBOLS);

    const OwnedImageList wide = SolidImages({kRed}, {32, 16});
    CHECK(Send(bar, QCCM_SETIMAGELIST, 0, wide.Get()) == QEB_STOCKFACES);
    CHECK(Send(bar, QCCM_GETIMAGELIST) == As<LRESULT>(wide.Get()));
    CHECK(Send(other, QCCM_GETIMAGELIST) == QEB_STOCKFACES);
    // The images are twice as wide as high, so proportional buttons 20 high become 40 wide. Five
    // take 200 of the 300, and the first starts at 100.
    CHECK(BarRect(bar, QEBR_BUTTON + QEBBID_ADD) == RECT{100, 0, 140, 20});
    CHECK(Send(bar, QCCM_SETIMAGELIST, 0, QEB_STOCKLARGEFACES) == As<LRESULT>(wide.Get()));
    CHECK(Send(bar, QCCM_GETIMAGELIST) == QEB_STOCKLARGEFACES);
    CHECK(Send(bar, QEBM_SETHIGHLIGHTIMAGELIST, 0, QEB_STOCKLARGESYMBOLS) == QEB_STOCKSYMBOLS);
    DestroyWindow(bar);
    // The caller's list still has its image, so the bar did not destroy a list that it was given.
    // The other bar's stock images survive as well.
    CHECK(ImageList_GetImageCount(wide) == 1);
    CHECK(Send(other, QEBM_GETHIGHLIGHTIMAGELIST) == QEB_STOCKSYMBOLS);

    // A snapping bar fits its height to the buttons, unless the parent objects.
    MakeBar(kAllButtons | QEBS_BTNSNAP, {10, 70, 310, 130});
    const OwnedImageList square = SolidImages({kRed});
    parent.Clear();
    Send(bar, QCCM_SETIMAGELIST, 0, square.Get());
    // The button itself is asked how large its window must be for a 16 x 16 image. That saves the
    // test from assuming the width of the borders.
    RECT needed{0, 0, 16, 16};
    Send(Button(QEBBID_ADD), QIBM_CALCRECT, QIBCR_CONTENTTOWINDOW, &needed);
    CHECK(ClientRect(bar).bottom == GetRectHeight(needed));
    // The parent is asked before the change and told after it.
    CHECK(parent.Notifies() == Codes{QEBNM_SNAPPING, QEBNM_SNAPPED});

    MoveWindow(bar, 10, 70, 300, 60, TRUE);
    // Any answer but 0 to the first notification would be an objection, and 1 is given here. The
    // bar therefore keeps the 60 it was just moved to.
    parent.OnNotify(QEBNM_SNAPPING, [](NMHDR&) { return 1; });
    Send(bar, QCCM_SETIMAGELIST, 0, square.Get());
    CHECK(ClientRect(bar).bottom == 60);
}

TEST_CASE_FIXTURE(BarFixture, "a snapping bar fits the stock images when it is made, and again when its style is set")
{
    MakeBar(kAllButtons | QEBS_BTNSNAP, {10, 10, 310, 70});
    // The stock images are 15 high, so the height needed differs from that of the 16-pixel list
    // used above.
    RECT needed{0, 0, 16, 15};
    Send(Button(QEBBID_ADD), QIBM_CALCRECT, QIBCR_CONTENTTOWINDOW, &needed);
    CHECK(ClientRect(bar).bottom == GetRectHeight(needed));

    MoveWindow(bar, 10, 10, 300, 60, TRUE);
    parent.Clear();
    // The style is written back unchanged. Setting it is enough to make the bar fit itself again.
    SetWindowLongA(bar, GWL_STYLE, GetWindowLongA(bar, GWL_STYLE));
    CHECK(ClientRect(bar).bottom == GetRectHeight(needed));
    CHECK(parent.Notifies() == Codes{QEBNM_SNAPPING, QEBNM_SNAPPED});
}

TEST_CASE_FIXTURE(BarFixture, "each button shows its own image, counting only the buttons that the lists know")
{
    const OwnedImageList faces = SolidImages({kRed, kGreen, kBlue, kBlack}, {12, 12});
    // The image index is the number of buttons before this one that the mask names, and a mask of
    // 0 names all. Delete has add and edit before it: mask 0 gives index 2, blue; 0x1 or 0x2 gives
    // 1, green; 0x4 gives 0, red. Move up under 0x7 has three before it and shows the fourth
    // image, black.
    const struct {
        DWORD style;
        UINT mask;
        COLORREF shown;
    } rows[] = {
        {QEBS_DEL, 0, kBlue},     // every button has an image, whether the bar has it or not
        {QEBS_DEL, 0x1, kGreen},  // the images of add and delete only
        {QEBS_DEL, 0x2, kGreen},  // of edit and delete
        {QEBS_DEL, 0x4, kRed},    // of delete alone
        {QEBS_MOVE, 0x7, kBlack}, // move up after all three
        {QEBS_MOVE, 0x8, kRed},
    };
    for (const auto& [style, mask, shown] : rows) {
        CAPTURE(mask);
        MakeBar(style, {10, 10, 110, 30});
        // The symbols are switched off, as they would be drawn over the faces and hide part of the
        // colour.
        Send(bar, QEBM_SETHIGHLIGHTIMAGELIST, 0, 0);
        Send(bar, QCCM_SETIMAGELIST, mask, faces.Get());
        const HWND button = Button(style == QEBS_DEL ? QEBBID_DEL : QEBBID_MOVEUP);
        const Picture picture = CaptureClient(button);
        // A 12 x 12 image has 144 pixels, so 100 of one colour can come from that image alone and
        // leave some margin.
        CHECK(picture.Count(shown) >= 100);
        DestroyWindow(bar);
    }
}

TEST_CASE_FIXTURE(BarFixture, "the bar shows its caption and icon before the stock buttons")
{
    MakeBar(kAllButtons, {10, 10, 250, 34}, "Trees");
    Send(bar, WM_SETFONT, As<HFONT>(GetStockObject(DEFAULT_GUI_FONT)), TRUE);
    MakeList({"Alder", "Birch", "Cedar"}, LBS_NOTIFY, {10, 34, 250, 200});
    Bind();
    // The middle item enables all five buttons, so the picture shows each of them in colour.
    Send(list, LB_SETCURSEL, 1);
    // This picture serves as the reference for the icon: with it, fewer pixels at the start of the
    // bar keep the face colour.
    const Picture withoutIcon = CaptureClient(bar);
    Send(bar, WM_SETICON, ICON_SMALL, LoadIconA(nullptr, IDI_APPLICATION));
    const Picture picture = CaptureClient(bar);
    picture.Save("edit_bar.png");

    const COLORREF face = GetSysColor(COLOR_BTNFACE);
    const RECT free = BarRect(bar, QEBR_FREE);
    const RECT caption = BarRect(bar, QEBR_CAPTION);
    const RECT ink = picture.Crop(caption).BoundsOfAllBut(face);
    CHECK(ink.left >= 0);
    CHECK(ink.right - ink.left > 10);
    CHECK(picture.Crop(BarRect(bar, QEBR_ICON)).BoundsOfAllBut(face).right > 4);
    CHECK(withoutIcon.Crop({0, 0, 17, 24}).Count(face) > picture.Crop({0, 0, 17, 24}).Count(face));
    // Two columns of 24 rows make 48 pixels. All must be blank, so the caption stops short of the
    // buttons.
    CHECK(picture.Crop({free.right - 2, 0, free.right, 24}).Count(face) == 48);

    // Each enabled button shows a face and its symbol; the disabled ones only their embossed shapes.
    const Picture add = CaptureClient(Button(QEBBID_ADD));
    const Picture del = CaptureClient(Button(QEBBID_DEL));
    CHECK(add.Count(RGB(0, 128, 0)) > 5); // the green plus
    CHECK(del.Count(RGB(128, 0, 0)) > 5); // the dark red cross
    // Without a selection delete is disabled, so its red must vanish and the grey shape appear.
    Send(list, LB_SETCURSEL, -1);
    CHECK(CaptureClient(Button(QEBBID_DEL)).Count(RGB(128, 0, 0)) == 0);
    CHECK(CaptureClient(Button(QEBBID_DEL)).Count(GetSysColor(COLOR_GRAYTEXT)) > 5);
}

TEST_CASE_FIXTURE(BarFixture, "a parent may draw the bar's own area and the buttons' images")
{
    std::vector<DRAWITEMSTRUCT> requests;
    // Draw requests with the bar's id are answered with TRUE, which says that the parent has
    // drawn. Everything else takes its normal course.
    parent.onMessage = [&](UINT message, WPARAM wParam, LPARAM lParam) -> Answer {
        if (message != WM_DRAWITEM || wParam != kBarId)
            return std::nullopt;
        const auto& item = *As<DRAWITEMSTRUCT*>(lParam);
        requests.push_back(item);
        // The id -1 marks the bar's own area and is painted blue; a button's request carries the
        // button's id and is painted red.
        FillRect(item.hDC, &item.rcItem, GdiObject{CreateSolidBrush(item.itemID == UINT(-1) ? kBlue : kRed)});
        return TRUE;
    };
    MakeBar(QEBS_ADD | QEBS_DEL | QEBS_OWNERDRAW | QEBS_OWNERDRAWBUTTONS, {10, 10, 110, 30});
    Send(bar, QEBM_SETITEMDATA, 0, 11);
    Send(bar, QEBM_SETITEMDATA, QEBBID_DEL, 33);
    // Requests made before the data was set are dropped, so the ones found below carry the values
    // 11 and 33.
    requests.clear();
    InvalidateRect(bar, nullptr, TRUE);
    // The buttons are windows of their own and have to be invalidated one by one to draw again.
    for (const HWND button : {Button(QEBBID_ADD), Button(QEBBID_DEL)})
        InvalidateRect(button, nullptr, TRUE);
    const Picture picture = CaptureClient(bar);

    const auto find = [&](UINT id) {
        const auto found = std::ranges::find(requests, id, &DRAWITEMSTRUCT::itemID);
        // Stops the test when the request never came, as the iterator could not be read then.
        REQUIRE(found != requests.end());
        CHECK((found->CtlType == ODT_STATIC && found->CtlID == kBarId && found->hwndItem == bar));
        return *found;
    };
    const DRAWITEMSTRUCT own = find(UINT(-1));
    CHECK(own.itemData == 11);
    // Two buttons of 20 leave 60 of the 100 pixels free, and the area handed to the parent ends
    // one pixel before that.
    CHECK(own.rcItem == RECT{0, 0, 59, 20});
    CHECK(find(QEBBID_DEL).itemData == 33);
    CHECK(picture.Count(kBlue) > 0);
    CHECK(CaptureClient(Button(QEBBID_ADD)).Count(kRed) > 0);
}

TEST_CASE_FIXTURE(BarFixture, "colours reach the buttons, and a callback icon is asked of the parent")
{
    MakeBar(kAllButtons, {10, 10, 210, 30}, "Herbs");
    // CLR_INVALID is the former colour here and says that none had been set.
    CHECK(Send(bar, QCCM_SETBKCLR, 0, kBlue) == LRESULT(CLR_INVALID));
    CHECK(Send(bar, QCCM_GETBKCLR) == LRESULT(kBlue));
    CHECK(Send(bar, QCCM_SETTEXTCLR, 0, kWhite) == LRESULT(CLR_INVALID));
    CHECK(Send(bar, QCCM_GETTEXTCLR) == LRESULT(kWhite));
    CHECK(CaptureClient(Button(QEBBID_ADD)).Count(kBlue) > 50);
    // The common control message and the library's own share one colour: the blue set through the
    // latter is returned by the former.
    CHECK(Send(bar, CCM_SETBKCOLOR, 0, kGreen) == LRESULT(kBlue));
    CHECK(CaptureClient(Button(QEBBID_ADD)).Count(kGreen) > 50);

    const HICON icon = LoadIconA(nullptr, IDI_APPLICATION);
    parent.OnNotify(QEBNM_GETICON, [&](NMHDR& header) {
        CHECK(header.hwndFrom == bar);
        return As<LRESULT>(icon);
    });
    // The callback value is passed in place of an icon handle and makes the bar ask its parent for
    // the icon.
    Send(bar, WM_SETICON, ICON_SMALL, LPSTR_TEXTCALLBACKA);
    RECT rect;
    // The caption's rectangle is available now because the parent supplied an icon.
    CHECK(Send(bar, QEBM_GETRECT, QEBR_CAPTION, &rect));
    CHECK(parent.Count(QEBNM_GETICON) > 0);

    // A printed bar looks as it does on the screen. Erasing is left to the default, which has no brush for the class.
    UpdateWindow(bar);
    const Picture shown = CaptureClient(bar);
    // The canvas has the bar's size and starts in the face colour, as printing does not paint the
    // background.
    const Canvas canvas(200, 20, GetSysColor(COLOR_BTNFACE));
    Send(bar, WM_PRINT, HDC(canvas), PRF_CLIENT | PRF_ERASEBKGND);
    // Five buttons of 20 take the second half of the 200 pixels. They are child windows, which the
    // print flags leave out, so only the first 100 are compared.
    CHECK(canvas.Capture().Crop({0, 0, 100, 20}) == shown.Crop({0, 0, 100, 20}));
}

TEST_CASE_FIXTURE(BarFixture, "a vertical bar writes its caption down the free area, above the buttons")
{
    MakeBar(kAllButtons | QEBS_VERTICAL, {10, 10, 34, 250}, "Seeds");
    Send(bar, WM_SETFONT, As<HFONT>(GetStockObject(DEFAULT_GUI_FONT)), TRUE);
    const Picture picture = CaptureClient(bar);
    picture.Save("edit_bar_vertical.png");
    const RECT free = BarRect(bar, QEBR_FREE);
    // The bar is 24 wide and 240 long. Five square buttons take 120 of that and the upper half
    // stays free.
    CHECK(free == RECT{0, 0, 24, 120});
    const RECT ink = picture.Crop(free).BoundsOfAllBut(GetSysColor(COLOR_BTNFACE));
    // A caption of five letters is wider than high when written across, so taller ink means that
    // it runs downwards.
    CHECK(GetRectHeight(ink) > GetRectWidth(ink));
    CHECK(ink.top >= 2);
}

TEST_CASE_FIXTURE(BarFixture, "a callback caption is drawn whole, though the parent tells no length for it")
{
    constexpr char kCaption[] = "Larch and lime";
    MakeBar(QEBS_ADD, {10, 10, 210, 30}, kCaption);
    Send(bar, WM_SETFONT, As<HFONT>(GetStockObject(DEFAULT_GUI_FONT)), TRUE);
    // The picture with a stored caption is the standard that the callback caption must match pixel
    // for pixel.
    const Picture stored = CaptureClient(bar);

    parent.OnNotify(QCCNM_GETCAPTIONA, [&](NMHDR& header) {
        auto& request = reinterpret_cast<CaptionNotifyA&>(header);
        // A request without room for text gets 0, so the bar cannot learn the length in advance
        // and has to work from the text it receives.
        if (!request.buffer || request.size <= 0)
            return 0;
        // The copy is cut to the size offered and always terminated, so its length can be measured
        // afterwards.
        lstrcpynA(request.buffer, kCaption, request.size);
        return lstrlenA(request.buffer);
    });
    SetWindowTextA(bar, LPSTR_TEXTCALLBACKA);
    CHECK(CaptureClient(bar) == stored);
}
