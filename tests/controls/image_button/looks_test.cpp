/*
 * Checks what a button draws, pixel by pixel, and the sizes it computes for itself. Dress() makes
 * a button with known colours, font and image, Show() sets its state and Printed() renders it into
 * an off-screen canvas, usually in that order. The tables then give the expected colours or
 * rectangles, which rest on a button of 80 by 40 pixels and images of 16 by 16. Where the parent
 * takes part in the drawing, a test installs a handler and removes it before the locals it refers
 * to go away.
 */
#include "fixture.h"

#include <tests/support/changes_while_asked.h>

namespace {

// Uneven channel values make these colours easy to tell from each other and from the image and
// text colours. Added together, face and highlight overflow in each channel, which the chequered
// background relies on.
constexpr COLORREF kFace = RGB(200, 190, 180);
constexpr COLORREF kHighlight = RGB(100, 250, 240);
constexpr COLORREF kShadow = RGB(90, 80, 70);
constexpr int kWidth = GetRectWidth(kButtonRect);
constexpr int kHeight = GetRectHeight(kButtonRect);

struct LooksFixture : ButtonFixture {
    // Make() gives a new window each time, so colours, font and image list have to be sent again.
    template <class Char = char>
    void Dress(DWORD style, const Char* caption = ZO_TEXT(Char, ""))
    {
        Make(style, caption);
        Send(button, QIBM_SETFACECLR, 0, kFace);
        Send(button, QIBM_SETHIGHLIGHTCLR, 0, kHighlight);
        Send(button, QIBM_SETSHADOWCLR, 0, kShadow);
        Send(button, QCCM_SETTEXTCLR, 0, kBlue);
        Send(button, WM_SETFONT, font.Get());
        Send(button, QCCM_SETIMAGELIST, QIBI_NORMAL, square.Get());
    }

    // The wide mask replaces the whole state, so nothing is left over from an earlier call.
    void Show(UINT state) const { Send(button, QIBM_SETSTATE, state, 0xFFFF); }

    // WM_PRINT draws into a canvas of its own, so the result does not depend on what covers the
    // window on the screen.
    Picture Printed() const
    {
        const Canvas canvas{kWidth, kHeight};
        Send(button, WM_PRINT, HDC{canvas}, PRF_CLIENT);
        return canvas.Capture();
    }

    // Measures with the same font that Dress() gives the button; otherwise the expected sizes
    // would not match.
    SIZE Extent(const std::string& text) const
    {
        const WindowDc dc{button};
        const Selection selection{dc, font};
        SIZE size{};
        GetTextExtentPointA(dc, text.c_str(), text.size(), &size);
        return size;
    }

    // The result is relative to the content, whose top left corner is 0, 0, so the frame around it
    // gives negative left and top values.
    RECT Ideal() const
    {
        RECT rect{};
        Send(button, QIBM_CALCRECT, QIBCR_IDEAL, &rect);
        return rect;
    }

    const OwnedImageList square = SolidImages({kRed});
    // Without smoothing, the caption's pixels have exactly the text colour, so they can be counted
    // and compared.
    const GdiObject<HFONT> font{
        CreateFontA(-13, 0, 0, 0, FW_BOLD, 0, 0, 0, ANSI_CHARSET, 0, 0, NONANTIALIASED_QUALITY, 0, "Tahoma")};
};

constexpr RECT ImageAt(int x, int y) { return {x, y, x + kImageSide, y + kImageSide}; }

} // namespace

