/*
 * Drives the check list box with simulated mouse and keyboard input and reads the outcome back
 * through its messages. The fixture supplies the parent window and one current box, which each
 * Make destroys and replaces, so a test can go through several styles in turn. Clicks and screen
 * captures go to Inner(), the box's child window, while settings, selection and check queries go
 * to the box itself. Handlers set on the parent show what the control reports or keeps to itself.
 */
#include "fixture.h"

#include <algorithm>
#include <lumret/edit_bar.h>
#include <lumret/edit_cell.h>
#include <lumret/image_button.h>
#include <lumret/resource_ids.h>

using Values = std::vector<LRESULT>;

TEST_CASE_FIXTURE(CheckFixture, "a click on the check toggles it; beside it only an automatic style toggles")
{
    // A selected value of -1 is LB_ERR, no current item. The rows with onImage set therefore also
    // state that a click on the image leaves the selection alone, even with QCLBS_NONE, where
    // nothing toggles.
    const struct {
        UINT style;
        bool onImage;
        Values checks;
        int selected;
    } rows[] = {
        {QCLBS_CHECKBOX, true, {0, 1, 0}, -1},     {QCLBS_CHECKBOX, false, {0, 0, 0}, 1},
        {QCLBS_AUTOCHECKBOX, false, {0, 1, 0}, 1}, {QCLBS_AUTO3STATE, true, {0, 1, 0}, -1},
        {QCLBS_NONE, true, {0, 0, 0}, -1},
    };
    for (const auto& [style, onImage, checks, selected] : rows) {
        CAPTURE(style);
        CAPTURE(onImage);
        Make({"Oats", "Barley", "Rye"});
        Send(box, QCLBM_SETCHECKSTYLE, style);
        const RECT image = ImageRect(1);
        // Both points have the height of item 1's image, and the second lies 30 pixels to the
        // right of it, so the two clicks differ only in whether they hit the image.
        Click(Inner(), onImage ? CentreOf(image) : POINT{image.right + 30, CentreOf(image).y});
        CHECK(Checks() == checks);
        CHECK(Send(box, LB_GETCURSEL) == selected);
    }

    // A double click is the check list box's alone.
    Make({"Oats", "Barley"});
    DoubleClick(Inner(), CentreOf(ImageRect(0)));
    CHECK(Checks() == Values{0, 0});

    // Without images, or with the checks off, nothing toggles.
    Send(box, QLBM_SHOWIMAGES, FALSE);
    Click(Inner(), CentreOf(ImageRect(0)));
    CHECK(Checks() == Values{0, 0});
    Send(box, QLBM_SHOWIMAGES, TRUE);
    // The answer is TRUE although the message turns the checks off, so it is not the new state.
    CHECK(Send(box, QCLBM_ENABLECHECKS, FALSE) == TRUE);
    Click(Inner(), CentreOf(ImageRect(0)));
    CHECK(Checks() == Values{0, 0});
}

TEST_CASE_FIXTURE(CheckFixture, "the space bar toggles the selected items and never reaches the list box")
{
    int keysToItem = 0;
    parent.onMessage = [&](UINT message, WPARAM, LPARAM) -> Answer {
        keysToItem += message == WM_VKEYTOITEM;
        return std::nullopt;
    };
    // LBS_WANTKEYBOARDINPUT makes a list box send its owner WM_VKEYTOITEM for key presses, so a
    // space that got through would be counted. LBS_EXTENDEDSEL lets items 0 and 2 be selected
    // together, with item 1 between them to show that unselected items keep their check.
    Make({"Oats", "Barley", "Rye"}, LBS_EXTENDEDSEL | LBS_WANTKEYBOARDINPUT);
    Send(box, LB_SETSEL, TRUE, 0);
    Send(box, LB_SETSEL, TRUE, 2);
    SetFocus(box);
    PressKey(VK_SPACE);
    CHECK(Checks() == Values{1, 0, 1});
    CHECK(keysToItem == 0);

    // With the checks off the space changes nothing, but it is still swallowed: the parent's count
    // has to stay at 0.
    Send(box, QCLBM_ENABLECHECKS, FALSE);
    PressKey(VK_SPACE);
    CHECK(Checks() == Values{1, 0, 1});
    CHECK(keysToItem == 0);
    // Home is a key that does arrive. Without it, the zeros above could also come from a handler
    // that is not called at all.
    PressKey(VK_HOME);
    CHECK(keysToItem > 0);
}

