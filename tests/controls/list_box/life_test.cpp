#include "fixture.h"

#include <galdry/window.h>

#include <algorithm>
#include <functional>
#include <lumret/edit_bar.h>
#include <lumret/edit_bar_binding.h>

namespace {

// Ctrl down in the thread's key state, which is what the list box reads. Under Wine a key held by real input is not
// always seen there once an earlier window has gone.
class [[nodiscard]] ControlDown {
public:
    ControlDown() { Set(true); }
    ControlDown(const ControlDown&) = delete;
    ~ControlDown() { Set(false); }

private:
    static void Set(bool down)
    {
        BYTE keys[256] = {};
        GetKeyboardState(keys);
        keys[VK_CONTROL] = down ? 0x80 : 0;
        SetKeyboardState(keys);
    }
};

} // namespace

TEST_CASE_FIXTURE(ListFixture, "the child wears the frame and covers the list box exactly")
{
    Make(kPlainStyle | WS_HSCROLL | LBS_NOINTEGRALHEIGHT | LBS_DISABLENOSCROLL, kListRect, WS_EX_CLIENTEDGE);
    CHECK(!(GetWindowLongA(list, GWL_STYLE) & (WS_BORDER | WS_VSCROLL | WS_HSCROLL)));
    CHECK(!(GetWindowLongA(list, GWL_EXSTYLE) & WS_EX_CLIENTEDGE));
    CHECK((GetWindowLongA(child, GWL_STYLE) & (WS_BORDER | WS_VSCROLL | WS_HSCROLL)) ==
          (WS_BORDER | WS_VSCROLL | WS_HSCROLL));
    CHECK((GetWindowLongA(child, GWL_EXSTYLE) & WS_EX_CLIENTEDGE) != 0);
    CHECK(WindowRect(child) == WindowRect(list));
    CHECK(Send(list, QCCM_P_GETQCLASS) == QWC_ZoListBox);
    CHECK(Send(list, QCCM_P_GETQCLASS, 2) == 0);
    CHECK(Send(child, QCCM_P_GETQCLASS) == 2);
    CHECK(Send(child, QCCM_P_GETQCLASS, 1) == 0);

    // Styles that are fixed at creation stay so.
    SetWindowLongA(list, GWL_STYLE, GetWindowLongA(list, GWL_STYLE) | LBS_MULTICOLUMN | WS_VSCROLL);
    CHECK(!(GetWindowLongA(list, GWL_STYLE) & (LBS_MULTICOLUMN | WS_VSCROLL)));
    SetWindowLongA(child, GWL_STYLE,
                   (GetWindowLongA(child, GWL_STYLE) & ~(LBS_OWNERDRAWVARIABLE | WS_BORDER)) | LBS_HASSTRINGS);
    CHECK((GetWindowLongA(child, GWL_STYLE) & (LBS_OWNERDRAWVARIABLE | WS_BORDER | LBS_HASSTRINGS)) ==
          (LBS_OWNERDRAWVARIABLE | WS_BORDER));
}

TEST_CASE_FIXTURE(ListFixture, "the child is owner-drawn in the way that the requested style allows")
{
    const struct {
        DWORD requested, childDraw;
    } rows[] = {
        {0, LBS_OWNERDRAWFIXED},
        {LBS_NOINTEGRALHEIGHT, LBS_OWNERDRAWVARIABLE},
        {LBS_NOINTEGRALHEIGHT | LBS_MULTICOLUMN, LBS_OWNERDRAWFIXED},
        {LBS_OWNERDRAWVARIABLE | LBS_MULTICOLUMN, LBS_OWNERDRAWVARIABLE},
    };
    for (const auto& row : rows) {
        INFO("style ", row.requested);
        Make(kPlainStyle | row.requested);
        CHECK((GetWindowLongA(child, GWL_STYLE) & (LBS_OWNERDRAWFIXED | LBS_OWNERDRAWVARIABLE)) == row.childDraw);
        if (row.requested & LBS_OWNERDRAWVARIABLE) {
            CHECK(!(GetWindowLongA(list, GWL_STYLE) & LBS_MULTICOLUMN));
            CHECK(!(GetWindowLongA(child, GWL_STYLE) & LBS_MULTICOLUMN));
        }
    }
}

