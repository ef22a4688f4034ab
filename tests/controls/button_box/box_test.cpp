/*
 * Drives the button box with messages, clicks and keys, and checks the popup it opens: its class,
 * place, notifications, focus and lifetime. BoxFixture registers the control and owns a parent
 * window that records notifications; On lets a test answer one of them as an application would.
 * Make creates a button with a box class, QBBM_OPENBOX builds a popup with a child inside, and
 * Child and Popup find the two again. Closing only hides that pair, while destroying removes it,
 * and many checks rest on this difference. Leak and failure cases start from WarmBoxFixture.
 */
#include <controls/custom/button_box/default_class.h>
#include <lumret/button_box.h>
#include <tests/support/input.h>
#include <tests/support/memory.h>
#include <tests/support/modal.h>
#include <tests/support/pixels.h>

#include <algorithm>

namespace {

constexpr int kSide = 20;

// A parent that covers the screen's corner, so that its client coordinates are the screen's.
struct BoxFixture {
    BoxFixture()
    {
        REQUIRE(InitialiseZoButtonBoxA(GetModuleHandleA(nullptr)) > 0);
        // The mouse is parked well away from the default button at (100, 100), so that only
        // deliberate clicks reach it.
        MoveMouse(parent, {600, 400});
    }

    ~BoxFixture()
    {
        // Destroying the button can still send messages to the parent, and the handler may refer
        // to locals of a test body that has already ended, so it goes first. The button goes
        // before the null call because Windows does not unregister a class that still has windows.
        parent.onMessage = {};
        DestroyWindow(button);
        InitialiseZoButtonBoxA(nullptr);
    }

    // Replaces any earlier button, so a test may call this repeatedly. The class name is required,
    // since a button without one refuses to open a box; the final Clear lets each test count
    // notifications from zero.
    void Make(DWORD style = QIBS_IMAGERIGHT, POINT at = {100, 100}, LPCSTR childClass = "Edit")
    {
        if (button)
            DestroyWindow(button);
        button = parent.Add(WC_ZOBUTTONBOXA, style, "", {at.x, at.y, at.x + kSide, at.y + kSide});
        REQUIRE(Send(button, QBBM_SETBOXCLASSNAMEA, 0, childClass));
        parent.Clear();
    }

    HWND Child() const { return As<HWND>(Send(button, QBBM_GETBOXHWND)); }
    HWND Popup() const { return GetParent(Child()); }

    // What the button box itself has said since the last call, without the relayed messages.
    Codes Taken()
    {
        Codes codes;
        // The exchange empties the whole list, including the entries filtered out here, so any
        // check of relayed messages must come before this call. Focus codes are dropped so that
        // exact sequences can be compared.
        for (const Notification& notification : std::exchange(parent.notifications, {})) {
            if (notification.from == button && notification.code != QBBNM_RELAYMSG &&
                notification.code != BN_SETFOCUS && notification.code != BN_KILLFOCUS)
                codes.push_back(notification.code);
        }
        return codes;
    }

    // The handler gets the block by reference: it can read what the button box sent, write back a
    // class name, style or rectangle, and return the answer to the notification.
    template <class Function>
    void On(UINT code, Function answer)
    {
        parent.OnNotify<ButtonBoxNotify>(code, answer);
    }

