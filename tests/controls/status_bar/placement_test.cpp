#include "fixture.h"

namespace {

constexpr int kParentWidth = 640;
constexpr int kParentHeight = 480;

void ResizeParent(HWND parent, int width, int height)
{
    SetWindowPos(parent, nullptr, 0, 0, width, height, SWP_NOMOVE | SWP_NOZORDER | SWP_NOACTIVATE);
}

} // namespace

TEST_CASE_FIXTURE(BarFixture, "the bar keeps to its parent's edge as the parent is resized")
{
    const struct {
        DWORD style;
        RECT first, resized;
    } rows[] = {
        {QSBS_PLACEBOTTOM, {0, 450, 640, 480}, {0, 370, 500, 400}},
        {QSBS_PLACEMASK, {0, 450, 640, 480}, {0, 370, 500, 400}},
        {QSBS_PLACETOP, {0, 0, 640, 30}, {0, 0, 500, 30}},
        {QSBS_PLACEKEEP, {0, 100, 640, 130}, {0, 100, 500, 130}},
        {QSBS_NOPLACE, {20, 100, 220, 130}, {20, 100, 220, 130}},
    };
    for (const auto& [style, first, resized] : rows) {
        CAPTURE(style);
        const int row = &style - &rows[0].style;
        ResizeParent(parent, kParentWidth, kParentHeight);
        Make(style, "", {20, 100, 220, 130});

        // Only the parent's next change places it.
        CHECK(Place() == RECT{20, 100, 220, 130});
        ResizeParent(parent, kParentWidth, kParentHeight);
        CHECK(Place() == RECT{20, 100, 220, 130});
        SetWindowPos(parent, nullptr, 30 + row, 30, 0, 0, SWP_NOSIZE | SWP_NOZORDER | SWP_NOACTIVATE);
        CHECK(Place() == first);
        ResizeParent(parent, 500, 400);
        CHECK(Place() == resized);
    }
}

TEST_CASE_FIXTURE(BarFixture, "the bar is never lower than its font needs")
{
    // At first in the dialog font, which it has found or made.
    Make(0, "", {0, 100, 300, 105}, false);
    CHECK(Place() == RECT{0, 100, 300, 100 + HeightOf(bar, GetFont(bar)) + 4 + 2});

    const int least = FontHeight() + 4 + 2;
    Send(bar, WM_SETFONT, font.Get());

    // Placed at the bottom, a lower bar keeps its bottom edge; a mere move keeps its height.
    MoveWindow(bar, 0, 200, 300, 5, FALSE);
    CHECK(Place() == RECT{0, 205 - least, 300, 205});
    SetWindowPos(bar, nullptr, 0, 300, 0, 0, SWP_NOSIZE | SWP_NOZORDER);
    CHECK(Place() == RECT{0, 300, 300, 300 + least});

    // At the top its top stays.
    Make(QSBS_PLACETOP | QSBS_NOVBORDERHEIGHT, "", {0, 100, 300, 105});
    MoveWindow(bar, 0, 200, 300, 5, FALSE);
    CHECK(Place() == RECT{0, 200, 300, 198 + least});

    // A higher minimum is taken, a lower one than the font needs is not.
    Make(0, "", {0, 100, 300, 140});
    Send(bar, QSBM_SETMINHEIGHT, least - 1);
    MoveWindow(bar, 0, 100, 300, 5, FALSE);
    CHECK(GetRectHeight(Place()) == least);
    Send(bar, SB_SETMINHEIGHT, least + 10);
    MoveWindow(bar, 0, 100, 300, 5, FALSE);
    CHECK(GetRectHeight(Place()) == least + 10);

    // Tray icons count once there are some and the font is set again.
    Make(QSBS_TRAY, "", {0, 100, 300, 105});
    const OwnedIcon icon = SolidIcon(kBlue);
    const QSBTrayItem item = TrayItem(icon, "");
    Send(bar, QSBM_INSERTTRAYITEM, 0, &item);
    Send(bar, WM_SETFONT, font.Get(), TRUE);
    MoveWindow(bar, 0, 100, 300, 5, FALSE);
    CHECK(GetRectHeight(Place()) == std::max(FontHeight(), GetSystemMetrics(SM_CYSMICON)) + 4 + 2);
}

