/*
 * Follows buttons from creation to destruction under strain: leaks, failing allocations, a foreign
 * record in the window, and a parent that destroys the button while it is being notified. Further
 * cases check how styles are normalised and what a change of style must leave alone. The fixture's
 * parent sees the messages through onMessage, where an empty answer claims nothing for the test.
 * The leak checks depend on each round destroying its own button before the count is compared.
 */
#include "fixture.h"

#include <hoskel/trace.h>

TEST_CASE_TEMPLATE("a button goes from registration to destruction and leaves nothing behind", Char, char, WCHAR)
{
    ButtonFixture fixture;
    DELETEITEMSTRUCT deleted{};
    fixture.parent.onMessage = [&](UINT message, WPARAM, LPARAM lParam) -> Answer {
        // The structure is copied because the pointer is good only while the message is being
        // handled.
        if (message == WM_DELETEITEM)
            deleted = *As<DELETEITEMSTRUCT*>(lParam);
        return std::nullopt;
    };
    const OwnedImageList images = SolidImages({kRed});
    const auto road = [&] {
        const HWND button = fixture.Make(QIBS_3DFRAME | QIBS_TEXT | QIBS_TOOLTIP | QIBS_STICKY, ZO_TEXT(Char, "Go"));
        CHECK(GetClassLongA(button, GCL_STYLE) == 0x400B);
        // The four bytes hold the address of the button's own record, which the next test
        // exchanges through offset 0.
        CHECK(GetClassLongA(button, GCL_CBWNDEXTRA) == 4);
        CHECK(Send(button, QCCM_P_GETQCLASS) == 4);
        // Asked about a class that is not its own, the button answers 0.
        CHECK(Send(button, QCCM_P_GETQCLASS, QWC_ZoListBox) == 0);
        CHECK(Send(button, QCCM_P_GETQCLASSVERSION) == 0x20001);
        CHECK(Send(button, QCCM_P_GETBUILDTYPE) == Pick<Char>(0x11, 0x21));
        CHECK(Send(button, CCM_GETUNICODEFORMAT) == kIsWide<Char>);
        CHECK(TextOf(button) == "Go");

        Send(button, QCCM_SETIMAGELIST, QIBI_NORMAL, images.Get());
        Send(button, QIBM_SETTOOLTIPTEXT, 0, ZO_TEXT(Char, "Tip"));
        Send(button, QCCM_SETCUSTOMDATA, 0, 42);
        Send(button, BM_SETSTATE, TRUE);
        Send(button, BM_SETSTATE, FALSE);
        CHECK(CaptureClient(button).Count(kRed) > 0);

        // The member is cleared as the window goes, so the next Make() does not try to destroy a
        // dead handle; the local copy still serves the comparison below.
        DestroyWindow(std::exchange(fixture.button, nullptr));
        CHECK((deleted.CtlType == ODT_BUTTON && deleted.hwndItem == button && deleted.itemData == 42));
    };

    // This runs the road before LeakCheck starts, so whatever is set up once is not counted as a
    // leak.
    CheckNoGdiLeak(road);
    const LeakCheck leaks;
    road();
    // The image list belongs to the test and must survive the buttons that used it.
    CHECK(ImageList_GetImageCount(images) == 1);
    CHECK(ZO_AW(Char, InitialiseZoImageButton)(nullptr) == 1);
}

TEST_CASE_FIXTURE(ButtonFixture, "messages are traced, and a record that is not its own is reported")
{
    Make(0);
    const DebugOutput output;
    Trace_SetClsFlags(QWC_ZoImageButton, TRACE_CLS_MSG);
    Send(button, QIBM_GETSTYLE);
    // The flags apply to the class, not to this window, so they are put back for the tests that
    // follow.
    Trace_SetClsFlags(QWC_ZoImageButton, 0);
    CHECK(output.Contains("QIBM_GETSTYLE"));

    // In a block of zeros the stored window handle is null, so it cannot match the button and the
    // assertion below must fire.
    const std::vector<BYTE> stranger(256);
    const LONG record = SetWindowLongA(button, 0, As<LONG>(stranger.data()));
    {
        const ExpectAssertions expected{"!lpCtrl || lpCtrl->hmThis == hmCtrl"};
        Send(button, QCCM_P_GETQCLASS);
    }
    // The real record must be back before the fixture destroys the button, or the button would
    // clean up the vector's memory instead.
    SetWindowLongA(button, 0, record);
}