TEST_CASE_FIXTURE(CheckFixture, "the space bar's character never reaches the list box either")
{
    int charsToItem = 0;
    parent.onMessage = [&](UINT message, WPARAM, LPARAM) -> Answer {
        charsToItem += message == WM_CHARTOITEM;
        return std::nullopt;
    };
    for (const DWORD style : {DWORD{LBS_NOTIFY}, DWORD{LBS_NOTIFY | LBS_WANTKEYBOARDINPUT}}) {
        for (const bool enabled : {true, false}) {
            CAPTURE(style);
            CAPTURE(enabled);
            // The leading blank of " Barley" gives a list box's own character search something to
            // match. A space that got through could move the selection from item 0 to item 1,
            // which the LB_GETCURSEL check would show.
            Make({"Oats", " Barley", "Rye"}, style);
            Send(box, QCLBM_ENABLECHECKS, enabled);
            Send(box, LB_SETCURSEL, 0);
            SetFocus(box);
            charsToItem = 0;
            PressKey(VK_SPACE);
            // The flag converts to 1 or 0, so item 0 is expected to be checked after one press
            // just when the checks are on. The second press brings it back to 0 in either case.
            CHECK(Checks() == Values{enabled, 0, 0});
            PressKey(VK_SPACE);
            CHECK(Checks() == Values{0, 0, 0});
            CHECK(Send(box, LB_GETCURSEL) == 0);
            CHECK(charsToItem == 0);
        }
    }

    // Other characters go on as before.
    PressKey('R');
    // The box left by the last pass has LBS_WANTKEYBOARDINPUT, and the count is still 0 from that
    // pass, so the one R gives exactly 1.
    CHECK(charsToItem == 1);
}

TEST_CASE_FIXTURE(CheckFixture, "the context menu offers the check commands that apply")
{
    Make({"Oats", "Barley", "Rye"}, LBS_EXTENDEDSEL);
    {
        const MenuUser user{QCCIDM_CHECK_ALL};
        Click(Inner(), {100, 150}, MouseButton::Right);
        REQUIRE(user.shown.size() == 1);
        const MenuContents& menu = user.shown[0];
        REQUIRE(menu.Find(QCCIDM_TOGGLE_SELECTED));
        CHECK_FALSE(menu.Find(QCCIDM_TOGGLE_SELECTED)->enabled); // nothing is selected
        CHECK(menu.Find(QCCIDM_UNCHECK_ALL)->enabled);
        CHECK(menu.Texts().front() == "&Toggle Selected Item(s)");
    }
    CHECK(Checks() == Values{1, 1, 1});

    // Item 1 alone is selected, so unchecking the selected items turns {1, 1, 1} into {1, 0, 1}.
    Send(box, LB_SETSEL, TRUE, 1);
    {
        const MenuUser user{QCCIDM_UNCHECK_SELECTED};
        Click(Inner(), {100, 150}, MouseButton::Right);
    }
    CHECK(Checks() == Values{1, 0, 1});

    // Without a selection the selected commands go; with the checks off the rest are greyed.
    Make({"Oats"}, LBS_NOSEL);
    Send(box, QCLBM_ENABLECHECKS, FALSE);
    const MenuUser user{};
    Click(Inner(), {100, 150}, MouseButton::Right);
    REQUIRE(user.shown.size() == 1);
    CHECK_FALSE(user.shown[0].Find(QCCIDM_CHECK_SELECTED));
    // Absent and greyed are told apart here: the selected command is not found at all, while this
    // one must be present and disabled. REQUIRE stops the test before the next line would
    // dereference a null result.
    REQUIRE(user.shown[0].Find(QCCIDM_CHECK_ALL));
    CHECK_FALSE(user.shown[0].Find(QCCIDM_CHECK_ALL)->enabled);
}

