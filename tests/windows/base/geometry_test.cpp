/*
 * Places real windows, calls the geometry functions on them, and compares the results with what
 * the system reports for the same windows. Most cases are a chain: a window is moved, and the next
 * check starts from where that move left it, so the steps within a case can't be reordered. Child
 * windows are measured in their parent's client coordinates, top-level windows and pop-ups in
 * screen coordinates.
 */
#include "common.h"

#include <galdry/geometry.h>
#include <tests/support/input.h>
#include <tests/support/pixels.h>

TEST_CASE("a child is measured and moved in its parent's client area")
{
    const ParentWindow parent{{.style = WS_OVERLAPPEDWINDOW}};
    const HWND child = parent.Add("Static", 0, "", {10, 20, 110, 70}, 7);
    RECT rect;
    POINT corner;
    SIZE size;
    CHECK(GetDlgItemRect(parent, 7, &rect));
    CHECK(rect == RECT{10, 20, 110, 70});
    // Without a parent argument the function finds the frame of reference itself. This window has
    // no parent, so the result is its screen rectangle.
    CHECK(GetChildRect(nullptr, parent, &rect));
    CHECK(rect == WindowRect(parent));

    // The first two offsets move and the next two resize: x goes from 10 to 15, and the height
    // from 50 to 40, while the width stays 100.
    CHECK(OffsetDlgItemPos(parent, 7, 5, 0, 0, -10, 0, 0, 0));
    CHECK(GetChildPos(nullptr, child, &corner));
    CHECK(GetChildSize(parent, child, &size));
    CHECK(corner == POINT{15, 20});
    CHECK(size == SIZE{100, 40});

    rect = {1, 2, 30, 40};
    CHECK(SetDlgItemRect(parent, 7, &rect));
    // The spy is set up after the rectangle is set, so that the messages of that move aren't
    // counted.
    const MessageSpy spy{child};
    // Four zero offsets change nothing, and the window must not even be asked about a new
    // position.
    CHECK(OffsetWindowPos(child, 0, 0, 0, 0, 0, 0, 0));
    CHECK(spy.Count(WM_WINDOWPOSCHANGING) == 0);
    CHECK(RefreshWindowFrame(child, FALSE));
    CHECK(spy.Count(WM_NCCALCSIZE) == 1);
    CHECK(spy.Count(WM_WINDOWPOSCHANGING) == 0);
    CHECK(PlaceOf(child) == rect);
    CheckNoGdiLeak([&] { GetChildRect(parent, child, &rect); });

    const HWND grandchild = CreateWindowA("Static", "", WS_CHILD, 0, 0, 1, 1, child, nullptr, nullptr, nullptr);
    // The grandchild raises "0" because its parent is the child and not the window that is passed.
    // The missing rectangle raises the second one.
    const ExpectAssertions expect{"0", "lpRect != NULL"};
    CHECK(!GetChildRect(parent, grandchild, &rect));
    CHECK(!GetChildRect(parent, child, nullptr));
}

// GetParent returns the owner of a pop-up, though the pop-up is placed on the screen. Offsets
// taken in the owner's client area would put it in the wrong place.
TEST_CASE("an owned pop-up is offset from where it stands")
{
    const ParentWindow owner;
    const ParentWindow popup{{.style = WS_POPUP, .rect = {200, 200, 300, 300}, .owner = owner}};
    CHECK(OffsetWindowPos(popup, 10, 20, 0, 0, 0, 0, 0));
    CHECK(WindowRect(popup) == RECT{210, 220, 310, 320});
}

