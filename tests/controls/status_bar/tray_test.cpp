/*
 * Tests the tray of the status bar: inserting, changing and deleting items, the mouse
 * notifications sent to the parent, and the tooltip. TrayFixture makes a bar with the tray style
 * and works out where the tray must lie from the item count and the icon width. The tests check
 * that place against printed pixels and aim the mouse with it. As the tray is aligned to the
 * right, its left edge moves with each insertion or deletion, so Tray has to be called again after
 * one.
 */
#include "fixture.h"

#include <commctrl.h>
#include <cstring>

namespace {

constexpr COLORREF kYellow = RGB(255, 255, 0);

struct TrayFixture : BarFixture {
    TrayFixture() { Make(QSBS_TRAY); }

    // Drops the index that the message returns, so the test of the order uses a lambda of its own
    // instead.
    void Insert(int index, HICON icon, const char* tip = "") const
    {
        const QSBTrayItem item = TrayItem(icon, tip);
        Send(bar, QSBM_INSERTTRAYITEM, index, &item);
    }

    // Without a grip the border is 2 pixels.
    RECT Tray() const
    {
        const RECT client = ClientRect(bar);
        const int count = Send(bar, QSBM_GETTRAYITEMCOUNT);
        // Two columns on either side of the icons and one between neighbours make count + 3. Four
        // icons of 16 pixels give 4 + 3 + 64 = 71.
        const int width = count + 3 + count * GetSystemMetrics(SM_CXSMICON);
        return {client.right - 2 - width, 1, client.right - 2, client.bottom - 1};
    }

    // The tray items' notifications since the last call, as (item, message).
    std::vector<std::pair<int, UINT>> Taken() { return std::exchange(clicks, {}); }

    // The tooltip of the bar's tray.
    HWND Tooltip() const
    {
        // The callback is a plain function pointer and cannot capture, so the bar goes in and the
        // tooltip comes out through this structure.
        struct Search {
            HWND bar, found;
        } search{bar, nullptr};
        EnumThreadWindows(
            GetCurrentThreadId(),
            [](HWND window, LPARAM state) WINAPI -> BOOL {
                auto& search = *As<Search*>(state);
                // A tool is identified by its window and id, here the bar and 0. A window that
                // does not know this tool leaves the answer at 0 and is passed over.
                TOOLINFOA tool{TTTOOLINFOA_V2_SIZE, 0, search.bar, 0};
                if (Send(window, TTM_GETTOOLINFOA, 0, &tool))
                    search.found = window;
                // FALSE ends the enumeration, so the first match is kept. Without a match the
                // result stays null.
                return !search.found;
            },
            As<LPARAM>(&search));
        return search.found;
    }

    // Filled by the handler that the mouse test installs, and emptied by Taken, so each check sees
    // just the notifications since the one before.
    std::vector<std::pair<int, UINT>> clicks;
    // Every icon has one colour of its own, by which a printed picture shows where it is and how
    // many of its pixels are visible.
    const OwnedIcon red = SolidIcon(kRed);
    const OwnedIcon green = SolidIcon(kGreen);
    const OwnedIcon blue = SolidIcon(kBlue);
    const OwnedIcon yellow = SolidIcon(kYellow);
};

} // namespace

TEST_CASE_FIXTURE(TrayFixture, "items go where they are inserted, and are shown in that order")
{
    CHECK(Send(bar, QSBM_GETTRAYITEMCOUNT) == 0);
    const auto inserted = [&](int index, HICON icon) {
        const QSBTrayItem item = TrayItem(icon, "");
        return Send(bar, QSBM_INSERTTRAYITEM, index, &item);
    };
    CHECK(inserted(-1, red) == 0);
    // Both -1 and an index past the end append, and the result is the index really taken. The 1
    // below puts yellow before green, which gives red, yellow, green, blue.
    CHECK(inserted(-1, green) == 1);
    CHECK(inserted(7, blue) == 2);
    CHECK(inserted(1, yellow) == 1);
    CHECK(Send(bar, QSBM_GETTRAYITEMCOUNT) == 4);

    const RECT tray = Tray();
    CHECK(GetRectWidth(tray) == 4 + 3 + 4 * 16);
    const Picture picture = Printed();
    int left = tray.left + 2;
    for (const COLORREF colour : {kRed, kYellow, kGreen, kBlue}) {
        CHECK(picture.BoundsOf(colour).left == left);
        // One icon of 16 pixels and the column after it.
        left += 17;
    }

    CHECK(Send(bar, QSBM_DELETETRAYITEM, 4) == -1);
    // Deleting returns the number of items left, while the index 4, one past the last, is refused.
    CHECK(Send(bar, QSBM_DELETETRAYITEM, 1) == 3);
    // Green has moved up into the second place, and the tray is measured again because it is now
    // 54 pixels wide, not 71.
    CHECK(Printed().BoundsOf(kGreen).left == Tray().left + 2 + 17);
    CHECK(Printed().Count(kYellow) == 0);

    // Without the style there is no tray, whatever the items.
    SetStyle(bar, GetStyle(bar) & ~QSBS_TRAY);
    CHECK(Printed().Count(kRed) == 0);
}

