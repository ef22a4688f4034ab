#include "fixture.h"

#include <lumret/resource_ids.h>
#include <tests/support/modal.h>

#include <algorithm>

namespace {

struct MenuFixture : ListFixture {
    // Opens the menu over an item, and chooses a command (0: none).
    MenuContents Choose(UINT command, int item = 0)
    {
        const MenuUser user{command};
        POINT point = CentreOf(ItemRect(item));
        ClientToScreen(child, &point);
        CHECK(Send(list, WM_CONTEXTMENU, list, MAKELPARAM(point.x, point.y)) == 1);
        PumpMessages();
        REQUIRE(user.shown.size() == 1);
        return user.shown[0];
    }

    // A sorted list of rows (name, number, number) whose names sort the other way from the numbers.
    void Fill(DWORD style = kPlainStyle | LBS_SORT | LBS_EXTENDEDSEL, int columns = 3)
    {
        Make(style);
        std::vector<int> widths(columns, 60);
        Send(list, LB_SETTABSTOPS, columns, widths.data());
        for (int k = 0; k < 3; ++k) {
            const char name[] = {static_cast<char>('c' - k), 0};
            AddRow({TextCell(name), LongCell(k), LongCell(10 - k)});
        }
    }
};

struct Tracked {
    UINT flags;
    POINT point;
    HWND owner;
} tracked;

BOOL WINAPI TrackInPlace(HMENU, UINT flags, int x, int y, int, HWND owner, const RECT*)
{
    tracked = {flags, {x, y}, owner};
    return FALSE;
}

Strings TextsOf(const std::vector<MenuEntry>& entries)
{
    Strings texts;
    for (const MenuEntry& entry : entries)
        texts.push_back(entry.text);
    return texts;
}

} // namespace

TEST_CASE_FIXTURE(MenuFixture, "the menu offers what the list box's style and mask allow")
{
    Fill();
    Send(list, QLBM_SETEDITCELLSTYLE, QLBECS_EDITCELL);
    Send(list, QLBM_SETACTIVECOLUMN, 1);
    const MenuContents sorted = Choose(0);
    CHECK(sorted.Texts() == Strings{"Set &Active Column", "&Sort", "Sort &Column", "-", "&Edit Cell"});
    CHECK(TextsOf(sorted[0].submenu) == Strings{"&1", "&2", "&3"});
    CHECK(sorted[0].submenu[1].checked);
    CHECK(!sorted[0].submenu[0].checked);
    CHECK(TextsOf(sorted[2].submenu) == Strings{"&1", "&2", "&3"});

    Send(list, QLBM_SETCONTEXTMENU, 0xFF);
    Send(list, QLBM_SETEDITCELLSTYLE, QLBECS_MOVEABLE);
    const MenuContents full = Choose(0);
    CHECK(full.Texts() == Strings{"Set &Active Column", "&Sort", "Sort &Column", "-", "&Move On Return", "&Edit Cell",
                                  "-", "&Copy To Clipboard", "Copy Selected Ite&ms To Clipboard"});
    CHECK(!full.Find(QCCIDM_COPY_SELECTED)->enabled);
    CHECK(full.Find(QCCIDM_RETURN_NONE)->checked);

    // Below the last item there is no cell to edit.
    Make(kPlainStyle | LBS_NOINTEGRALHEIGHT);
    AddRow({TextCell("one")});
    AddRow({TextCell("two")});
    Send(list, LB_SETCARETINDEX, 0);
    Send(list, QLBM_SETEDITCELLSTYLE, QLBECS_EDITCELL);
    const MenuUser user{0};
    POINT below{20, ItemRect(1).bottom + 30};
    ClientToScreen(child, &below);
    Send(list, WM_CONTEXTMENU, list, MAKELPARAM(below.x, below.y));
    PumpMessages();
    REQUIRE(user.shown.size() == 1);
    CHECK(!user.shown[0].Find(QCCIDM_EDIT_CELL)->enabled);
    CHECK(Send(list, LB_GETCARETINDEX) == 0);
}

