/*
 * Opens the list's context menu by sending WM_CONTEXTMENU to the outer window `list`, with a
 * MenuUser on the stack to record the menu and pick a command from it. The outcome is then read
 * from three places: flags and styles of `list`, styles of its inner window `child`, and
 * notifications recorded by `parent`. Commands chosen within one test case act on the same
 * control, so a later check can depend on an earlier choice. Screen points are computed from
 * `child`, while the message itself goes to `list`.
 */
#include "fixture.h"

#include <lumret/resource_ids.h>
#include <tests/support/modal.h>

namespace {

struct MenuFixture : ListFixture {
    MenuFixture()
    {
        FillThree();
        // The first argument is the mask of bits to change, the second their new value: header
        // sorting goes on, and the edit cell style field becomes QLVECS_MOVEABLE.
        SetFlags(QLVF_HEADERSORT | QLVF_EDITCELLSTYLE, QLVF_HEADERSORT | QLVECS_MOVEABLE);
        images.Reset(ImageList_Create(16, 16, ILC_COLOR24, 1, 1));
        // Both slots get the same handle, so the image checks below can compare whatever the list
        // reports with images.Get().
        Send(list, LVM_SETIMAGELIST, LVSIL_SMALL, images.Get());
        Send(list, LVM_SETIMAGELIST, LVSIL_NORMAL, images.Get());
    }

    // Right-clicks the first item and chooses the command; the menu that was shown.
    MenuContents Choose(UINT command = 0, POINT at = {-1, -1})
    {
        // LVM_GETITEMRECT reads the wanted part from `left` before it overwrites the rectangle, so
        // the code has to be there on entry.
        RECT item{.left = LVIR_LABEL};
        Send(child, LVM_GETITEMRECT, 0, &item);
        // A negative x selects the default, the centre of the first label; any other point is
        // taken in client pixels of `child`. WM_CONTEXTMENU carries screen coordinates, hence the
        // conversion.
        POINT point = at.x < 0 ? CentreOf(item) : at;
        ClientToScreen(child, &point);
        // Has to exist before the message is sent and live through the pump, or nobody would
        // answer the menu.
        const MenuUser user{command};
        CHECK(Send(list, WM_CONTEXTMENU, list, MAKELPARAM(point.x, point.y)) == 1);
        PumpMessages();
        // Stops the test before shown[0] is read from an empty vector.
        REQUIRE(user.shown.size() == 1);
        return user.shown[0];
    }

    // Tells apart the four standard views. The extended report is held in the flag
    // QLVF_EXTENDEDREPORT and has to be checked separately.
    DWORD View() const { return GetWindowLongA(list, GWL_STYLE) & LVS_TYPEMASK; }

    OwnedImageList images;
};

// Gives the captions under the first entry called `text`, with "*" after a checked one, so a
// single comparison covers order, wording and check marks. An unknown caption gives an empty list,
// which fails such a comparison but must not be indexed.
Strings Submenu(const MenuContents& menu, LPCSTR text)
{
    for (const MenuEntry& entry : menu) {
        if (entry.text == text) {
            Strings texts;
            for (const MenuEntry& item : entry.submenu)
                texts.push_back(item.text + (item.checked ? "*" : ""));
            return texts;
        }
    }
    return {};
}

} // namespace

TEST_CASE_FIXTURE(MenuFixture, "the menu offers what applies")
{
    const MenuContents menu = Choose();
    CHECK(menu.Texts() == Strings{"Set &Active Column", "&Sort", "Sort &Column", "-", "&View", "-", "Hide &Images", "-",
                                  "&Move On Return", "&Edit Cell"});
    CHECK(Submenu(menu, "Set &Active Column") == Strings{"&1*", "&2", "&3"});
    CHECK(Submenu(menu, "Sort &Column") == Strings{"&1", "&2", "&3"});
    CHECK(Submenu(menu, "&View") == Strings{"Lar&ge Icons", "&Small Icons", "&List", "&Report*", "&Extended Report"});
    CHECK(Submenu(menu, "&Move On Return") == Strings{"&Right", "&Down", "&Left", "&Up", "&None*"});

    Send(list, QLVM_SETCONTEXTMENU, QLVMENU_DEFAULT | QCCMENU_COPY | QCCMENU_COPYSELECTED);
    // An explicit point replaces the first label here. Find is dereferenced for the commands
    // expected to be disabled, so they must still be listed in the menu.
    const MenuContents all = Choose(0, {5, 200});
    CHECK(all.Find(QCCIDM_COPY_ALL)->enabled);
    CHECK_FALSE(all.Find(QCCIDM_COPY_SELECTED)->enabled);
    CHECK_FALSE(all.Find(QCCIDM_EDIT_CELL)->enabled);

    Send(list, QLVM_SETCONTEXTMENU, 0);
    parent.Clear();
    RECT item{.left = LVIR_LABEL};
    Send(child, LVM_GETITEMRECT, 0, &item);
    // With the menu turned off the message is answered with 0, not the 1 that Choose expects. No
    // MenuUser waits, since no menu should open.
    CHECK(Send(list, WM_CONTEXTMENU, list, MAKELPARAM(100, 100)) == 0);
}