TEST_CASE_FIXTURE(TrayFixture, "a tray item's icon and tip change as the mask says, and only valid indexes are taken")
{
    Insert(-1, red, "Red");
    QSBTrayItem change = TrayItem(blue, "Blue");
    // Only the icon is to be taken over, although the structure carries the tip "Blue" as well.
    change.mask = QSBTIF_ICON;
    CHECK(Send(bar, QSBM_SETTRAYITEM, 1, &change) == -1);
    CHECK(Send(bar, QSBM_SETTRAYITEM, -1, &change) == -1);
    CHECK(Send(bar, QSBM_SETTRAYITEM, 0, &change) == 0);
    CHECK(Printed().Count(kBlue) == 16 * 16);

    const QSBTrayItem unchanged = change;
    CHECK(Send(bar, QSBM_GETTRAYITEM, 0, &change) == 0);
    CHECK(Send(bar, QSBM_GETTRAYITEM, 1, &change) == -1);
    // The whole structure is compared: the read may fill in the icon, which is blue already, but
    // must not replace "Blue" by the item's own tip, and the failed read must change nothing.
    CHECK(std::memcmp(&change, &unchanged, sizeof change) == 0);
    // When deleting, -1 is an invalid index and does not mean the last item, unlike when
    // inserting.
    CHECK(Send(bar, QSBM_DELETETRAYITEM, -1) == -1);
    CHECK(Send(bar, QSBM_DELETETRAYITEM, 0) == 0);
}

TEST_CASE_FIXTURE(TrayFixture, "mouse buttons on an item tell the parent, elsewhere they do not")
{
    parent.OnNotify<QSBTrayNotify>(QSBN_TRAYITEM, [this](QSBTrayNotify& block) {
        // Checked inside the handler, so it holds for every notification that arrives.
        CHECK(block.hdr.hwndFrom == bar);
        CHECK(block.hdr.idFrom == ParentWindow::kControlId);
        clicks.emplace_back(block.item, block.message);
        return 0;
    });
    for (const HICON icon : {red.Get(), green.Get(), blue.Get()})
        Insert(-1, icon);
    const RECT tray = Tray();
    CHECK(GetRectWidth(tray) == 54);
    // The icons start at 2, 19 and 36 from the left edge, so 20 lies on the second one.
    const auto at = [&](int x) { return MAKELPARAM(tray.left + x, 10); };

    for (const UINT message :
         {WM_LBUTTONDOWN, WM_LBUTTONUP, WM_LBUTTONDBLCLK, WM_RBUTTONDOWN, WM_RBUTTONUP, WM_RBUTTONDBLCLK}) {
        CHECK(Send(bar, message, 0, at(20)) == 0);
        CHECK(Taken() == std::vector<std::pair<int, UINT>>{{1, message}});
    }

    // The two columns before the first icon belong to it; past the last icon nothing is hit.
    for (const int x : {0, 1, 18, 19, 52, 53, 54, -1})
        Send(bar, WM_LBUTTONDOWN, 0, at(x));
    // The hits are 0, 1 and 18 on item 0, 19 on item 1 and 52 on item 2. The column after an icon
    // still counts as part of it, so 53 is the first miss on the right.
    CHECK(Taken() ==
          std::vector<std::pair<int, UINT>>{
              {0, WM_LBUTTONDOWN}, {0, WM_LBUTTONDOWN}, {0, WM_LBUTTONDOWN}, {1, WM_LBUTTONDOWN}, {2, WM_LBUTTONDOWN}});

    // Real clicks.
    Click(bar, {tray.left + 40, 10});
    DoubleClick(bar, {tray.left + 3, 10}, MouseButton::Right);
    // In a double click the second press arrives as the double-click message, and its release
    // follows as usual.
    CHECK(Taken() == std::vector<std::pair<int, UINT>>{{2, WM_LBUTTONDOWN},
                                                       {2, WM_LBUTTONUP},
                                                       {0, WM_RBUTTONDOWN},
                                                       {0, WM_RBUTTONUP},
                                                       {0, WM_RBUTTONDBLCLK},
                                                       {0, WM_RBUTTONUP}});
}