    ParentWindow parent{{.rect = {0, 0, 640, 480}}};
    HWND button = nullptr;
};

// The window maps keep the room that their first entries take, which is no leak.
struct WarmBoxFixture : BoxFixture {
    WarmBoxFixture()
    {
        Make();
        Send(button, QBBM_OPENBOX);
        // Leaves the member null, so that the next Make does not destroy a dead handle.
        DestroyWindow(std::exchange(button, nullptr));
    }
};

// Walks the top-level windows of the popup's class, each search starting after the last find.
// Windows of other threads and processes are skipped, so another running program cannot disturb
// the count.
int PopupCount()
{
    int count = 0;
    for (HWND next = nullptr; (next = FindWindowExA(nullptr, next, "QButtonBoxParent32", nullptr));)
        count += GetWindowThreadProcessId(next, nullptr) == GetCurrentThreadId();
    return count;
}

// What RefuseMenu last received. It is kept outside the function because a plain callback cannot
// capture a test's locals.
struct {
    UINT flags;
    POINT corner;
    HWND owner;
} refusedMenu;

// Takes the place of TrackPopupMenu: it records the request and fails at once, so no menu loop
// starts to block the test.
BOOL WINAPI RefuseMenu(HMENU, UINT flags, int x, int y, int, HWND owner, const RECT*)
{
    refusedMenu = {flags, {x, y}, owner};
    SetLastError(ERROR_INVALID_MENU_HANDLE);
    return FALSE;
}

// The screen rectangle of a box of default size, two button widths by three button heights.
// BoxAt(120, 100) is {120, 100, 160, 160}.
constexpr RECT BoxAt(LONG x, LONG y) { return {x, y, x + 2 * kSide, y + 3 * kSide}; }

} // namespace

TEST_CASE_FIXTURE(BoxFixture, "a button box is an image button of its own class, with a class name for its box")
{
    button = parent.Add(WC_ZOBUTTONBOXA);
    // Zero asks for the control's own class number, 12. A number it also answers to comes back
    // unchanged, as 4 does, and a foreign one gives zero.
    for (const auto& [asked, answer] : {std::pair{0, 12}, {12, 12}, {4, 4}, {1, 0}})
        CHECK(Send(button, QCCM_P_GETQCLASS, asked) == answer);
    CHECK(Send(button, QCCM_P_GETQCLASSVERSION) == 0x20002);
    CHECK(Send(button, QCCM_P_GETQCCDEPTH) == 0);
    CHECK(Send(button, QBBM_GETBOXCLASSNAMEA) == 0);
    CHECK(Send(button, QBBM_OPENBOX) == FALSE);
    CHECK(PopupCount() == 0);

    const DebugOutput output;
    CHECK(Send(button, QBBM_SETBOXCLASSNAMEA, 0, "ListBox"));
    // A refused name must leave the earlier one in place, which the last two checks confirm.
    CHECK(!Send(button, QBBM_SETBOXCLASSNAMEA, 0, "Nothing"));
    CHECK(output.Contains("QBBM_SETBOXCLASSNAME: Unable to get class info on class \"Nothing\"!\n"));
    {
        const ExpectAssertions expected{"!sg_hilLeftPtr && !sg_hilRightPtr && !sg_hilUpPtr && !sg_hilDownPtr"};
        CHECK(InitialiseZoButtonBoxA(GetModuleHandleA(nullptr)) > 0);
    }
    char name[16];
    CHECK(Send(button, QBBM_GETBOXCLASSNAMEA, -16, name) == 7);
    CHECK(std::string{name} == "ListBox");
}

TEST_CASE("the default class name must name a class")
{
    CHECK(ButtonBox_SetDefaultClassNameA("ListBox", nullptr));
    CHECK(!ButtonBox_SetDefaultClassNameW(L"Nothing", nullptr));
    CHECK(ButtonBox_GetDefaultClassNameW(0, nullptr) == 7);
    char name[] = "........";
    // A count of 4 copies four characters and adds no terminator, so the dots after "List"
    // survive.
    CHECK(ButtonBox_GetDefaultClassNameA(4, name) == 4);
    CHECK(std::string{name} == "List....");
}