TEST_CASE_FIXTURE(ButtonFixture, "any allocation may fail during creation")
{
    // Registers the class and creates one complete button while allocations still succeed.
    Make(QIBS_TEXT, "Warm");
    bool refused = false;
    EachAllocationFails([&] {
        const HWND starved = CreateWindowA(WC_ZOIMAGEBUTTONA, "Go", WS_CHILD | WS_VISIBLE | QIBS_TEXT | QIBS_3DFRAME, 0,
                                           0, 50, 20, parent, nullptr, nullptr, nullptr);
        // Proves that at least one creation was refused; otherwise the loop could pass without
        // having failed anything that matters.
        refused |= !starved;
        if (starved) {
            // The temporary image list is gone at the end of this statement, so the next one takes
            // it away from the button before anything paints.
            Send(starved, QCCM_SETIMAGELIST, QIBI_NORMAL, SolidImages({kRed}).Get());
            Send(starved, QCCM_SETIMAGELIST);
            UpdateWindow(starved);
            DestroyWindow(starved);
        }
    });
    CHECK(refused);
}

TEST_CASE_FIXTURE(ButtonFixture, "the parent may destroy the button from inside any message that it gets")
{
    const auto exercise = [&] {
        Send(button, WM_SETTEXT, 0, LPSTR_TEXTCALLBACKA);
        Send(button, WM_MOUSEMOVE);
        Send(button, WM_KEYDOWN, VK_SPACE);
        Send(button, WM_KEYUP, VK_SPACE);
        Send(button, BM_SETSTATE, TRUE);
        Send(button, BM_SETSTATE, FALSE);
        Send(button, WM_LBUTTONDOWN);
        Send(button, WM_KILLFOCUS);
        Send(button, WM_TIMER, MAKELONG(HIWORD(button), LOWORD(button)));
    };
    int countdown = -1;
    int afterwards = 0;
    parent.onMessage = [&](UINT message, WPARAM, LPARAM) -> Answer {
        if (message != WM_COMMAND && message != WM_NOTIFY && message != WM_DRAWITEM && message != WM_CTLCOLORBTN)
            return std::nullopt;
        // Counts messages that still arrive after the window is gone. It skips the final
        // DestroyWindow, since the member is null by then.
        afterwards += button && !IsWindow(button);
        // With countdown at 2 the first two messages pass and the third destroys the button. A
        // start of -1 just moves further from zero, which switches the trap off.
        if (countdown-- == 0)
            DestroyWindow(button);
        return std::nullopt;
    };

    constexpr DWORD kBusy = QIBS_TEXT | QIBS_SNAPSIZE | QIBS_HOTTRACK;
    for (const DWORD style : {kBusy, kBusy | QIBS_STICKY | QIBS_OWNERERASE}) {
        // Each round destroys the button one message later. If the exercise sends five messages,
        // victim 4 ends at -1 and the loop goes on, while victim 5 is left at 0, was not reached,
        // and ends it.
        for (int victim = 0; victim == 0 || countdown < 0; ++victim) {
            CAPTURE(victim);
            const LeakCheck leaks;
            // The trap is off during Make(), so that the messages of creation neither trigger it
            // nor use up the count.
            countdown = -1;
            Make(style);
            countdown = victim;
            exercise();
            // The trap is switched off again for the cleanup, and the remaining count put back
            // afterwards because the loop condition reads it.
            const int left = std::exchange(countdown, -1);
            DestroyWindow(std::exchange(button, nullptr));
            countdown = left;
            CHECK(afterwards == 0);
            // The exercise presses the mouse button, so a capture could outlive a button that dies
            // in the middle.
            CHECK(GetCapture() == nullptr);
        }
    }
}