TEST_CASE_FIXTURE(MenuFixture, "without a menu the parent gets WM_CONTEXTMENU")
{
    Make();
    AddRow({TextCell("one")});
    int reached = 0;
    parent.onMessage = [&](UINT message, WPARAM, LPARAM) {
        reached += message == WM_CONTEXTMENU;
        return message == WM_CONTEXTMENU ? Answer{7} : Answer{};
    };
    Send(list, QLBM_SETCONTEXTMENU, 0);
    CHECK(Send(list, WM_CONTEXTMENU, list, MAKELPARAM(30, 30)) == 7);
    CHECK(reached == 1);

    // A menu of which nothing is left is not shown, and counts as shown.
    Send(list, QLBM_SETCONTEXTMENU, 0x9F);
    const MenuUser user{0};
    CHECK(Send(list, WM_CONTEXTMENU, list, MAKELPARAM(30, 30)) == 1);
    PumpMessages();
    CHECK(user.shown.empty());
    CHECK(reached == 1);
}

TEST_CASE_FIXTURE(MenuFixture, "each command does its work")
{
    const OwnedImageList images{ImageList_Create(16, 16, ILC_COLOR24, 1, 1)};
    const struct {
        const char* name;
        UINT command;
        std::function<bool(MenuFixture&)> done;
    } rows[] = {
        {"active column 2", QCCIDM_ACTIVE_COLUMN_1 + 1,
         [](MenuFixture& f) { return Send(f.list, QLBM_GETACTIVECOLUMN) == 1; }},
        {"sort", QCCIDM_SORT,
         [](MenuFixture& f) {
             return f.Texts(0) == std::vector<std::string>{"a", "b", "c"};
         }},
        {"sort column 2", QCCIDM_SORT_COLUMN_1 + 1,
         [](MenuFixture& f) {
             return f.Texts(0) == std::vector<std::string>{"c", "b", "a"};
         }},
        {"sort column 3", QCCIDM_SORT_COLUMN_1 + 2,
         [](MenuFixture& f) {
             return f.Texts(0) == std::vector<std::string>{"a", "b", "c"};
         }},
        {"hide images", QCCIDM_HIDE_IMAGES, [](MenuFixture& f) { return Send(f.list, QLBM_GETSHOWIMAGES) == FALSE; }},
        {"edit cell", QCCIDM_EDIT_CELL, [](MenuFixture& f) { return f.EditCell() != nullptr; }},
        {"move down", QCCIDM_RETURN_DOWN, [](MenuFixture& f) { return f.Choose(0).Find(QCCIDM_RETURN_DOWN)->checked; }},
    };
    for (const auto& row : rows) {
        INFO(row.name);
        Fill();
        Send(list, QCCM_SETIMAGELIST, 0, images.Get());
        Send(list, QLBM_SETEDITCELLSTYLE, QLBECS_MOVEABLE);
        Choose(row.command);
        CHECK(row.done(*this));
        if (row.command == QCCIDM_HIDE_IMAGES) {
            const MenuContents shown = Choose(QCCIDM_SHOW_IMAGES);
            CHECK(!shown.Find(QCCIDM_HIDE_IMAGES));
            CHECK(Send(list, QLBM_GETSHOWIMAGES) == TRUE);
        }
    }
}

TEST_CASE_FIXTURE(MenuFixture, "sorting from the menu reverses the column's last order, and spares columns that refuse")
{
    Fill();
    Choose(QCCIDM_SORT);
    CHECK(Texts(0) == std::vector<std::string>{"a", "b", "c"});
    Choose(QCCIDM_SORT);
    CHECK(Texts(0) == std::vector<std::string>{"c", "b", "a"});

    ColumnItemA noSort{.mask = QCCCF_STATE, .state = QCCCS_NOSORT, .stateMask = QCCCS_NOSORT};
    Send(list, QLBM_SETCOLUMN, 0, &noSort);
    Choose(QCCIDM_SORT);
    CHECK(Texts(0) == std::vector<std::string>{"c", "b", "a"});
    CHECK(Send(list, QCCM_SORTITEMS, 0) == 3);
    CHECK(Texts(0) == std::vector<std::string>{"a", "b", "c"});
}