TEST_CASE_FIXTURE(BoxFixture, "the arrow points to the box, unless the application has set an image")
{
    const auto images = [&] { return As<HIMAGELIST>(Send(button, QCCM_GETIMAGELIST)); };
    std::map<UINT, HIMAGELIST> arrows;
    for (const auto& [position, orientation] : {std::pair{QIBS_IMAGELEFT, QBBO_LEFTDOWN},
                                                {QIBS_IMAGERIGHT, QBBO_RIGHTDOWN},
                                                {QIBS_IMAGETOP, QBBO_TOPRIGHT},
                                                {QIBS_TEXT, QBBO_BOTTOMRIGHT}}) {
        Make(position);
        CHECK(Send(button, QBBM_GETBOXORIENTATION) == orientation);
        // Zero matches among the arrows seen so far means that each of the four sides has an image
        // list of its own.
        CHECK(std::ranges::count(arrows, images(), &std::pair<const UINT, HIMAGELIST>::second) == 0);
        arrows[orientation] = images();
    }

    Make(QIBS_IMAGECENTRE);
    CHECK(!images());
    // Orientations on the same side share one image list, whichever way the box then extends; they
    // are compared with the lists gathered above.
    for (const auto& [orientation, like] : {std::pair{QBBO_RIGHTUP, QBBO_RIGHTDOWN},
                                            {QBBO_BOTTOMLEFT, QBBO_BOTTOMRIGHT},
                                            {QBBO_LEFTUP, QBBO_LEFTDOWN},
                                            {QBBO_TOPLEFT, QBBO_TOPRIGHT}}) {
        Send(button, QBBM_SETBOXORIENTATION, orientation);
        CHECK(images() == arrows[like]);
    }

    const OwnedImageList own{ImageList_Create(8, 8, ILC_COLOR, 0, 1)};
    Send(button, QCCM_SETIMAGELIST, QIBI_NORMAL, own.Get());
    // The answer is the previous orientation, QBBO_TOPLEFT from the loop's last pass. The extra
    // bit 8 is not kept, as the next check shows.
    CHECK(Send(button, QBBM_SETBOXORIENTATION, 8 | QBBO_LEFT) == QBBO_TOPLEFT);
    CHECK(Send(button, QBBM_GETBOXORIENTATION) == QBBO_LEFT);
    CHECK(images() == own);
}

TEST_CASE_FIXTURE(BoxFixture, "a click opens the box, closing keeps it, and Escape or a loss of focus destroys it")
{
    Make();
    const HFONT font = As<HFONT>(GetStockObject(ANSI_FIXED_FONT));
    SetFont(button, font, FALSE);
    CHECK(Send(button, QBBM_CLOSEBOX) == FALSE);
    CHECK(Send(button, QBBM_DESTROYBOX) == 0);

    Click(button, {10, 10});
    // The box is made only after the button is released, and the parent is asked about its class
    // before it is created and about its place before it is shown.
    CHECK(Taken() ==
          Codes{BN_PUSHED, BN_UNPUSHED, QBBNM_CREATINGBOX, QBBN_BOXCREATED, QBBNM_PLACINGBOX, QBBN_BOXOPENED});
    const HWND child = Child();
    CHECK(GetFocus() == child);
    CHECK(GetDlgCtrlID(child) == 0x7B0);
    CHECK(GetFont(child) == font);
    CHECK(Send(button, QBBM_GETBOXSTATE));
    SetWindowTextA(child, "Typed");
    // The popup answers for its child: its window text is what was typed into the edit control.
    CHECK(TextOf(Popup()) == "Typed");

    CHECK(Send(button, QBBM_SETBOXSTATE, FALSE) == TRUE);
    CHECK(!Send(button, QBBM_GETBOXSTATE));
    CHECK(Send(button, QBBM_SETBOXSTATE, TRUE) == TRUE);
    CHECK(Child() == child);
    // Reopening shows the same child again, so there is no creating or placing notification
    // between closing and opening.
    CHECK(Taken() == Codes{QBBN_BOXCLOSING, QBBN_BOXCLOSED, QBBN_BOXOPENED});

    PressKey(VK_ESCAPE);
    CHECK(Taken() == Codes{QBBN_BOXCLOSING, QBBN_BOXCLOSED, QBBNM_DESTROYINGBOX});
    CHECK(PopupCount() == 0);

    CHECK(Send(button, QBBM_OPENBOX) == FALSE);
    Click(parent, {400, 400});
    // The click gives the focus to the parent, which destroys the box. Taken emptied the list
    // after Escape, so the count covers this opening alone.
    CHECK(parent.Count(QBBNM_DESTROYINGBOX) == 1);
    CHECK(PopupCount() == 0);

    Send(button, QBBM_OPENBOX);
    // The box still exists while its destruction is announced. The handler asks for the
    // destruction again from inside, and its answer becomes the result of the outer call.
    On(QBBNM_DESTROYINGBOX, [&](ButtonBoxNotify& block) {
        CHECK(block.hwnd == Child());
        return block.notify.flags + Send(button, QBBM_DESTROYBOX);
    });
    CHECK(Send(button, QBBM_DESTROYBOX) == 0x40007);
}