TEST_CASE_FIXTURE(LooksFixture, "the frames, from the outside in")
{
    using Colours = std::vector<COLORREF>;
    // This colour comes from the system and cannot be set on the button, so it is read at run
    // time.
    const COLORREF dark = GetSysColor(COLOR_WINDOWFRAME);
    const struct {
        DWORD style;
        UINT state;
        // The colours run from the outermost pixel inward. The two lists of a row must be equally
        // long, since the loop takes its limit from the first.
        Colours topLeft, bottomRight;
    } rows[] = {
        {0, 0, {kFace}, {kFace}},
        {QIBS_3DFRAME, 0, {kHighlight, kFace, kFace}, {dark, kShadow, kFace}},
        {QIBS_3DFRAME, BST_PUSHED, {dark, kShadow, kFace}, {kHighlight, kFace, kFace}},
        {QIBS_3DFRAME | QIBS_DEFAULT, 0, {dark, kHighlight, kFace}, {dark, dark, kShadow}},
        {QIBS_3DFRAME | QIBS_THINFRAME, 0, {kHighlight, kFace}, {kShadow, kFace}},
        {QIBS_THINFRAME, BST_PUSHED, {kShadow, kFace}, {kHighlight, kFace}},
        {QIBS_THINFRAME | QIBS_HOTTRACK, 0, {kFace}, {kFace}},
        {QIBS_THINFRAME | QIBS_HOTTRACK, QIBST_HOT, {kHighlight}, {kShadow}},
    };
    for (const auto& row : rows) {
        CAPTURE(&row - rows);
        Dress(row.style);
        Show(row.state);
        const Picture picture = Printed();
        for (int depth = 0; depth < std::ssize(row.topLeft); ++depth) {
            // Each side is sampled at its middle, away from the corners where light and dark edges
            // meet. At depth 1 the four points are (1, 20), (40, 1), (78, 20) and (40, 38).
            CHECK(picture.At(depth, kHeight / 2) == row.topLeft[depth]);
            CHECK(picture.At(kWidth / 2, depth) == row.topLeft[depth]);
            CHECK(picture.At(kWidth - 1 - depth, kHeight / 2) == row.bottomRight[depth]);
            CHECK(picture.At(kWidth / 2, kHeight - 1 - depth) == row.bottomRight[depth]);
        }
        // Painting to the screen and printing must give the same picture.
        CHECK(CaptureClient(button) == picture);
    }
}

TEST_CASE_FIXTURE(LooksFixture, "the image takes its side and the caption the opposite one")
{
    // The content of a 3-D button lies five pixels in.
    const struct {
        DWORD style;
        // The image is expected exactly: centred, it starts at (80 - 16) / 2 = 32 and (40 - 16) /
        // 2 = 12, and on the right at 75 - 16 = 59. The caption's rectangle is merely a box that
        // must enclose the text. Without the focus rectangle the content moves two pixels outward,
        // from 5 to 3.
        RECT image, caption;
    } rows[] = {
        {QIBS_IMAGECENTRE, ImageAt(32, 12), {}},
        {QIBS_IMAGESTRETCH, {5, 5, 75, 35}, {}},
        {QIBS_IMAGELEFT | QIBS_NOFOCUSRECT, ImageAt(3, 12), {}},
        {QIBS_IMAGELEFT | QIBS_TEXT, ImageAt(5, 12), {55, 10, 75, 30}},
        {QIBS_IMAGERIGHT | QIBS_TEXT, ImageAt(59, 12), {5, 10, 25, 30}},
        {QIBS_IMAGETOP | QIBS_TEXT, ImageAt(32, 5), {30, 21, 50, 35}},
        {QIBS_IMAGEBOTTOM | QIBS_TEXT, ImageAt(32, 19), {30, 5, 50, 19}},
        {QIBS_TEXTONLY | QIBS_TEXT, {}, {30, 10, 50, 30}},
    };
    for (const auto& row : rows) {
        CAPTURE(row.style);
        Dress(row.style | QIBS_3DFRAME, "H");
        const Picture picture = Printed();
        CHECK(picture.BoundsOf(kRed) == row.image);
        // If as many blue pixels lie inside the box as in the whole picture, none lies outside it.
        CHECK(picture.Count(kBlue, row.caption) == picture.Count(kBlue));
        // An empty box means that no text may be drawn, although a caption of "H" is set in every
        // row.
        CHECK((picture.Count(kBlue) > 0) == !IsRectEmpty(&row.caption));
    }

    Dress(QIBS_3DFRAME);
    Show(BST_PUSHED);
    // A press moves the content one pixel right and down, from (32, 12) to (33, 13).
    CHECK(Printed().BoundsOf(kRed) == ImageAt(33, 13));
    Send(button, QIBM_SETSTYLE, QIBS_NOPUSHSHIFT);
    CHECK(Printed().BoundsOf(kRed) == ImageAt(32, 12));
    Send(button, QIBM_SETMARGIN, 7);
    // The wide margin leaves less height than the image needs, so ten of its sixteen rows remain,
    // 15 up to 25.
    CHECK(Printed().BoundsOf(kRed) == RECT{32, 15, 48, 25});
}