TEST_CASE_FIXTURE(MenuFixture, "each command does what it says")
{
    // Column commands are numbered consecutively, so adding 2 picks the third column, whose index
    // is 2. QCCIDM_SORT then sorts by that active column.
    Choose(QCCIDM_ACTIVE_COLUMN_1 + 2);
    CHECK(Send(list, QLVM_GETACTIVECOLUMN) == 2);
    Choose(QCCIDM_SORT);
    CHECK(Column(2) == std::vector<std::string>{"0.50", "1.13", "2.25"});
    Choose(QCCIDM_SORT_COLUMN_1);
    CHECK(Column(0) == std::vector<std::string>{"apple", "fig", "pear"});
    // Choosing the column that is already sorted reverses its order.
    Choose(QCCIDM_SORT_COLUMN_1);
    CHECK(Column(0) == std::vector<std::string>{"pear", "fig", "apple"});

    Choose(QCCIDM_HIDE_IMAGES);
    CHECK(Flags(QLVF_HIDEITEMIMAGES | QLVF_HIDESTATEIMAGES) == (QLVF_HIDEITEMIMAGES | QLVF_HIDESTATEIMAGES));
    // Hiding takes the image list from `child` only; `list` still reports it, and showing the
    // images puts the same handle back.
    CHECK_FALSE(Send(child, LVM_GETIMAGELIST, LVSIL_SMALL));
    CHECK(Send(list, LVM_GETIMAGELIST, LVSIL_SMALL) == As<LRESULT>(images.Get()));
    CHECK(Choose(QCCIDM_SHOW_IMAGES).Find(QCCIDM_SHOW_IMAGES));
    CHECK(Flags(QLVF_HIDEITEMIMAGES | QLVF_HIDESTATEIMAGES) == 0);
    CHECK(Send(child, LVM_GETIMAGELIST, LVSIL_SMALL) == As<LRESULT>(images.Get()));

    Choose(QCCIDM_RETURN_DOWN);
    // The direction is a field inside the flags, so the whole field is compared with the value for
    // "down".
    CHECK(Flags(QLVF_MOVEONRETURN) == QLVF_MOVE(QCCMOVE_DOWN));
    CHECK(Submenu(Choose(), "&Move On Return") == Strings{"&Right", "&Down*", "&Left", "&Up", "&None"});

    Choose(QCCIDM_EDIT_CELL);
    CHECK(Send(list, QLVM_GETEDITCELL));
    // An index of -1 cancels the editing, after which there is no edit cell to report.
    Send(list, LVM_EDITLABELA, -1);
    CHECK_FALSE(Send(list, QLVM_GETEDITCELL));

    Choose(QCCIDM_VIEW_EXTENDED_REPORT);
    CHECK(Flags(QLVF_EXTENDEDREPORT) == QLVF_EXTENDEDREPORT);
    // The extended report makes the inner window owner-drawn; returning to the plain report must
    // remove both the flag and this style.
    CHECK((GetWindowLongA(child, GWL_STYLE) & LVS_OWNERDRAWFIXED) != 0);
    CHECK(Submenu(Choose(), "&View")[4] == "&Extended Report*");
    Choose(QCCIDM_VIEW_REPORT);
    CHECK(Flags(QLVF_EXTENDEDREPORT) == 0);
    CHECK((GetWindowLongA(child, GWL_STYLE) & LVS_OWNERDRAWFIXED) == 0);

    const struct {
        UINT command;
        DWORD view;
    } views[] = {{QCCIDM_VIEW_LARGE_ICONS, LVS_ICON},
                 {QCCIDM_VIEW_SMALL_ICONS, LVS_SMALLICON},
                 {QCCIDM_VIEW_LIST, LVS_LIST},
                 {QCCIDM_VIEW_REPORT, LVS_REPORT}};
    for (const auto& [command, view] : views) {
        Choose(command);
        CHECK(View() == view);
        // The outer and the inner window each have a view style, and the two must agree after each
        // command.
        CHECK((GetWindowLongA(child, GWL_STYLE) & LVS_TYPEMASK) == view);
    }

    Choose(QCCIDM_VIEW_LARGE_ICONS);
    // `icons` is the menu as it stood before its command took effect, so auto arrange is still
    // unchecked in it although the style is set by now. The next menu shows the check.
    const MenuContents icons = Choose(QCCIDM_AUTO_ARRANGE);
    CHECK(icons.Find(QCCIDM_ARRANGE));
    CHECK_FALSE(icons.Find(QCCIDM_AUTO_ARRANGE)->checked);
    CHECK((GetWindowLongA(list, GWL_STYLE) & LVS_AUTOARRANGE) != 0);
    CHECK(Choose(QCCIDM_ARRANGE).Find(QCCIDM_AUTO_ARRANGE)->checked);
}