TEST_CASE_FIXTURE(BoxFixture, "a sticky button box stays down while its box is open, and closing does not reopen it")
{
    Make(QIBS_STICKY);
    Send(button, QBBM_OPENBOX);
    CHECK((Send(button, BM_GETSTATE) & BST_PUSHED));
    Send(button, QBBM_CLOSEBOX);
    CHECK(!(Send(button, BM_GETSTATE) & BST_PUSHED));
    CHECK(!Send(button, QBBM_GETBOXSTATE));
    // Letting the button up on closing must not act as another click, so the single opening stays
    // the only one.
    CHECK(parent.Count(QBBN_BOXOPENED) == 1);
}

TEST_CASE_FIXTURE(BoxFixture, "the box lies by its orientation, and changes sides at the screen's edge")
{
    // These put the button's lower right corner exactly in the screen's corner, leaving no room to
    // the right or below.
    const LONG right = GetSystemMetrics(SM_CXSCREEN) - kSide;
    const LONG bottom = GetSystemMetrics(SM_CYSCREEN) - kSide;
    // The button covers 20 by 20 pixels and the box 40 by 60. Orientation 2 opens to the right
    // with the bottom edges level, so its top is 120 - 60 = 60. In the screen's corner,
    // orientation 0 flips both ways: left to right - 40, and up to bottom + 20 - 60 = bottom - 40.
    // The last row lies wholly off the screen and is not flipped.
    const struct {
        UINT orientation;
        POINT button;
        RECT box;
    } rows[] = {
        {0, {100, 100}, BoxAt(120, 100)},
        {1, {100, 100}, BoxAt(100, 120)},
        {2, {100, 100}, BoxAt(120, 60)},
        {3, {100, 100}, BoxAt(100, 40)},
        {4, {100, 100}, BoxAt(60, 100)},
        {5, {100, 100}, BoxAt(80, 120)},
        {6, {100, 100}, BoxAt(60, 60)},
        {7, {100, 100}, BoxAt(80, 40)},
        {0, {right, bottom}, BoxAt(right - 40, bottom - 40)},
        {1, {right, bottom}, BoxAt(right - 20, bottom - 60)},
        {6, {0, 0}, BoxAt(20, 0)},
        {7, {0, 0}, BoxAt(0, 20)},
        {0, {-300, -300}, BoxAt(-280, -300)},
    };
    for (const auto& row : rows) {
        CAPTURE(&row - rows);
        Make(0, row.button);
        Send(button, QBBM_SETBOXORIENTATION, row.orientation);
        Send(button, QBBM_OPENBOX);
        CHECK(WindowRect(Popup()) == row.box);
    }
}