TEST_CASE_FIXTURE(ListFixture,
                  "a list box keeps to whole items, and the child ignores moves that are not the list box's")
{
    Make();
    AddRow({TextCell("one")});
    const int itemHeight = Send(list, LB_GETITEMHEIGHT);
    for (const int height : {100, 101, 117, 133}) {
        SetWindowPos(list, nullptr, 0, 0, 200, height, SWP_NOMOVE | SWP_NOZORDER);
        const RECT outer = WindowRect(list);
        CHECK(outer == WindowRect(child));
        CHECK(std::abs(GetRectHeight(outer) - height) < itemHeight);
        CHECK((GetRectHeight(ClientRect(child)) % itemHeight) == 0);
    }

    const RECT before = WindowRect(child);
    CHECK(Send(child, WM_SIZE, 0, MAKELPARAM(10, 10)) == 0);
    SetWindowPos(child, nullptr, 0, 0, 20, 20, SWP_NOMOVE | SWP_NOZORDER);
    CHECK(ItemRect(0).right > 100); // the system list did not hear of it
    SetWindowPos(child, nullptr, 0, 0, GetRectWidth(before), GetRectHeight(before), SWP_NOMOVE | SWP_NOZORDER);
}

TEST_CASE_FIXTURE(ListFixture, "Ctrl with Left or Right pages the child sideways, and the wheel reaches it directly")
{
    Make(kPlainStyle | WS_HSCROLL);
    Columns({150, 150, 150, 150, 150, 150});
    for (int i = 0; i < 40; ++i)
        AddRow({TextCell("a"), TextCell("b"), TextCell("c"), TextCell("d"), TextCell("e"), TextCell("f")});
    SetFocus(child);
    Send(list, LB_SETCURSEL, 2);
    {
        const ControlDown control;
        Send(child, WM_KEYDOWN, VK_RIGHT);
        CHECK(GetScrollPos(child, SB_HORZ) == GetRectWidth(ClientRect(child)));
        Send(child, WM_KEYDOWN, VK_LEFT);
        CHECK(GetScrollPos(child, SB_HORZ) == 0);
    }
    CHECK(Send(list, LB_GETCARETINDEX) == 2);
    PressKey(VK_RIGHT);
    CHECK(Send(list, LB_GETCARETINDEX) == 3);
    CHECK(GetScrollPos(child, SB_HORZ) == 0);

    const MessageSpy spy{list};
    Send(child, WM_MOUSEWHEEL, MAKEWPARAM(0, -WHEEL_DELTA), MAKELPARAM(100, 100));
    CHECK(spy.Count(WM_MOUSEWHEEL) == 0);
    CHECK(Send(list, LB_GETTOPINDEX) > 0);
}

TEST_CASE_FIXTURE(ListFixture, "only a second click on the focused caret item begins an edit")
{
    Make();
    for (const char* text : {"a", "b", "c"})
        AddRow({TextCell(text)});
    Send(list, QLBM_SETEDITCELLSTYLE, QLBECS_EDITCELL);
    const POINT second = CentreOf(ItemRect(1));
    const struct {
        const char* name;
        std::function<void()> click;
        bool edits;
    } clicks[] = {
        {"on another item", [&] { Click(child, CentreOf(ItemRect(2))); }, false},
        {"with Ctrl",
         [&] {
             const ControlDown control;
             Send(child, WM_LBUTTONDOWN, MK_LBUTTON | MK_CONTROL, MAKELPARAM(second.x, second.y));
             Send(child, WM_LBUTTONUP, MK_CONTROL, MAKELPARAM(second.x, second.y));
         },
         false},
        {"while the child lacks the focus",
         [&] {
             SetFocus(parent);
             Click(child, second);
         },
         false},
        {"plain", [&] { Click(child, second); }, true},
    };
    for (const auto& [name, click, edits] : clicks) {
        INFO(std::string{name});
        Send(list, QLBM_EDITCELL, -1, -1);
        Send(list, LB_SETCURSEL, 1);
        SetFocus(child);
        click();
        Sleep(GetDoubleClickTime() + 150);
        PumpMessages();
        CHECK((EditCell() != nullptr) == edits);
    }
}