TEST_CASE("centring keeps a window inside its parent or the work area")
{
    const ParentWindow owner{{.rect = {100, 100, 500, 400}}};
    const ParentWindow popup{{.style = WS_POPUP, .rect = {0, 30, 100, 80}, .owner = owner}};
    const RECT area = DesktopWorkArea();

    // With no window to centre on, the owner is used. Its middle is x = 300, so a width of 100
    // gives 250 to 350, and the vertical place stays 30 to 80.
    CHECK(CentreWindowXY(popup, nullptr, ZOCWXYF_HORIZONTAL, nullptr));
    CHECK(WindowRect(popup) == RECT{250, 30, 350, 80});
    // Now the vertical direction counts too: the owner's middle is y = 250, and a height of 50
    // gives 225 to 275.
    CHECK(CentreWindow(popup, nullptr));
    CHECK(WindowRect(popup) == RECT{250, 225, 350, 275});

    const auto calculate = [&] {
        POINT corner{};
        CHECK(CentreWindowXY(popup, owner, ZOCWXYF_HORIZONTAL | ZOCWXYF_VERTICAL | ZOCWXYF_CALCULATEONLY, &corner));
        return corner;
    };
    // The owner's middle now lies 180 to the right of the work area and 140 above it. A pop-up
    // centred there would be out of sight, so it is held at the right and top edges.
    MoveWindow(owner, area.right - 20, area.top - 290, 400, 300, FALSE);
    CHECK(calculate() == POINT{area.right - 100, area.top});
    // A hidden owner is no longer centred on, and the middle of the work area takes its place.
    ShowWindow(owner, SW_HIDE);
    CHECK(calculate() == POINT{CentreOf(area).x - 50, CentreOf(area).y - 25});
    // The calculations above only filled in the point, so the pop-up still stands where
    // CentreWindow put it.
    CHECK(WindowRect(popup).left == 250);

    const HWND child = owner.Add("Static", 0, "", {7, 0, 107, 50});
    // A child is centred in its parent's client area: (300 - 50) / 2 = 125. Its x of 7 is kept.
    CHECK(CentreWindowXY(child, nullptr, ZOCWXYF_VERTICAL, nullptr));
    CHECK(PlaceOf(child) == RECT{7, 125, 107, 175});

    CHECK(!CentreWindowXY(popup, nullptr, 0, nullptr));
    const ExpectAssertions expect{"0"};
    CHECK(!CentreWindowXY(popup, nullptr, ZOCWXYF_VERTICAL | ZOCWXYF_CALCULATEONLY, nullptr));
    CHECK(GetLastError() == ERROR_INVALID_PARAMETER);
}

TEST_CASE("a window larger than its area ends at the area's far edge, centred or not")
{
    const ParentWindow parent{{.rect = {100, 100, 500, 400}}};
    const HWND child = parent.Add("Static", 0, "", {-50, -40, 550, 460});
    const RECT client = ClientRect(parent);
    // Both coordinates are held to the area whichever direction is centred. With only the
    // horizontal flag, the child's y of -40 would leave its bottom edge at 460, beyond the client
    // area, and so y changes as well.
    for (const DWORD centring : {ZOCWXYF_HORIZONTAL | ZOCWXYF_VERTICAL, ZOCWXYF_HORIZONTAL, ZOCWXYF_VERTICAL}) {
        CAPTURE(centring);
        POINT corner{};
        CHECK(CentreWindowXY(child, nullptr, centring | ZOCWXYF_CALCULATEONLY, &corner));
        CHECK(corner == POINT{client.right - 600, client.bottom - 500});
    }
}

TEST_CASE("the calculated window size gives the client size, also when the menu bar wraps")
{
    const ParentWindow window{{.style = WS_OVERLAPPEDWINDOW | WS_VISIBLE}};
    const HMENU menu = CreateMenu();
    for (int id = 1; id <= 4; ++id)
        AppendMenuA(menu, 0, id, "Rather long");
    SetMenu(window, menu);
    RECT item;
    // The item can be measured only once the menu belongs to the window, as the bar is laid out
    // there.
    REQUIRE(GetMenuItemRect(window, menu, 0, &item));

    for (const int rows : {1, 2}) {
        // One row needs the width of four items, two rows the width of two. The spare 20 pixels
        // are less than another item, so they don't alter the number of rows.
        const SIZE client{GetRectWidth(item) * 4 / rows + 20, 100};
        SIZE size = client;
        int counted;
        CHECK(CalcWindowSizeFromClient(window, 0, &size, &counted));
        CHECK(counted == rows);
        MoveWindow(window, 0, 0, size.cx, size.cy, FALSE);
        CHECK(ClientRect(window).right == client.cx);
        CHECK(std::abs(ClientRect(window).bottom - client.cy) <= 1);
    }

    SIZE size{50, 50};
    // Only the height is asked for, so the width stays 50. The border adds one pixel at the top
    // and one at the bottom.
    CHECK(CalcWindowSizeFromClient(window.Add("Static", WS_BORDER), ZOCWSF_HEIGHT, &size, nullptr));
    CHECK(size == SIZE{50, 52});
}