TEST_CASE_FIXTURE(LooksFixture, "each state shows its own image, or the one it falls back on")
{
    // Image n is a solid square of colour n + 1, so a single pixel tells which one was drawn.
    const OwnedImageList numbered = SolidImages({1, 2, 3, 4, 5, 6, 7});
    constexpr UINT kAll = 0x7F;
    const struct {
        DWORD style;
        // The images go to the slots in the order of the set bits. 0x29 has bits 0, 3 and 5, so a
        // checked button, whose slot is bit 5, shows image 2, while a pushed one finds bit 1 clear
        // and falls back on image 0.
        UINT state, slots;
        int index;
    } rows[] = {
        {0, 0, kAll, 0},
        {0, BST_PUSHED, kAll, 1},
        {0, BST_FOCUS, kAll, 2},
        {QIBS_NOFOCUSRECT, BST_FOCUS, kAll, 0},
        {0, QIBST_DISABLED, kAll, 3},
        {QIBS_HOTTRACK, 0, kAll, 4},
        {QIBS_HOTTRACK, QIBST_HOT, kAll, 0},
        {QIBS_HOTTRACK, 0, QIBI_NORMAL | QIBI_PUSHED, 1},
        {QIBS_STICKY, BST_CHECKED, kAll, 5},
        {QIBS_STICKY, BST_INDETERMINATE, kAll, 6},
        {QIBS_STICKY, BST_INDETERMINATE, QIBI_NORMAL | QIBI_PUSHED, 1},
        {QIBS_STICKY, BST_CHECKED, 0x29, 2},
        {0, BST_PUSHED, 0x29, 0},
    };
    for (const auto& row : rows) {
        CAPTURE(&row - rows);
        Dress(row.style);
        // The message returns the list it replaces, here the one that Dress() set.
        CHECK(Send(button, QCCM_SETIMAGELIST, row.slots, numbered.Get()) == As<LRESULT>(square.Get()));
        Show(row.state);
        CHECK(Printed().At(kInside) == row.index + 1);
    }

    Dress(0);
    Send(button, QCCM_SETIMAGELIST, QIBI_PUSHED, numbered.Get());
    // The new list serves just the pushed slot and the old list is gone, so a button at rest has
    // no image and shows its face.
    CHECK(Printed().At(kInside) == kFace);
}

TEST_CASE_FIXTURE(LooksFixture, "a disabled button is embossed, and a hot one has its own text colour")
{
    Dress(QIBS_IMAGELEFT | QIBS_TEXT | QIBS_HOTTRACK, "H");
    Send(button, QIBM_SETTBAR97TEXTCLR, 0, kGreen);
    const int ink = Printed().Count(kBlue);
    Show(QIBST_HOT);
    // An equal count means that the hot caption has the same shape and differs in colour alone.
    CHECK(Printed().Count(kGreen) == ink);

    Show(QIBST_DISABLED);
    const Picture picture = Printed();
    CHECK(picture.Count(kRed) + picture.Count(kBlue) == 0);
    // The image becomes a flat grey square of 16 * 16 = 256 pixels, and the caption adds its own
    // ink in the same grey.
    CHECK(picture.Count(GetSysColor(COLOR_GRAYTEXT)) == ink + kImageSide * kImageSide);
    // Looks to the right of the image, so the highlight found there belongs to the caption.
    CHECK(picture.Count(GetSysColor(COLOR_BTNHIGHLIGHT), {50, 0, kWidth, kHeight}) > 0);
}

TEST_CASE_FIXTURE(LooksFixture, "the background: chequered when stuck, the focus colour, or the parent's")
{
    Dress(QIBS_STICKY);
    Show(BST_INDETERMINATE);
    // The second colour is face plus highlight, each channel wrapping at 256: 200 + 100 = 300
    // gives 44, 190 + 250 = 440 gives 184, and 180 + 240 = 420 gives 164.
    const COLORREF wrappedSum = RGB(300 - 256, 440 - 256, 420 - 256);
    const Picture stuck = Printed();
    // The sample has 100 pixels clear of the image, and a chequered pattern gives each colour half
    // of them.
    CHECK(stuck.Count(kFace, {10, 10, 20, 20}) == 50);
    CHECK(stuck.Count(wrappedSum, {10, 10, 20, 20}) == 50);

    Show(0);
    Send(button, QCCM_SETFOCUSCLR, 0, kGreen);
    // Before a focus style is set, this message does not bring the focus to the button.
    Send(button, QCCM_ERRORFOCUS);
    CHECK(GetFocus() != button);
    Send(button, QCCM_SETFOCUSSTYLE, QCCFS_ERROR);
    SetFocus(button);
    // Under QCCFS_ERROR ordinary focus keeps the face colour. The colour appears after
    // QCCM_ERRORFOCUS and goes again with the focus.
    CHECK(Printed().At(10, 10) == kFace);
    Send(button, QCCM_ERRORFOCUS);
    CHECK(Printed().At(10, 10) == kGreen);
    SetFocus(parent);
    CHECK(Printed().At(10, 10) == kFace);
    CHECK(Send(button, QCCM_SETFOCUSSTYLE, QCCFS_ALWAYS) == QCCFS_ERROR);
    SetFocus(button);
    CHECK(Printed().At(10, 10) == kGreen);

    // Make() instead of Dress(): without a face colour of its own the button asks the parent.
    Make(0);
    HBRUSH brush = GetSysColorBrush(COLOR_WINDOW);
    parent.onMessage = [&](UINT message, WPARAM dc, LPARAM) -> Answer {
        if (message != WM_CTLCOLORBTN)
            return std::nullopt;
        // The background colour set here is what must show, not the colour of the brush that is
        // returned.
        SetBkColor(As<HDC>(dc), kShadow);
        return As<LRESULT>(brush);
    };
    CHECK(Printed().At(10, 10) == kShadow);
    // The handler holds the brush by reference and so returns null from now on; the button then
    // ignores the colour and uses the system's.
    brush = nullptr;
    CHECK(Printed().At(10, 10) == GetSysColor(COLOR_BTNFACE));
    // The handler refers to a local variable, while the button lives on until the fixture goes.
    parent.onMessage = {};
}