TEST_CASE_FIXTURE(ListFixture, "a list box made hidden shows once shown")
{
    list = parent.Add(WC_ZOLISTBOXA, kPlainStyle, "", kListRect);
    ShowWindow(list, SW_HIDE);
    Make(kPlainStyle);
    ShowWindow(list, SW_HIDE);
    CHECK(Send(list, WM_PRINT, 0, PRF_CHECKVISIBLE | PRF_CLIENT) == 0);
    AddRow({TextCell("seen")});
    ShowWindow(list, SW_SHOW);
    CHECK(IsWindowVisible(child));
    CHECK(CaptureClient(child).Count(GetSysColor(COLOR_WINDOWTEXT)) > 0);
}

TEST_CASE_FIXTURE(ListFixture, "the list box's own settings")
{
    Make();
    DWORD reserved = 7;
    CHECK(Send(list, QLBM_GETCOLUMNCOUNT, 0, &reserved) == 1);
    CHECK(reserved == 0);
    CHECK(Send(list, QCCM_SETCUSTOMDATA, 0, 5) == 0);
    CHECK(Send(list, QCCM_GETCUSTOMDATA) == 0);
    CHECK(Send(list, QCCM_SETFOCUSSTYLE, 0) == QCCFS_ERROR);
    CHECK(Send(list, QCCM_ERRORFOCUS) == -1);
    Send(list, QCCM_SETFOCUSSTYLE, 3);
    CHECK(Send(list, QCCM_ERRORFOCUS) == -1);
    CHECK(Send(list, QLBM_GETEDITCELLWIDTH, 3) == -1);
    CHECK(Send(list, QLBM_SETEDITCELLWIDTH, 3, 60) == TRUE);
    CHECK(Send(list, QLBM_GETEDITCELLWIDTH, QLBEW_MINIMUM) == 60);
    CHECK(Send(list, QLBM_GETEDITCELLWIDTH, QLBEW_MAXIMUM) == 60);
    CHECK(Send(list, QLBM_SETEDITCELLWIDTH, 4, 1) == FALSE);
    CHECK(Send(list, QCCM_P_CONTROL_01, QLBKEEPROWS_SET, TRUE) == FALSE);
    CHECK(Send(list, QCCM_P_CONTROL_01, QLBKEEPROWS_GET) == TRUE);
    {
        const ExpectAssertions expected{"0"};
        CHECK(Send(list, QCCM_P_CONTROL_01, 2) == 0);
    }
    CHECK(Send(list, LB_SETCOUNT, 5) == LB_ERR);
    CHECK(Send(list, QLBM_SETTYPESELTIMEOUT, 500) == 1250);
    CHECK(Send(list, QLBM_GETTYPESELTIMEOUT) == 500);
}