TEST_CASE_FIXTURE(BoxFixture, "the parent may place or size the box, and a child of whole lines shrinks it")
{
    // With -1 for left and top, the other two numbers are a width and height, and the button box
    // still chooses the place. Left and up from the button at 300 gives x = 300 - 200 and y = 320
    // - 100.
    RECT wanted{-1, -1, 200, 100};
    On(QBBNM_PLACINGBOX, [&](ButtonBoxNotify& block) { return block.rect = wanted, 0; });
    Make(0, {300, 300});
    Send(button, QBBM_SETBOXORIENTATION, QBBO_LEFTUP);
    Send(button, QBBM_OPENBOX);
    CHECK(WindowRect(Popup()) == RECT{100, 220, 300, 320});
    CHECK(WindowRect(Child()) == RECT{101, 221, 299, 319});

    wanted = {10, 20, 110, 123};
    Make(QIBS_IMAGETOP, {300, 300}, "ListBox");
    Send(button, QBBM_OPENBOX);
    const LONG line = Send(Child(), LB_GETITEMHEIGHT);
    // The popup has a border of one pixel, so 101 of its 103 pixels are left for lines. With lines
    // of 13, seven fit and take 91, and the top moves to 123 - 91 - 2 = 30. The bottom stays
    // because the box opens upwards.
    CHECK(WindowRect(Popup()) == RECT{10, 123 - 101 / line * line - 2, 110, 123});
}

TEST_CASE_FIXTURE(BoxFixture, "the parent chooses the box's class and styles, or no box")
{
    Make();
    LRESULT answer = QBB_NOBOX;
    On(QBBNM_CREATINGBOX, [&](ButtonBoxNotify& block) {
        CHECK(block.notify.flags == 0x30007);
        CHECK(block.classNameSize == 518);
        CHECK(block.style == 0x54000000);
        CHECK(std::string{block.className} == "Edit");
        lstrcpyA(block.className, "ListBox");
        // WS_POPUP is written to show that it is dropped: the child keeps its three basic window
        // styles and gains only LBS_SORT.
        block.style = WS_POPUP | LBS_SORT;
        return answer;
    });
    Send(button, QBBM_OPENBOX);
    CHECK(Taken() == Codes{QBBNM_CREATINGBOX});
    CHECK(PopupCount() == 0);

    // The handler again expects "Edit" here, so the name written during the refused opening was
    // not kept. After this one succeeds, the stored name has the 7 letters of "ListBox".
    answer = 0;
    Send(button, QBBM_OPENBOX);
    CHECK(GetStyle(Child()) == (WS_CHILD | WS_VISIBLE | WS_CLIPSIBLINGS | LBS_SORT));
    CHECK(Send(button, QBBM_GETBOXCLASSNAMEA) == 7);
}

TEST_CASE_FIXTURE(BoxFixture, "a class name that the parent sets while it is asked is the one the box is made of")
{
    Make(QIBS_IMAGERIGHT, {100, 100}, "EDIT");
    // Reads the stored name in the spelling it was set with, whereas childClass below reads the
    // spelling the class was registered with. "LISTBOX" and "ListBox" thus tell the two apart.
    const auto className = [&] {
        char name[32]{};
        Send(button, QBBM_GETBOXCLASSNAMEA, std::size(name), name);
        return std::string{name};
    };
    const auto childClass = [&] {
        char name[32]{};
        GetClassNameA(Child(), name, std::size(name));
        return std::string{name};
    };
    bool changed = false;
    On(QBBNM_CREATINGBOX, [&](ButtonBoxNotify&) {
        // The name is changed in the first opening only, so the second shows that the change
        // lasts.
        if (!std::exchange(changed, true))
            CHECK(Send(button, QBBM_SETBOXCLASSNAMEA, 0, "LISTBOX") == TRUE);
        return 0;
    });
    for (int opening = 0; opening < 2; ++opening) {
        CAPTURE(opening);
        Send(button, QBBM_OPENBOX);
        CHECK(childClass() == "ListBox");
        CHECK(className() == "LISTBOX");
        Send(button, QBBM_DESTROYBOX);
    }

    // A name written into the block still wins.
    On(QBBNM_CREATINGBOX, [&](ButtonBoxNotify& block) {
        Send(button, QBBM_SETBOXCLASSNAMEA, 0, "LISTBOX");
        lstrcpyA(block.className, "Edit");
        return 0;
    });
    Send(button, QBBM_OPENBOX);
    CHECK(childClass() == "Edit");
    // The name written into the block also replaces the one stored in the button.
    CHECK(className() == "Edit");
}