TEST_CASE_TEMPLATE("corner marks stand in for the focus rectangle", Char, char, WCHAR)
{
    LooksFixture fixture;
    // A strip of the top row between the corner marks, 20 pixels long and one high. It is all face
    // without the focus; the dotted focus rectangle takes every second pixel and leaves 10.
    const RECT topEdge{10, 1, 30, 2};
    fixture.Dress<Char>(0);
    CHECK(fixture.Printed().BoundsOf(kBlack) == RECT{1, 1, kWidth - 1, kHeight - 1});
    CHECK(fixture.Printed().Count(kFace, topEdge) == 20);
    fixture.Show(BST_FOCUS);
    CHECK(fixture.Printed().Count(kFace, topEdge) == 10);

    Send(fixture.button, QIBM_SETSTYLE, QIBS_NOFOCUSRECT);
    // With QIBS_NOFOCUSRECT the wide version draws nothing in black, while the char version still
    // does.
    CHECK((fixture.Printed().Count(kBlack) == 0) == kIsWide<Char>);
}

TEST_CASE_FIXTURE(LooksFixture, "the parent's drawing shows only when it answers non-zero")
{
    Dress(QIBS_OWNERDRAW | QIBS_OWNERERASE | QIBS_STICKY);
    Show(BST_CHECKED | BST_FOCUS);
    Send(button, QIBM_SETDATA, 0, 9);
    LRESULT drew = TRUE;
    parent.onMessage = [&](UINT message, WPARAM, LPARAM lParam) -> Answer {
        if (message != WM_DRAWITEM)
            return std::nullopt;
        const auto& item = *As<DRAWITEMSTRUCT*>(lParam);
        // The state was set without BST_PUSHED, yet a checked sticky button is reported as
        // selected too.
        CHECK(item.itemState == (ODS_SELECTED | ODS_CHECKED | ODS_FOCUS));
        CHECK(item.itemData == 9);
        // Item 0 is the content and the other request the background, so the two colours show
        // which rectangle each was given.
        FillRect(item.hDC, &item.rcItem, GdiObject{CreateSolidBrush(item.itemID == 0 ? kBlue : kGreen)});
        return drew;
    };
    CHECK(Printed().BoundsOf(kGreen) == RECT{0, 0, kWidth, kHeight});
    // The rectangle is uneven because pressed content moves by one pixel: an inset of 3 gives 3 +
    // 1 = 4 on the left and 80 - 3 + 1 = 78 on the right.
    CHECK(Printed().BoundsOf(kBlue) == RECT{4, 4, kWidth - 2, kHeight - 2});
    drew = FALSE;
    // The parent fills its device context as before, but after an answer of zero none of it
    // reaches the canvas.
    CHECK(Printed().At(kInside) == kWhite);
    parent.onMessage = {};
}

TEST_CASE_FIXTURE(LooksFixture, "WM_PRINT always erases, unless the button must be visible and is not")
{
    Dress(0);
    ShowWindow(button, SW_HIDE);
    const Canvas canvas{kWidth, kHeight};
    CHECK(Send(button, WM_PRINT, HDC{canvas}, PRF_CHECKVISIBLE | PRF_CLIENT) == 0);
    CHECK(canvas.Capture().Count(kFace) == 0);
    CHECK(Send(button, WM_PRINT, HDC{canvas}, 0) == 0);
    // Even without flags the whole area of 80 * 40 = 3200 pixels is erased, and no content is
    // drawn over it.
    CHECK(canvas.Capture().Count(kFace) == kWidth * kHeight);
}