TEST_CASE_FIXTURE(ListFixture, "an edit bar is bound once, and told when the list changes")
{
    Make();
    const HWND first = parent.Add(WC_STATICA, 0, "", {0, 0, 1, 1}, 201);
    const HWND second = parent.Add(WC_STATICA, 0, "", {0, 0, 1, 1}, 202);
    CHECK(Send(list, QCCM_P_CONTROL_03, first) == As<LRESULT>(first));
    CHECK(Send(list, QCCM_P_CONTROL_03, second) == -1);

    const MessageSpy spy{first};
    AddRow({TextCell("a")});
    Send(list, LB_SETCURSEL, 0);
    const int refreshed = spy.Count(QEBM_INVALIDATEBUTTONS);
    CHECK(refreshed >= 2);
    Send(list, LB_GETCURSEL);
    CHECK(spy.Count(QEBM_INVALIDATEBUTTONS) == refreshed);

    EditBarBtnState state{.hdr = {first, 0, QEBNM_GETBTNSTATE}, .button = QEBBID_MOVEUP};
    CHECK(Send(list, WM_NOTIFY, 0, &state) == 1);
    CHECK((state.state & QEBBS_DISABLED) != 0);
    state = {.hdr = {first, 0, QEBNM_GETBTNSTATE}, .button = QEBBID_DEL, .state = QEBBS_DISABLED};
    Send(list, WM_NOTIFY, 0, &state);
    CHECK(!(state.state & QEBBS_DISABLED));

    CHECK(Send(list, QCCM_P_CONTROL_03) == As<LRESULT>(list));
}

TEST_CASE_FIXTURE(ListFixture, "a parent that hides the list box while the bar asks about a button is asked no deeper")
{
    static const int registered = InitialiseZoEditBarA(GetModuleHandleA(nullptr));
    REQUIRE(registered > 0);
    const struct {
        const char* name;
        std::function<void()> select;
    } roads[] = {{"by message", [&] { Send(list, LB_SETCURSEL, 0); }},
                 {"by the mouse", [&] { Click(child, CentreOf(ItemRect(0))); }}};
    for (const auto& [name, select] : roads) {
        INFO(std::string{name});
        Make();
        AddRow({TextCell("a")});
        const OwnedWindow bar{parent.Add(WC_ZOEDITBARA, QEBS_BUTTONMASK, "", {10, 260, 210, 280}, 101)};
        Send(bar, QEBM_SETASSOCIATE, list);

        // Hiding sends WM_SHOWWINDOW before the window is hidden, so each question would ask the next one.
        int depth = 0;
        int deepest = 0;
        parent.onMessage = [&](UINT message, WPARAM, LPARAM lParam) -> Answer {
            if (message == WM_NOTIFY && As<NMHDR*>(lParam)->code == QEBNM_GETBTNSTATE && deepest < 10) {
                deepest = std::max(deepest, ++depth);
                ShowWindow(list, SW_HIDE);
                --depth;
            }
            return {};
        };
        select();
        parent.onMessage = {};
        CHECK(deepest == 1);
        CHECK(!IsWindowVisible(list));
        CHECK(!(Send(bar, QEBM_GETBTNSTATE, QEBBID_DEL) & QEBBS_DISABLED));
    }
}

TEST_CASE_FIXTURE(ListFixture, "pressing on an item and moving asks the parent to drag that cell")
{
    Make();
    Columns({100, 100, 100});
    for (const char* text : {"a", "b", "c"})
        AddRow({TextCell(text), TextCell("x"), TextCell("y")});
    std::vector<std::pair<int, int>> drags;
    parent.OnNotify<QCNotify>(QCCNM_BEGINDRAG, [&](QCNotify& block) {
        drags.emplace_back(QCNotify_Cell(&block)->nItem, QCNotify_Cell(&block)->nSubItem);
        return 0;
    });
    const POINT press = CellPoint(1, 1);
    MouseDown(child, press);
    MoveMouse(child, {press.x + 5, press.y + 30});
    MoveMouse(child, {press.x + 9, press.y + 40});
    MouseUp(child, {press.x + 9, press.y + 40});
    MoveMouse(child, {press.x, press.y});
    CHECK(drags.size() >= 2);
    CHECK(std::ranges::count(drags, std::pair{1, 1}) == std::ssize(drags));

    // A parent that took the button over leaves the list box without the release.
    drags.clear();
    MouseDown(child, press);
    Send(child, WM_MOUSEMOVE, 0, MAKELPARAM(press.x, press.y + 1));
    Send(child, WM_MOUSEMOVE, 0, MAKELPARAM(press.x, press.y + 2));
    CHECK(drags.empty());
    MouseUp(child, press);
}