TEST_CASE_FIXTURE(BoxFixture, "the parent may have a menu shown instead")
{
    const OwnedMenu menu{CreatePopupMenu()};
    AppendMenuA(menu, MF_STRING, 55, "&Choice");
    // The comma sets the window that is to receive the command and then returns the menu handle as
    // the answer.
    On(QBBNM_CREATINGBOX, [&](ButtonBoxNotify& block) { return block.hwnd = parent, menu.Get(); });
    Make();
    const MenuUser user{55};
    Send(button, QBBM_OPENBOX);
    // The command is posted, so it may arrive only after the opening call has returned.
    CHECK(PumpUntil([&] { return std::ranges::count(parent.notifications, 55, &Notification::id) == 1; }));
    CHECK(!Child());
    CHECK(IsMenu(menu));
}

TEST_CASE_FIXTURE(BoxFixture,
                  "the menu hangs from a corner of the button, with the parent's flags but not its alignment")
{
    // Indexed by orientation. Number 2, to the right and upwards, hangs from the lower right
    // corner (120, 120) with its bottom edge there; those to the left align their right edge
    // instead.
    constexpr struct {
        POINT corner;
        UINT alignment;
    } kByOrientation[] = {
        {{120, 100}, 0},
        {{100, 120}, 0},
        {{120, 120}, TPM_BOTTOMALIGN},
        {{100, 100}, TPM_BOTTOMALIGN},
        {{100, 100}, TPM_RIGHTALIGN},
        {{120, 120}, TPM_RIGHTALIGN},
        {{100, 120}, TPM_RIGHTALIGN | TPM_BOTTOMALIGN},
        {{120, 100}, TPM_RIGHTALIGN | TPM_BOTTOMALIGN},
    };
    const ImportPatch patch{"Lumret.dll", "TrackPopupMenu", RefuseMenu};
    On(QBBNM_CREATINGBOX, [](ButtonBoxNotify& block) {
        // Only TPM_RIGHTBUTTON may get through. Centring would contradict the chosen corner, and
        // TPM_RETURNCMD would return the choice instead of sending it as a command.
        block.style |= TPM_RIGHTBUTTON | TPM_CENTERALIGN | TPM_RETURNCMD;
        // Any such answer is taken as a menu handle. This one names no menu, which does no harm
        // because RefuseMenu never uses it.
        return 0x1234;
    });

    Make();
    const DebugOutput output;
    for (UINT orientation = 0; const auto& [corner, alignment] : kByOrientation) {
        Send(button, QBBM_SETBOXORIENTATION, orientation++);
        Send(button, QBBM_OPENBOX);
        CHECK(refusedMenu.corner == corner);
        CHECK(refusedMenu.flags == (TPM_RIGHTBUTTON | alignment));
        CHECK(refusedMenu.owner == button);
    }
    CHECK(output.Contains("ZoButtonBox32: failed to track popup menu 0x00001234; reason: 1401\n"));
}

TEST_CASE_FIXTURE(BoxFixture, "the popup relays its messages, and a non-zero answer is their result")
{
    Make();
    Send(button, QBBM_OPENBOX);
    std::vector<WPARAM> commands;
    On(QBBNM_RELAYMSG, [&](ButtonBoxNotify& block) {
        CHECK(block.notify.flags == 0xC0007);
        CHECK(block.msg.hwnd == block.hwnd);
        if (block.msg.message == WM_COMMAND && block.hwnd == Child())
            commands.push_back(block.msg.wParam);
        // Zero leaves a message to the popup's normal handling; only WM_APP is answered, with its
        // own lParam, so that 31 can be seen coming back.
        return block.msg.message == WM_APP ? block.msg.lParam : 0;
    });
    TypeText("a");
    CHECK(std::ranges::count(commands, MAKEWPARAM(QBB_CHILD_ID, EN_CHANGE)) == 1);
    CHECK(Send(Popup(), WM_APP, 0, 31) == 31);

    const auto exchange = [&](int slot, int operation) {
        return Send(Popup(), QCCM_P_EXCHANGEINTERNALPARAM, MAKEWPARAM(slot, operation));
    };
    CHECK(exchange(1, QCCIP_GET) == As<LRESULT>(button));
    CHECK(exchange(2, QCCIP_SET) == 0);
    CHECK(exchange(0, QCCIP_COUNT) == 2);
    {
        const ExpectAssertions expected{"0"};
        CHECK(exchange(0, 2) == 2);
    }
    // The earlier handler refers to a local vector, so an answer without captures takes its place
    // before the windows are torn down.
    On(QBBNM_RELAYMSG, [](ButtonBoxNotify&) { return 0; });
}