TEST_CASE_FIXTURE(LooksFixture, "the ideal rectangle holds image and caption, with room for a default frame")
{
    Dress(QIBS_3DFRAME | QIBS_TEXT | QIBS_IMAGELEFT, "Caption");
    const auto [width, height] = Extent("Caption");
    // Image and caption stand side by side, so widths add up and the larger height counts. The
    // inset is 6, one more than the 5 at which the content really lies, which keeps room for a
    // default frame.
    CHECK(Ideal() == RECT{-6, -6, 16 + width + 1 + 6, std::max<LONG>(16, height + 1) + 6});
    Send(button, QIBM_SETSTYLE, QIBS_THINFRAME | QIBS_NOFOCUSRECT | QIBS_TEXT | QIBS_IMAGETOP);
    // With the image on top the heights add up instead, and the thin frame without a focus
    // rectangle needs an inset of 3.
    CHECK(Ideal() == RECT{-3, -3, width + 1 + 3, 16 + height + 1 + 3});
    Send(button, QIBM_SETSTYLE, QIBS_TEXT | QIBS_TEXTONLY);
    CHECK(Ideal() == RECT{-4, -4, width + 4, height + 3 + 4});

    RECT rect{10, 10, 20, 20};
    CHECK(Send(button, QIBM_CALCRECT, QIBCR_CONTENTTOWINDOW, &rect) == 1);
    // The conversion uses the real inset of 3, where the ideal size above reserved 4.
    CHECK(rect == RECT{7, 7, 23, 23});
    Send(button, QIBM_CALCRECT, QIBCR_WINDOWTOCONTENT, &rect);
    CHECK(rect == RECT{10, 10, 20, 20});
    CHECK(Send(button, QIBM_CALCRECT, QIBCR_IDEAL, 0) == 0);
}

TEST_CASE_FIXTURE(LooksFixture, "a snapping button follows its content unless the parent objects")
{
    Make(QIBS_SNAPSIZE | QIBS_NOFOCUSRECT | WS_BORDER);
    const int icon = GetSystemMetrics(SM_CXICON);
    // Drops what creation sent, so the list below belongs to the icon alone.
    parent.Clear();
    Send(button, WM_SETICON, ICON_BIG, LoadIconA(nullptr, IDI_WARNING));
    // The content has two pixels of space on each side, hence the 4.
    CHECK(ClientRect(button) == RECT{0, 0, icon + 4, icon + 4});
    CHECK(parent.Notifies() == Codes{QIBNM_SNAPPING, QIBNM_SNAPPED});
    CHECK(Printed().At(icon / 2, icon / 2) != Printed().At(4, 4));

    Send(button, QCCM_SETIMAGELIST, QIBI_NORMAL, square.Get());
    CHECK(ClientRect(button).right == kImageSide + 4);
    // Values outside the range change nothing; the returned 1 is the margin still in force. The
    // call with 16 then returns the same 1 and is accepted.
    for (const int refused : {17, -1})
        CHECK(Send(button, QIBM_SETMARGIN, refused) == 1);
    CHECK(Send(button, QIBM_SETMARGIN, 16) == 1);
    // Each side now takes 16 + 1 pixels, which makes 34 in all.
    CHECK(ClientRect(button).right == kImageSide + 34);

    parent.Clear();
    // A non-zero answer refuses the new size, so the client area keeps its width and QIBNM_SNAPPED
    // is not sent.
    parent.OnNotify(QIBNM_SNAPPING, [](NMHDR&) { return TRUE; });
    Send(button, QIBM_SETMARGIN, 0);
    CHECK(ClientRect(button).right == kImageSide + 34);
    CHECK(parent.Notifies() == Codes{QIBNM_SNAPPING});
}

TEST_CASE_FIXTURE(LooksFixture, "a change that the parent makes while it gives the caption is what the button shows")
{
    const auto make = [&] {
        Dress(QIBS_TEXT | QIBS_IMAGELEFT);
        // With a callback caption the button must ask the parent while it draws, which gives the
        // parent its chance to change the button in the middle.
        Send(button, WM_SETTEXT, 0, LPSTR_TEXTCALLBACKA);
        return button;
    };
    CheckChangesWhileAsked(parent, QCCNM_GETCAPTIONA,
                           {{"the image goes right", [&] { Send(button, QIBM_SETSTYLE, QIBS_TEXT | QIBS_IMAGERIGHT); }},
                            {"a wider margin", [&] { Send(button, QIBM_SETMARGIN, 8); }},
                            {"a caption of its own", [&] { SetWindowTextA(button, "Own"); }}},
                           make, [&] { return Printed(); });
}