TEST_CASE_FIXTURE(ButtonFixture, "styles are normalised at creation and when they change")
{
    const struct {
        // Position 7 becomes centre, or bottom when there is text. Hot tracking replaces the
        // default style with QIBS_NODEFAULT, and owner drawing drops text and snapping.
        DWORD given, kept;
    } rows[] = {
        {QIBS_HOTTRACK | QIBS_DEFAULT, QIBS_HOTTRACK | QIBS_NODEFAULT},
        {7, QIBS_IMAGECENTRE},
        {7 | QIBS_TEXT, QIBS_IMAGEBOTTOM | QIBS_TEXT},
        {QIBS_IMAGESTRETCH | QIBS_TEXT, QIBS_IMAGEBOTTOM | QIBS_TEXT},
        {QIBS_TEXT | QIBS_TEXTONLY, QIBS_TEXT | QIBS_TEXTONLY},
        {QIBS_OWNERDRAW | QIBS_TEXT | QIBS_SNAPSIZE, QIBS_OWNERDRAW},
    };
    for (const auto& [given, kept] : rows) {
        Make(given | WS_VSCROLL);
        CHECK(GetStyle(button) == (WS_CHILD | WS_VISIBLE | WS_CLIPSIBLINGS | kept));
        // QIBM_SETSTYLE returns the style it replaces, so these two calls show that creation and a
        // later change normalise alike.
        CHECK(Send(button, QIBM_SETSTYLE, QIBS_3DFRAME) == kept);
        CHECK(Send(button, QIBM_SETSTYLE, given) == QIBS_3DFRAME);
        CHECK(Send(button, QIBM_GETSTYLE) == kept);
    }
}

TEST_CASE_FIXTURE(ButtonFixture, "a change of style neither shows, enables nor reorders the button")
{
    const HWND first = parent.Add("Static");
    Make(0);
    ShowWindow(button, SW_HIDE);
    EnableWindow(button, FALSE);
    Send(button, QIBM_SETSTYLE, QIBS_3DFRAME);
    Send(button, BM_SETSTYLE, BS_DEFPUSHBUTTON);
    CHECK(!IsWindowVisible(button));
    CHECK(!IsWindowEnabled(button));

    ModifyStyle(button, 0, WS_BORDER);
    // The button is 80 wide and the border takes one pixel on each side, which leaves 78.
    CHECK(ClientRect(button).right == GetRectWidth(kButtonRect) - 2);
    SetExStyle(button, WS_EX_STATICEDGE);
    CHECK(ClientRect(button).right < GetRectWidth(kButtonRect) - 1);
    // The static control was on top before the changes and must still be there.
    CHECK(GetTopWindow(parent) == first);
}

TEST_CASE("a default button tells its dialog, and a hot-tracking one is never the default")
{
    ButtonFixture fixture{{.dialog = true}};
    fixture.Make(QIBS_DEFAULT | QIBS_HOTTRACK);
    CHECK(LOWORD(Send(fixture.parent, DM_GETDEFID)) != ParentWindow::kControlId);
    Send(fixture.button, BM_SETSTYLE, BS_DEFPUSHBUTTON);
    // The answer stays 0x2020, not the 0x2010 of the default button below, although
    // BS_DEFPUSHBUTTON was just asked for.
    CHECK(Send(fixture.button, WM_GETDLGCODE) == 0x2020);

    fixture.Make(QIBS_DEFAULT);
    CHECK(LOWORD(Send(fixture.parent, DM_GETDEFID)) == ParentWindow::kControlId);
    CHECK(Send(fixture.button, WM_GETDLGCODE) == 0x2010);
    Send(fixture.button, BM_SETSTYLE, BS_PUSHBUTTON);
    CHECK(Send(fixture.button, WM_GETDLGCODE) == 0x2020);
}
