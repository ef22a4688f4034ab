#include "fixture.h"

#include <galdry/paint.h>
#include <tests/support/changes_while_asked.h>

namespace {

GdiObject<HBITMAP> SolidBitmap(int width, int height, COLORREF colour)
{
    const std::vector<DWORD> pixels(width * height, RGB(GetBValue(colour), GetGValue(colour), GetRValue(colour)));
    return GdiObject<HBITMAP>{CreateBitmap(width, height, 1, 32, pixels.data())};
}

} // namespace

TEST_CASE_FIXTURE(LinkFixture, "with the focus, a centred text gets a dotted rectangle one pixel round it")
{
    Make(SS_CENTER | WS_TABSTOP, "Centred");
    const Picture unfocused = Printed();
    SetFocus(link);
    const Picture focused = Printed();
    focused.Save("hyperlink_focus.png");

    RECT text{0, 0, kLinkWidth, kLinkHeight};
    {
        const Canvas canvas{1, 1};
        const Selection selection{canvas, GetFont(link)};
        DrawTextA(canvas, "Centred", -1, &text, DT_CENTER | DT_CALCRECT);
    }
    OffsetRect(&text, (kLinkWidth - GetRectWidth(text)) / 2, 0);
    RECT focus = text;
    InflateRect(&focus, 1, 1);
    OffsetRect(&focus, 0, 1); // it would stick out at the top only
    const RECT changed = [&] {
        RECT bounds{kLinkWidth, kLinkHeight, 0, 0};
        for (int y = 0; y < kLinkHeight; ++y)
            for (int x = 0; x < kLinkWidth; ++x)
                if (focused.At(x, y) != unfocused.At(x, y))
                    bounds = {std::min<LONG>(bounds.left, x), std::min<LONG>(bounds.top, y),
                              std::max<LONG>(bounds.right, x + 1), std::max<LONG>(bounds.bottom, y + 1)};
        return bounds;
    }();
    CHECK(changed == focus);
}

TEST_CASE_FIXTURE(LinkFixture, "the font copy is underlined unless the style says not")
{
    Make(SS_LEFT);
    const HFONT copy = GetFont(link);
    REQUIRE(copy);
    CHECK(copy != font.Get());
    LOGFONTA description{};
    GetObjectA(copy, sizeof description, &description);
    CHECK(description.lfUnderline);
    CHECK(std::string{description.lfFaceName} == "Tahoma");

    SetStyle(link, GetStyle(link) | QHLS_NOUNDERLINE);
    GetObjectA(GetFont(link), sizeof description, &description);
    CHECK(!description.lfUnderline);
    CHECK(GetObjectType(copy) == 0);

    Send(link, WM_SETFONT);
    CHECK(!GetFont(link));
}

TEST_CASE_FIXTURE(LinkFixture, "an image fits the window to its size, and is the control's")
{
    Make(SS_LEFT);
    GdiObject first = SolidBitmap(100, 20, kGreen);
    CHECK(Send(link, STM_SETIMAGE, IMAGE_BITMAP, first.Get()) == 0);
    const HBITMAP shown = first.Release();
    CHECK(ClientRect(link) == RECT{0, 0, 100, 20});
    CHECK(WindowRect(link).left == WindowRect(parent).left + kLinkRect.left);
    CHECK((GetStyle(link) & SS_TYPEMASK) == SS_BITMAP);
    CHECK(CaptureClient(link).Count(kGreen) == 100 * 20);

    UINT type = 0;
    CHECK(Send(link, STM_GETIMAGE, IMAGE_ICON, &type) == As<LRESULT>(shown));
    CHECK(type == QHLIMAGE_BITMAP);

    // The same image again stays; another replaces and releases it.
    Send(link, STM_SETIMAGE, IMAGE_BITMAP, shown);
    CHECK(GetObjectType(shown) == OBJ_BITMAP);
    const HBITMAP second = SolidBitmap(40, 30, kRed).Release();
    Send(link, QHLM_SETIMAGE, QHLIMAGE_BITMAP, second);
    CHECK(GetObjectType(shown) == 0);
    CHECK(ClientRect(link) == RECT{0, 0, 40, 30});

    // No image turns it back into a text.
    Send(link, QHLM_SETIMAGE, QHLIMAGE_NONE, 0);
    CHECK(GetObjectType(second) == 0);
    CHECK((GetStyle(link) & SS_TYPEMASK) == SS_LEFT);
    MoveWindow(link, kLinkRect.left, kLinkRect.top, kLinkWidth, kLinkHeight, TRUE);
    CHECK(Ink() == kBlue);
}