TEST_CASE_FIXTURE(CheckFixture, "the edit cell's browse button works before any menu has been shown")
{
    const HINSTANCE module = GetModuleHandleA(nullptr);
    REQUIRE(InitialiseZoImageButtonA(module) > 0);
    REQUIRE(InitialiseZoEditCellA(module) > 0);
    Make({});
    const int widths[] = {120};
    Send(box, LB_SETTABSTOPS, 1, widths);
    Send(box, QLBM_SETEDITCELLSTYLE, QLBECS_MOVEABLE);
    ColumnItemA browse{.mask = QCCCF_STATE, .state = QCCCS_BROWSE, .stateMask = QCCCS_BROWSE};
    Send(box, QLBM_SETCOLUMN, 0, &browse);
    CellItemA cell{.mask = QCCIF_TYPE, .nItem = -1, .type = QCCIT_STRING, .pszVal = const_cast<LPSTR>("a.txt")};
    Send(box, QLBM_INSERTITEM, 0, &cell);
    parent.OnNotify(QCCNM_CELLCHANGED, [](NMHDR&) { return 0; });
    Send(box, LB_SETCURSEL, 0);
    SetFocus(Inner());
    PressKey(VK_F2);
    const auto edit = As<HWND>(Send(box, QLBM_GETEDITCELL));
    REQUIRE(edit);
    // The button is a sibling of the edit cell. Its place in the window order is left open: the
    // next sibling is taken if there is one, otherwise the previous.
    const HWND button = GetWindow(edit, GW_HWNDNEXT) ? GetWindow(edit, GW_HWNDNEXT) : GetWindow(edit, GW_HWNDPREV);
    REQUIRE(button);
    PressKey(VK_TAB);
    REQUIRE(GetFocus() == button);
    // Drops what opening the editor and moving the focus have reported, so that the count below
    // belongs to the press of the space bar alone.
    parent.Clear();
    PressKey(VK_SPACE);
    const Codes commands = parent.Commands();
    CHECK(std::ranges::count(commands, UINT(QLBN_BROWSECLICKED)) == 1);
}

TEST_CASE_FIXTURE(CheckFixture, "each check is drawn as its image, in a disabled look when the checks are off")
{
    Make({"Oats", "Barley", "Rye"});
    Send(box, QCLBM_SETCHECKSTYLE, QCLBS_3STATE);
    Send(box, QCLBM_SETCHECK, 1, QCLB_CHECKED);
    Send(box, QCLBM_SETCHECK, 2, QCLB_INDETERMINATE);
    const Picture picture = CaptureClient(Inner());
    picture.Save("check_list_box.png");
    const Picture images[] = {picture.Crop(ImageRect(0)), picture.Crop(ImageRect(1)), picture.Crop(ImageRect(2))};
    CHECK(images[0] != images[1]);
    CHECK(images[1] != images[2]);
    CHECK(images[1].Count(kBlack) > images[0].Count(kBlack));

    Send(box, QCLBM_ENABLECHECKS, FALSE);
    const Picture off = CaptureClient(Inner()).Crop(ImageRect(1));
    CHECK(off != images[1]);
    Send(box, QCLBM_ENABLECHECKS, TRUE);
    CHECK(CaptureClient(Inner()).Crop(ImageRect(1)) == images[1]);

    // A change shows at once, however it is made.
    Send(box, QCLBM_SETCHECK, 0, QCLB_CHECKED);
    // The first capture of item 1 is the reference for a checked item. Item 0, once checked, must
    // match it pixel for pixel.
    CHECK(CaptureClient(Inner()).Crop(ImageRect(0)) == images[1]);
    SetFocus(box);
    Send(box, LB_SETCURSEL, 2);
    PressKey(VK_SPACE);
    // The space bar moves item 2 on from indeterminate, and fewer black pixels than in its first
    // capture show that the new state was painted.
    CHECK(CaptureClient(Inner()).Crop(ImageRect(2)).Count(kBlack) < images[2].Count(kBlack));
}

TEST_CASE_FIXTURE(CheckFixture, "a bound edit bar leaves the space bar to the check list box")
{
    REQUIRE(InitialiseZoEditBarA(GetModuleHandleA(nullptr)) > 0);
    Make({"Oats", "Barley"});
    const HWND bar = parent.Add(WC_ZOEDITBARA, QEBS_ADD | QEBS_EDIT, "", {10, 220, 210, 240}, 200);
    Send(bar, QEBM_SETASSOCIATE, box);
    const ACCEL space{FVIRTKEY, VK_SPACE, 0};
    Send(bar, QEBM_SETBTNACCELERATOR, QEBBID_EDIT, &space);
    Send(box, LB_SETCURSEL, 1);
    SetFocus(box);
    parent.Clear();
    PressKey(VK_SPACE);
    // Both results come from the same key press: the command shows that the bar's accelerator
    // fired, and the check of item 1 shows that the box toggled as well.
    CHECK(parent.Commands() == Codes{QEBN_EDITCLICKED});
    CHECK(Checks() == Values{0, 1});
    // Windows refuses to unregister a class that still has a window, so the bar goes before the
    // class's call with a null module.
    DestroyWindow(bar);
    InitialiseZoEditBarA(nullptr);
}