TEST_CASE_FIXTURE(ListFixture, "a list that is filled and destroyed leaves no block and no GDI object")
{
    const OwnedImageList images = SolidImages({kBlue, kBlue});
    int deleted = 0;
    parent.onMessage = [&](UINT message, WPARAM, LPARAM) {
        deleted += message == WM_DELETEITEM;
        return Answer{};
    };
    const auto road = [&] {
        Make(kPlainStyle | LBS_EXTENDEDSEL);
        Columns({80, 80, 80});
        Send(list, QCCM_SETIMAGELIST, 0, images.Get());
        Send(list, QCCM_SETBKCLR, 0, kGreen);
        Send(list, QCCM_SETTEXTBKCLR, -1, kWhite);
        Send(list, QCCM_SETFOCUSCLR, 0, kRed);
        for (int i = 0; i < 40; ++i) {
            const int item = AddRow({TextCell("name"), LongCell(i), DoubleCell(i / 4.0)});
            Send(list, LB_SETITEMDATA, item, i + 1);
            Send(list, QLBM_SETITEMIMAGE, item, i % 2);
        }
        Send(list, QLBM_SETEDITCELLSTYLE, QLBECS_EDITCELL);
        SetFocus(list);
        Send(list, QCCM_ERRORFOCUS);
        Send(list, QLBM_EDITCELL, 1, 1);
        CHECK(EditCell());
        UpdateWindow(list);
        Send(list, QLBM_SORTITEMS, MAKEWORD(1, 1));
        Send(list, LB_DELETESTRING, 3);
        DestroyWindow(std::exchange(list, nullptr));
    };
    CheckNoGdiLeak(road);
    deleted = 0;
    const LeakCheck leaks;
    road();
    CHECK(deleted == 40);
}

TEST_CASE_FIXTURE(ListFixture, "any allocation may fail, and the list box tells the parent and keeps what it has")
{
    Make();
    Columns({60, 60});
    AddRow({TextCell("warm"), LongCell(1)});
    DestroyWindow(std::exchange(list, nullptr));
    bool refused = false;
    parent.Clear();
    EachAllocationFails([&] {
        const AssertionLog assertions;
        list = CreateWindowA(WC_ZOLISTBOXA, "", WS_CHILD | WS_VISIBLE | kPlainStyle | LBS_EXTENDEDSEL, 10, 10, 300, 200,
                             parent, As<HMENU>(ParentWindow::kControlId), nullptr, nullptr);
        refused |= !list;
        if (list) {
            Columns({60, 60, 60});
            int added = 0;
            for (int i = 0; i < 4; ++i) {
                const int item = AddRow({TextCell("name"), LongCell(4 - i), TextCell("note")});
                added += item >= 0;
                if (item >= 0)
                    CHECK(Text(item, 0) == "name");
            }
            CHECK(Send(list, LB_GETCOUNT) == added);
            Send(list, LB_ADDSTRING, 0, "added");
            Send(list, LB_SETSEL, TRUE, -1);
            Send(list, QLBM_SORTITEMS, 1);
            Send(list, QCCM_MOVEITEMDOWN, 0);
            Send(list, QCCM_COPYTOCLIPBOARD, '\t', QLBCOPY_SELECTED);
            Send(list, QLBM_SETCOLUMNCOUNT, 8, QLBCC_GROW);
            DestroyWindow(std::exchange(list, nullptr));
        }
        // The child's state has no other place to go.
        for (const std::string& expression : assertions.Expressions())
            CHECK(expression == "WndMap_AddEntry(sg_wndMap,&child)");
    });
    CHECK(refused);
    CHECK(parent.Count(As<WORD>(LBN_ERRSPACE)) > 0);
}