TEST_CASE_FIXTURE(MenuFixture, "Move On Return chooses where Return takes the edit cell")
{
    Fill(kPlainStyle);
    Send(list, QLBM_SETEDITCELLSTYLE, QLBECS_MOVEABLE);
    Choose(QCCIDM_RETURN_DOWN);
    parent.OnNotify<QCNotify>(QCCNM_CELLCHANGED, [](QCNotify&) { return 0; });
    SetFocus(list);
    Send(list, QLBM_EDITCELL, 0, 1);
    PressKey(VK_CONTROL, 'A');
    TypeText("5");
    PressKey(VK_RETURN);
    CHECK(Cell(0, 1).lVal == 5);
    CHECK(Send(list, QLBM_GETEDITCELLAXIS, TRUE) == 1);
    CHECK(Choose(0).Find(QCCIDM_RETURN_DOWN)->checked);

    // Where the edit cell may not move, Return stores and closes it whatever was chosen.
    Send(list, QLBM_SETEDITCELLSTYLE, QLBECS_EDITCELL);
    Send(list, QLBM_EDITCELL, 0, 1);
    PressKey(VK_CONTROL, 'A');
    TypeText("6");
    parent.Clear();
    PressKey(VK_RETURN);
    CHECK(Cell(0, 1).lVal == 6);
    CHECK(!EditCell());
    CHECK(Taken() == Codes{QLBN_SETEDITCELL, QLBN_ENDEDITCELL});
}

TEST_CASE_FIXTURE(MenuFixture, "both copy commands put text on the clipboard")
{
    Fill();
    Send(list, QLBM_SETCONTEXTMENU, 0xFF);
    Send(list, LB_SETSEL, TRUE, 1);
    const auto clipboard = [] {
        std::string text;
        if (OpenClipboard(nullptr)) {
            if (const HANDLE data = GetClipboardData(CF_TEXT))
                text = static_cast<const char*>(GlobalLock(data));
            CloseClipboard();
        }
        return text;
    };
    Choose(QCCIDM_COPY_ALL);
    CHECK(clipboard() == "c\t0\t10\r\nb\t1\t9\r\na\t2\t8");
    Choose(QCCIDM_COPY_SELECTED);
    CHECK(clipboard() == "b\t1\t9");
}

TEST_CASE_FIXTURE(MenuFixture, "More Columns asks for a column number with the number-entry dialog")
{
    Fill(kPlainStyle | LBS_SORT | LBS_EXTENDEDSEL, 12);
    Send(list, QLBM_SETEDITCELLSTYLE, QLBECS_EDITCELL);
    Send(list, QLBM_SETACTIVECOLUMN, 2);
    const MenuContents shown = Choose(0);
    CHECK(TextsOf(shown[0].submenu) ==
          Strings{"&1", "&2", "&3", "&4", "&5", "&6", "&7", "&8", "&9", "&More Columns ..."});

    std::vector<std::string> seen;
    const DialogUser user{[&](HWND dialog) {
        seen.push_back(TextOf(dialog));
        seen.push_back(TextOf(GetDlgItem(dialog, QCCIDC_NUMBER_PROMPT)));
        seen.push_back(TextOf(GetDlgItem(dialog, QCCIDC_NUMBER_EDIT)));
        SetDlgItemTextA(dialog, QCCIDC_NUMBER_EDIT, "11");
        return IDOK;
    }};
    Choose(QCCIDM_ACTIVE_COLUMN_MORE);
    CHECK(seen == std::vector<std::string>{"Enter Active Column", "&Column:", "3"});
    CHECK(Send(list, QLBM_GETACTIVECOLUMN) == 10);
}