TEST_CASE_FIXTURE(WarmBoxFixture, "the box goes silently with its button, open or closed, and leaves nothing behind")
{
    for (const bool close : {false, true}) {
        // Both checks begin before the button is made, so its creation, painting and destruction
        // all fall within them.
        const LeakCheck leaks;
        const GdiLeakCheck gdiObjects;
        Make();
        Send(button, QBBM_OPENBOX);
        // Painting at once brings the drawing code, and any GDI objects it makes, into the leak
        // check.
        UpdateWindow(button);
        UpdateWindow(Popup());
        if (close)
            Send(button, QBBM_CLOSEBOX);
        // Clears the list so that the checks below see only what the destruction itself sends.
        Taken();
        DestroyWindow(button);
        CHECK(parent.Count(QBBNM_RELAYMSG) == 0);
        CHECK(Taken().empty());
        CHECK(PopupCount() == 0);
    }
}

TEST_CASE_FIXTURE(WarmBoxFixture, "the top-level window may be destroyed while a box is open")
{
    const LeakCheck leaks;
    Make();
    Send(button, QBBM_OPENBOX);
    DestroyWindow(parent);
    CHECK(PopupCount() == 0);
}

TEST_CASE_FIXTURE(WarmBoxFixture, "the parent may destroy the box or the button from inside any notification")
{
    // The number of notifications to let pass before striking. A negative value never strikes,
    // which keeps it idle while Make creates the next button.
    int countdown = -1;
    bool wholeButton = false;
    parent.onMessage = [&](UINT message, WPARAM, LPARAM) -> Answer {
        if ((message == WM_COMMAND || message == WM_NOTIFY) && countdown-- == 0)
            wholeButton ? DestroyWindow(button) : Send(button, QBBM_DESTROYBOX);
        return std::nullopt;
    };
    for (const bool whole : {false, true}) {
        wholeButton = whole;
        // Strikes at the first notification, then the second, and so on until there are none left.
        // With five notifications, victim 4 strikes at the last and leaves -1; victim 5 ends at 0,
        // so the loop stops.
        for (int victim = 0, left = -1; left < 0; ++victim) {
            CAPTURE(victim);
            const LeakCheck leaks;
            Make(QIBS_STICKY);
            countdown = victim;
            Send(button, QBBM_OPENBOX);
            Send(button, QBBM_DESTROYBOX);
            // Disarmed before the final destruction, which must not set off another strike.
            left = std::exchange(countdown, -1);
            DestroyWindow(std::exchange(button, nullptr));
            CHECK(PopupCount() == 0);
        }
    }
}

TEST_CASE_FIXTURE(WarmBoxFixture, "any allocation may fail")
{
    EachAllocationFails([&] {
        const AssertionLog reports;
        // Created directly because Make insists on success. The handle may be null here, and
        // Windows then rejects the messages and the destruction, so the same steps serve for every
        // failure.
        const HWND starved = CreateWindowA(WC_ZOBUTTONBOXA, "", WS_CHILD | WS_VISIBLE | QIBS_IMAGERIGHT, 0, 0, kSide,
                                           kSide, parent, nullptr, nullptr, nullptr);
        Send(starved, QBBM_SETBOXCLASSNAMEA, 0, "Edit");
        Send(starved, QBBM_OPENBOX);
        DestroyWindow(starved);
        CHECK(PopupCount() == 0);
    });
}