TEST_CASE_FIXTURE(LinkFixture, "with SS_RIGHTJUST the bottom-right corner stays, and SS_REALSIZEIMAGE keeps the size")
{
    Make(SS_LEFT | SS_RIGHTJUST);
    const RECT before = WindowRect(link);
    Send(link, STM_SETIMAGE, IMAGE_BITMAP, SolidBitmap(100, 20, kGreen).Release());
    const RECT after = WindowRect(link);
    CHECK(after.right == before.right);
    CHECK(after.bottom == before.bottom);
    CHECK(ClientRect(link) == RECT{0, 0, 100, 20});

    Make(SS_LEFT | SS_REALSIZEIMAGE);
    Send(link, STM_SETIMAGE, IMAGE_ICON, CopyIcon(LoadIconA(nullptr, IDI_WARNING)));
    CHECK(ClientRect(link) == RECT{0, 0, kLinkWidth, kLinkHeight});
    CHECK((GetStyle(link) & SS_TYPEMASK) == SS_ICON);
    CHECK(Send(link, STM_GETICON) != 0);
}

TEST_CASE_FIXTURE(LinkFixture, "an owner-drawn link asks its parent to draw")
{
    int drawn = 0;
    parent.onMessage = [&](UINT message, WPARAM, LPARAM lParam) -> Answer {
        if (message != WM_DRAWITEM)
            return std::nullopt;
        const auto& item = *As<DRAWITEMSTRUCT*>(lParam);
        drawn += item.CtlType == ODT_STATIC && item.itemID == UINT(-1) && item.itemState == ODS_DEFAULT &&
                 item.hwndItem == link;
        FillSolidRect(item.hDC, &item.rcItem, kGreen);
        return TRUE;
    };
    Make(SS_OWNERDRAW);
    CHECK(Printed().Count(kGreen) == kLinkWidth * kLinkHeight);
    CHECK(drawn >= 1);
}

TEST_CASE_FIXTURE(LinkFixture, "the static types and options lay the text out")
{
    const struct {
        DWORD style;
        LPCSTR text;
        UINT format;
    } rows[] = {
        {SS_LEFT, "A&B", DT_LEFT},
        {SS_LEFT | SS_NOPREFIX, "A&B", DT_LEFT | DT_NOPREFIX},
        {SS_CENTER, "Middle", DT_CENTER},
        {SS_RIGHT, "End", DT_RIGHT},
        {SS_LEFTNOWORDWRAP | SS_CENTERIMAGE, "One line, centred", DT_SINGLELINE | DT_VCENTER},
        {0x10, "Plain", 0},
    };
    for (const auto& row : rows) {
        CAPTURE(row.text);
        Make(row.style, row.text);
        const Canvas canvas{kLinkWidth, kLinkHeight, kPaper};
        const Selection selection{canvas, GetFont(link)};
        SetBkMode(canvas, TRANSPARENT);
        SetTextColor(canvas, kBlue);
        RECT rect{0, 0, kLinkWidth, kLinkHeight};
        DrawTextA(canvas, row.text, -1, &rect, row.format);
        CHECK(Printed() == canvas.Capture());
    }
}

TEST_CASE_FIXTURE(LinkFixture, "an icon is drawn at the top left")
{
    Make(SS_LEFT | SS_REALSIZEIMAGE);
    Send(link, STM_SETICON, CopyIcon(LoadIconA(nullptr, IDI_ERROR)));
    CHECK((GetStyle(link) & SS_TYPEMASK) == SS_ICON);
    const RECT drawn = Printed().BoundsOfAllBut(kPaper);
    CHECK(drawn.left >= 0);
    CHECK(drawn.right <= 32);
    CHECK(drawn.bottom <= 32);
    CHECK(!IsRectEmpty(&drawn));
}

TEST_CASE_FIXTURE(LinkFixture, "a change that the parent makes while it gives the text is what the link shows")
{
    const GdiObject<HFONT> larger{
        CreateFontA(-20, 0, 0, 0, FW_BOLD, 0, 0, 0, ANSI_CHARSET, 0, 0, NONANTIALIASED_QUALITY, 0, "Tahoma")};
    const auto make = [&] {
        Make(SS_LEFT, "");
        Send(link, WM_SETTEXT, 0, LPSTR_TEXTCALLBACKA);
        return link;
    };
    CheckChangesWhileAsked(parent, QHLNM_GETTEXT,
                           {{"a font, redrawn", [&] { Send(link, WM_SETFONT, larger.Get(), TRUE); }},
                            {"a font, not redrawn", [&] { Send(link, WM_SETFONT, larger.Get(), FALSE); }},
                            {"no underline", [&] { SetStyle(link, GetStyle(link) | QHLS_NOUNDERLINE); }},
                            {"centred", [&] { SetStyle(link, (GetStyle(link) & ~SS_TYPEMASK) | SS_CENTER); }},
                            {"a text of its own", [&] { SetWindowTextA(link, "Own"); }}},
                           make, [&] { return Printed(); });
}