TEST_CASE_FIXTURE(MenuFixture, "the number-entry dialog refuses a number out of range, and may be cancelled")
{
    Fill(kPlainStyle | LBS_SORT, 12);
    std::vector<std::string> captions;
    std::string error;
    const DialogUser user{[&](HWND dialog) {
        captions.push_back(TextOf(dialog));
        if (captions.size() == 1) {
            SetDlgItemTextA(dialog, QCCIDC_NUMBER_EDIT, "13");
            return IDOK;
        }
        // The message box: the user reads it and then gives up.
        const HWND label = GetDlgItem(dialog, 0xFFFF);
        error = TextOf(label);
        PostMessageA(GetWindow(dialog, GW_OWNER), WM_COMMAND, IDCANCEL, 0);
        return IDOK;
    }};
    const auto before = Texts(0);
    Choose(QCCIDM_SORT_COLUMN_MORE);
    CHECK(Texts(0) == before);
    CHECK(captions == std::vector<std::string>{"Enter Column To Sort", "Column number error"});
    CHECK(error == "Invalid value 13! Must be between 1 and 12.");
}

TEST_CASE_FIXTURE(MenuFixture, "the parent may add its own commands to the menu, or suppress it")
{
    Fill();
    constexpr UINT kOwnCommand = 500;
    parent.OnNotify<QCNotify>(QCCNM_MODIFYMENU, [](QCNotify& block) {
        block.hmenuInsert = CreatePopupMenu();
        AppendMenuA(block.hmenuInsert, MF_STRING, kOwnCommand, "&Reorder");
        block.destroyInsert = TRUE;
        block.insertAtEnd = TRUE;
        return 0;
    });
    const MenuContents shown = Choose(kOwnCommand);
    CHECK(shown.Texts().back() == "&Reorder");
    CHECK(std::ranges::count(parent.notifications, Notification{WM_COMMAND, 0, kOwnCommand, list}) == 1);

    parent.OnNotify<QCNotify>(QCCNM_MODIFYMENU, [](QCNotify&) { return 1; });
    const MenuUser user{0};
    CHECK(Send(list, WM_CONTEXTMENU, list, -1) == 1);
    PumpMessages();
    CHECK(user.shown.empty());
}

TEST_CASE_FIXTURE(MenuFixture, "from the keyboard the menu opens over the caret item, and otherwise at the mouse")
{
    Fill();
    Send(list, QLBM_SETEDITCELLSTYLE, QLBECS_EDITCELL);
    Send(list, LB_SETCARETINDEX, 2);
    const ImportPatch patch{"Lumret.dll", "TrackPopupMenu", TrackInPlace};
    CHECK(Send(list, WM_CONTEXTMENU, list, -1) == 1);
    POINT centre = CentreOf(ItemRect(2));
    ClientToScreen(child, &centre);
    CHECK(tracked.point == centre);
    CHECK(tracked.owner == list);
    CHECK(tracked.flags == TPM_RIGHTBUTTON);
    CHECK(GetFocus() == child);

    // A click on another item makes it the caret, and leaves the selection alone.
    Send(list, LB_SETSEL, TRUE, 2);
    POINT point = CentreOf(ItemRect(0));
    ClientToScreen(child, &point);
    Send(list, WM_CONTEXTMENU, list, MAKELPARAM(point.x, point.y));
    CHECK(tracked.point == point);
    CHECK(Send(list, LB_GETCARETINDEX) == 0);
    CHECK(Send(list, LB_GETSELCOUNT) == 1);
}

TEST_CASE_FIXTURE(MenuFixture, "a column command beyond the listed ones asks for the number as More Columns does")
{
    Fill(kPlainStyle | LBS_SORT, 12);
    Send(list, QLBM_SETEDITCELLSTYLE, QLBECS_EDITCELL);
    Choose(0); // the menu's commands are the list box's from now on
    int asked = 0;
    const DialogUser user{[&](HWND dialog) {
        ++asked;
        SetDlgItemTextA(dialog, QCCIDC_NUMBER_EDIT, "12");
        return IDOK;
    }};
    {
        const ExpectAssertions expected{"idCtrl == ID_ACTIVE_COLUMN_MORE_COLUMNS"};
        Send(list, WM_COMMAND, MAKEWPARAM(QCCIDM_ACTIVE_COLUMN_1 + 12, 0), 0);
    }
    CHECK(asked == 1);
    CHECK(Send(list, QLBM_GETACTIVECOLUMN) == 11);
}