TEST_CASE("the caption rectangle is where the system finds the caption")
{
    const ParentWindow window{{.style = WS_CAPTION | WS_THICKFRAME | WS_VISIBLE}};
    RECT caption;
    REQUIRE(GetCaptionRect(window, &caption));
    // GetCaptionRect counts from the window's corner, but WM_NCHITTEST expects screen coordinates.
    OffsetRect(&caption, WindowRect(window).left, WindowRect(window).top);
    const auto hit = [&](int x, int y) { return Send(window, WM_NCHITTEST, 0, MAKELPARAM(x, y)); };
    CHECK(hit(caption.left, caption.top) == HTCAPTION);
    // The right and bottom edges are exclusive, so the last point inside lies one pixel before
    // each.
    CHECK(hit(caption.right - 1, caption.bottom - 1) == HTCAPTION);
    CHECK(hit(caption.left - 1, caption.top) != HTCAPTION);
    CHECK(!GetCaptionRect(window.Add("Static", WS_BORDER), &caption));
}

TEST_CASE("cursor and scroll positions come in client terms")
{
    const ParentWindow window{{.style = WS_POPUP | WS_VISIBLE | WS_VSCROLL}};
    MoveMouse(window, {12, 34});
    POINT cursor{}, message{};
    CHECK(GetCursorClientPos(window, &cursor) == TRUE);
    CHECK(GetMsgClientPos(window, &message) == TRUE);
    CHECK(cursor == POINT{12, 34});
    CHECK(message == cursor);

    int position = -1;
    SetScrollRange(window, SB_VERT, 0, 200, FALSE);
    SetScrollPos(window, SB_VERT, 50, FALSE);
    CHECK(GetClientScrollPos(window, SB_VERT, &position));
    // Position 50 in a range of 200 is a quarter, which is applied to the height of the client
    // area.
    CHECK(position == ClientRect(window).bottom / 4);
    // A range with equal ends gives no proportion to work out. The call still succeeds and reports
    // 0.
    SetScrollRange(window, SB_VERT, 5, 5, FALSE);
    CHECK(GetClientScrollPos(window, SB_VERT, &position));
    CHECK(position == 0);
    CHECK(!GetClientScrollPos(nullptr, SB_VERT, &position));
    CHECK(GetLastError() == ERROR_INVALID_HANDLE);

    RECT screen;
    CHECK(GetClientRectOrDesktop(nullptr, &screen));
    CHECK(screen == WindowRect(GetDesktopWindow()));
}

// What GetChildRect reads, SetWindowPos takes back unchanged: both are in the parent's client pixels, also where the
// parent's x grows leftwards or its device context has other units.
TEST_CASE("a child's rectangle is read and put back unchanged in a mirrored parent and a mapped one")
{
    constexpr RECT kPlace{30, 40, 130, 90};
    for (const auto kind : {OddParent::kMirrored, OddParent::kLoMetric}) {
        CAPTURE(kind);
        const OddParent parent{kind};
        const HWND child = parent.Add();
        // The screen rectangle is the independent witness: a wrong conversion that cancels itself
        // out in client terms would still show here.
        const RECT onScreen = WindowRect(child);
        RECT rect;
        SIZE size;
        CHECK(GetChildRect(parent, child, &rect));
        CHECK(rect == kPlace);
        CHECK(GetChildSize(nullptr, child, &size));
        CHECK(size == SIZE{100, 50});

        CHECK(RefreshWindowFrame(child, TRUE));
        CHECK(WindowRect(child) == onScreen);
        CHECK(GetDlgItemRect(parent, 7, &rect));
        CHECK(SetDlgItemRect(parent, 7, &rect));
        CHECK(WindowRect(child) == onScreen);

        CHECK(OffsetWindowPos(child, 0, 1, 0, 0, 0, 0, 0));
        CHECK(WindowRect(child) == RECT{onScreen.left, onScreen.top + 1, onScreen.right, onScreen.bottom + 1});
        // This takes back the one pixel downwards and widens the child by 5, so only the right
        // edge differs from kPlace: 130 becomes 135.
        CHECK(OffsetDlgItemPos(parent, 7, 0, -1, 5, 0, 0, 0, 0));
        CHECK(GetChildRect(nullptr, child, &rect));
        CHECK(rect == RECT{30, 40, 135, 90});
    }
}