TEST_CASE_FIXTURE(TrayFixture, "the tooltip shows the tip of the item under the mouse")
{
    Insert(-1, red, "Connected to the server");
    Insert(-1, green, std::string(83, 'w').c_str());
    Insert(-1, blue, "Third");
    const HWND tooltip = Tooltip();
    REQUIRE(tooltip);
    const RECT tray = Tray();

    const auto askA = [&] {
        NMTTDISPINFOA request{{tooltip, 0, TTN_NEEDTEXTA}};
        // A marker: if the bar does not answer, the pointer still leads here. The bar is expected
        // to change the pointer, not the literal.
        request.lpszText = const_cast<LPSTR>("untouched");
        Send(bar, WM_NOTIFY, 0, &request);
        return std::string{request.lpszText};
    };
    const auto askW = [&] {
        NMTTDISPINFOW request{{tooltip, 0, TTN_NEEDTEXTW}};
        Send(bar, WM_NOTIFY, 0, &request);
        // Read from the field inside the structure, which holds 80 characters, so a tip of 83 is
        // cut to 79 and the terminator.
        return std::wstring{request.szText};
    };

    // The request names no item, so the answer depends on where the mouse was last seen. The mouse
    // has to be moved before asking.
    MoveMouse(bar, {tray.left + 10, 10});
    CHECK(askA() == "Connected to the server");
    MoveMouse(bar, {tray.left + 25, 10});
    CHECK(askA() == std::string(83, 'w'));
    CHECK(askW() == std::wstring(79, L'w'));

    // Outside the tray, and for an item that has since gone, the request is left alone.
    MoveMouse(bar, {tray.left + 42, 10});
    CHECK(askA() == "Third");
    // The mouse stays where it was, over what used to be item 2, so the position remembered by the
    // bar now refers to an item that no longer exists.
    Send(bar, QSBM_DELETETRAYITEM, 2);
    CHECK(askA() == "untouched");
    MoveMouse(bar, {tray.left - 20, 10});
    CHECK(askA() == "untouched");

    // A notification of another window is not the tooltip's.
    const RECT shorter = Tray();
    // Over a valid item first, so that only the foreign sender can be the reason for the missing
    // answer.
    MoveMouse(bar, {shorter.left + 10, 10});
    NMTTDISPINFOA stranger{{parent, 0, TTN_NEEDTEXTA}};
    Send(bar, WM_NOTIFY, 0, &stranger);
    CHECK(stranger.lpszText == nullptr);

    // The tooltip itself asks when it shows.
    MoveMouse(bar, {shorter.left + 25, 10});
    MoveMouse(bar, {shorter.left + 26, 11});
    CHECK(PumpUntil([&] { return IsWindowVisible(tooltip); }, 5000));
    CHECK(TextOf(tooltip) == std::string(83, 'w'));

    // A tip that fills its field is cut to it.
    QSBTrayItem full = TrayItem(blue, "");
    // No terminator is left in the field. Of its x's 83 are shown, since the last place is needed
    // for the terminator.
    std::fill(std::begin(full.szTip), std::end(full.szTip), 'x');
    Send(bar, QSBM_INSERTTRAYITEM, -1, &full);
    MoveMouse(bar, {Tray().right - 10, 10});
    MoveMouse(bar, {Tray().right - 9, 11});
    // Visibility alone would not do, because the tooltip may still be showing the tip of the item
    // before.
    CHECK(PumpUntil([&] { return IsWindowVisible(tooltip) && TextOf(tooltip) == std::string(83, 'x'); }, 5000));
}