TEST_CASE_FIXTURE(MenuFixture, "the parent may add commands, and gets them")
{
    const OwnedMenu added{CreatePopupMenu()};
    AppendMenuA(added, MF_STRING, 4242, "Custom");
    parent.OnNotify<QCNotify>(QCCNM_MODIFYMENU, [&](QCNotify& block) {
        // Just the handle is passed on; `added` has to outlive the menus shown while this handler
        // is installed.
        block.hmenuInsert = added;
        block.insertAtEnd = TRUE;
        return 0;
    });
    const MenuContents menu = Choose(4242);
    CHECK(menu.Texts().back() == "Custom");
    CHECK(parent.notifications.back() == Notification{WM_COMMAND, 0, 4242, list});

    // Answering 1 instead of 0 suppresses the menu, yet WM_CONTEXTMENU still returns 1, unlike
    // when the menu is turned off.
    parent.OnNotify<QCNotify>(QCCNM_MODIFYMENU, [](QCNotify&) { return 1; });
    const MenuUser user;
    CHECK(Send(list, WM_CONTEXTMENU, list, MAKELPARAM(100, 100)) == 1);
    PumpMessages();
    CHECK(user.shown.empty());
}

TEST_CASE_FIXTURE(MenuFixture, "a right click on an item shows the menu and makes the item the focused one")
{
    RECT item{.left = LVIR_LABEL};
    Send(child, LVM_GETITEMRECT, 2, &item);
    const MenuUser user;
    Click(child, CentreOf(item), MouseButton::Right);
    PumpMessages();
    CHECK(user.shown.size() == 1);
    CHECK(Send(list, LVM_GETNEXTITEM, -1, LVNI_FOCUSED) == 2);
}

TEST_CASE("with many columns the user is asked for the number of one")
{
    ListFixture f;
    for (int column = 0; column < 12; ++column)
        f.AddColumn(("C" + std::to_string(column + 1)).c_str(), 40);
    // Cell 10 gets 30, 20 and 10 from top to bottom, so an ascending sort has to reverse the rows.
    for (int row = 0; row < 3; ++row)
        f.AddRow({TextCell("x"), LongCell(3 - row), LongCell(row), LongCell(row), LongCell(row), LongCell(row),
                  LongCell(row), LongCell(row), LongCell(row), LongCell(row), LongCell(10 * (3 - row))});
    f.SetFlags(QLVF_HEADERSORT | QLVF_SORTBYVALUE, QLVF_HEADERSORT | QLVF_SORTBYVALUE);

    // Counts the number dialogs; user.shown further down holds menus.
    int shown = 0;
    const DialogUser typist{[&](HWND dialog) {
        ++shown;
        // The user types a number counted from one: "11" means column index 10.
        SetDlgItemTextA(dialog, QCCIDC_NUMBER_EDIT, "11");
        return IDOK;
    }};
    const auto choose = [&](UINT command) {
        POINT point{20, 60};
        ClientToScreen(f.child, &point);
        const MenuUser user{command};
        Send(f.list, WM_CONTEXTMENU, f.list, MAKELPARAM(point.x, point.y));
        PumpMessages();
        REQUIRE(user.shown.size() == 1);
        return user.shown[0];
    };
    const MenuContents menu = choose(QCCIDM_ACTIVE_COLUMN_MORE);
    const MenuEntry* active = menu.Find(QCCIDM_ACTIVE_COLUMN_MORE);
    REQUIRE(active);
    // Nine columns have a command of their own, offsets 0 to 8; the rest are reached through the
    // dialog.
    CHECK(menu.Find(QCCIDM_ACTIVE_COLUMN_1 + 8));
    CHECK_FALSE(menu.Find(QCCIDM_ACTIVE_COLUMN_1 + 9));
    CHECK(shown == 1);
    CHECK(Send(f.list, QLVM_GETACTIVECOLUMN) == 10);

    choose(QCCIDM_SORT_COLUMN_MORE);
    CHECK(shown == 2);
    CHECK(f.Column(10) == std::vector<std::string>{"10", "20", "30"});
}