TEST_CASE_FIXTURE(BarFixture, "one bar at a time follows a parent, and a later one takes over")
{
    const LONG original = GetWindowLongA(parent, GWL_WNDPROC);
    Make(0);
    const HWND first = bar;
    const LONG subclassed = GetWindowLongA(parent, GWL_WNDPROC);
    const HWND second = parent.Add(WC_ZOSTATUSBARA, QSBS_PLACETOP, "", {0, 100, 300, 130}, 101);
    CHECK((GetStyle(second) & QSBS_PLACEMASK) == 0);
    ResizeParent(parent, 500, 400);
    CHECK(MapRect(nullptr, parent, WindowRect(second)) == RECT{0, 100, 300, 130});
    CHECK(Place() == RECT{0, 370, 500, 400});
    DestroyWindow(second);

    // The parent's subclass goes with the bar, and comes back with the next one.
    DestroyWindow(std::exchange(bar, nullptr));
    CHECK(GetWindowLongA(parent, GWL_WNDPROC) == original);
    ResizeParent(parent, 600, 450);
    CHECK(!IsWindow(first));
    Make(QSBS_PLACETOP, "", {0, 100, 300, 130});
    CHECK(GetWindowLongA(parent, GWL_WNDPROC) == subclassed);
    ResizeParent(parent, 500, 400);
    CHECK(Place() == RECT{0, 0, 500, 30});
}

TEST_CASE("the size grip sizes the parent, and goes while the parent is maximised")
{
    BarFixture fixture{{.style = WS_OVERLAPPEDWINDOW | WS_VISIBLE}};
    const HWND bar = fixture.Make(QSBS_SIZEGRIP);
    fixture.parent.onMessage = [](UINT message, WPARAM, LPARAM) -> Answer {
        return message == WM_NCLBUTTONDOWN ? Answer{0} : std::nullopt;
    };
    SetWindowPos(fixture.parent, nullptr, 0, 0, 500, 400, SWP_NOMOVE | SWP_NOZORDER);
    const RECT client = ClientRect(bar);
    const auto hitAt = [&](int x, int y) {
        POINT point{x, y};
        ClientToScreen(bar, &point);
        return Send(bar, WM_NCHITTEST, 0, MAKELPARAM(point.x, point.y));
    };

    // The grip is the lower right half of 16 pixels within the borders.
    const int right = client.right - 1;
    const int bottom = client.bottom - 1;
    CHECK(hitAt(right - 1, bottom - 1) == HTBOTTOMRIGHT);
    CHECK(hitAt(right - 16, bottom - 1) == HTBOTTOMRIGHT);
    CHECK(hitAt(right - 16, 1) == HTCLIENT);
    CHECK(hitAt(right - 1, 8) == HTBOTTOMRIGHT);
    CHECK(hitAt(right - 1, 7) == HTCLIENT);
    CHECK(hitAt(right - 17, bottom - 1) == HTCLIENT);
    CHECK(hitAt(right, bottom) == HTCLIENT);

    // The cursor says so.
    const auto cursorAt = [&](POINT point) {
        MoveMouse(bar, point);
        Send(bar, WM_SETCURSOR, bar, MAKELPARAM(HTCLIENT, WM_MOUSEMOVE));
        return GetCursor();
    };
    CHECK(cursorAt({right - 2, bottom - 2}) == LoadCursorA(nullptr, IDC_SIZENWSE));
    CHECK(cursorAt({right - 30, bottom - 2}) == LoadCursorA(nullptr, IDC_ARROW));

    POINT point{right - 2, bottom - 2};
    ClientToScreen(bar, &point);
    Send(bar, WM_NCLBUTTONDOWN, HTBOTTOMRIGHT, MAKELPARAM(point.x, point.y));
    CHECK(fixture.parent.notifications.empty());

    int forwarded = 0;
    fixture.parent.onMessage = [&](UINT message, WPARAM wParam, LPARAM) -> Answer {
        forwarded += message == WM_NCLBUTTONDOWN && wParam == HTBOTTOMRIGHT;
        return message == WM_NCLBUTTONDOWN ? Answer{0} : std::nullopt;
    };
    Send(bar, WM_NCLBUTTONDOWN, HTBOTTOMRIGHT, MAKELPARAM(point.x, point.y));
    CHECK(forwarded == 1);

    ShowWindow(fixture.parent, SW_MAXIMIZE);
    CHECK(hitAt(ClientRect(bar).right - 2, bottom - 1) == HTCLIENT);
    ShowWindow(fixture.parent, SW_RESTORE);
    CHECK(hitAt(ClientRect(bar).right - 2, bottom - 1) == HTBOTTOMRIGHT);
}

TEST_CASE("the parent's subclass keeps to the parent's character set")
{
    BarFixture fixture{{.unicode = true}};
    fixture.Make(0);
    const std::wstring title = L"\u00DCber \u03A9";
    SetWindowTextW(fixture.parent, title.c_str());
    CHECK(WideTextOf(fixture.parent) == title);
    ResizeParent(fixture.parent, 500, 400);
    CHECK(fixture.Place() == RECT{0, 370, 500, 400});
}
