#include "fixture.h"

#include <lumret/context_handler.h>
#include <lumret/resource_ids.h>
#include <tests/support/modal.h>

#include <algorithm>
#include <bit>

namespace {

struct MenuFixture : Fixture {
    MenuContents Choose(UINT command) const
    {
        const MenuUser user{command};
        Send(cell, WM_CONTEXTMENU, cell, -1);
        PumpMessages();
        REQUIRE(user.shown.size() == 1);
        return user.shown[0];
    }

    HWND Handler() const { return FindWindowExA(cell, nullptr, WC_QCONTEXTHANDLERA, nullptr); }
};

Strings EnabledTexts(const MenuContents& menu)
{
    Strings texts;
    for (const MenuEntry& entry : menu) {
        if (entry.enabled && entry.text != "-")
            texts.push_back(entry.text);
    }
    return texts;
}

LONGLONG LocalTicks()
{
    SYSTEMTIME now;
    GetLocalTime(&now);
    now.wMilliseconds = 0;
    FILETIME value;
    SystemTimeToFileTime(&now, &value);
    return std::bit_cast<LONGLONG>(value);
}

} // namespace

TEST_CASE_FIXTURE(MenuFixture, "the menu offers what the text, the selection and the clipboard allow")
{
    REQUIRE(OpenClipboard(parent));
    EmptyClipboard();
    CloseClipboard();

    Prepare(QCCIT_LONG, "|");
    const MenuContents empty = Choose(0);
    CHECK(empty.Texts() == Strings{"&Undo", "-", "Cu&t", "&Copy", "&Paste", "&Delete", "-", "&Select All", "&Empty"});
    CHECK(EnabledTexts(empty).empty());

    Prepare(QCCIT_TIME, "a|");
    CHECK(EnabledTexts(Choose(0)) == Strings{"&Select All", "&Empty", "Curre&nt Time"});

    Prepare(QCCIT_DATE, "|a|");
    Send(cell, WM_COPY);
    Send(cell, EM_SETMODIFY, TRUE);
    CHECK(EnabledTexts(Choose(0)) ==
          Strings{"&Undo", "Cu&t", "&Copy", "&Paste", "&Delete", "&Select All", "&Empty", "Curre&nt Date"});
}

TEST_CASE_FIXTURE(MenuFixture, "the editing commands")
{
    const auto after = [&](UINT command) {
        Choose(command);
        return TextOf(cell);
    };
    Prepare(QCCIT_STRING, "a|b|c");
    CHECK(after(QCCIDM_CUT) == "ac");
    CHECK(after(QCCIDM_UNDO) == "abc");
    CHECK(after(QCCIDM_SELECT_ALL) == "abc");
    CHECK(after(QCCIDM_PASTE) == "b");
    Prepare(QCCIT_STRING, "x|yz|");
    CHECK(after(QCCIDM_COPY) == "xyz");
    CHECK(after(QCCIDM_DELETE) == "x");
    CHECK(after(QCCIDM_PASTE) == "xyz");
    CHECK(after(QCCIDM_EMPTY) == "");
    CHECK(parent.Count(QCCNM_MENUSELECT) > 0);
}

TEST_CASE_FIXTURE(MenuFixture, "the current time is written in the cell's own layout")
{
    Prepare(QCCIT_TIMEDATE, "|");
    const LONGLONG before = LocalTicks();
    Choose(QCCIDM_CURRENT_DATETIME);
    LONGLONG written = 0;
    CHECK(Send(cell, QECM_GETDATETIME, 0, &written) == 1);
    CHECK(written >= before);
    CHECK(written <= LocalTicks());
}

TEST_CASE_FIXTURE(MenuFixture, "the parent's own item comes back to it, and what it changed meanwhile stays")
{
    constexpr int kOwnItem = 500;
    HMENU addition = nullptr;
    parent.OnNotify<QCNotify>(QCCNM_MODIFYMENU, [&](QCNotify& block) {
        CHECK(block.flags == (QCNF_ID | QCNF_HWND | QCNF_MENU));
        block.hmenuInsert = addition = CreatePopupMenu();
        block.destroyInsert = TRUE;
        AppendMenuA(addition, MF_STRING, kOwnItem, "&Mine");
        return Send(cell, QECM_SETDATA, 0, 42);
    });
    CHECK(Choose(kOwnItem).Texts().at(0) == "&Mine");
    CHECK(!IsMenu(addition));
    CHECK(std::ranges::count(parent.notifications, Notification{WM_COMMAND, 0, kOwnItem, cell}) == 1);
    CHECK(Send(cell, QECM_GETDATA) == 42);
}

TEST_CASE_FIXTURE(MenuFixture, "a right click takes the focus, and the parent may refuse the menu")
{
    SetFocus(parent);
    const MenuUser user;
    Click(cell, {5, 5}, MouseButton::Right);
    CHECK(user.shown.size() == 1);
    CHECK(GetFocus() == cell);

    parent.OnNotify(QCCNM_MODIFYMENU, [](NMHDR&) { return TRUE; });
    CHECK(Send(cell, WM_CONTEXTMENU, cell, -1) == 1);
    CHECK(user.shown.size() == 1);

    // A menu that the refusing parent handed over to be destroyed is destroyed all the same.
    HMENU addition = nullptr;
    parent.OnNotify<QCNotify>(QCCNM_MODIFYMENU, [&](QCNotify& block) {
        block.hmenuInsert = addition = CreatePopupMenu();
        block.destroyInsert = TRUE;
        return TRUE;
    });
    CHECK(Send(cell, WM_CONTEXTMENU, cell, -1) == 1);
    CHECK(user.shown.size() == 1);
    CHECK(!IsMenu(addition));
}

TEST_CASE_FIXTURE(MenuFixture, "one handler serves until a command is chosen")
{
    Prepare(QCCIT_STRING, "a|");
    Choose(0);
    const HWND handler = Handler();
    CHECK(handler);
    Choose(QCCIDM_SELECT_ALL);
    CHECK(!Handler());
    Choose(QCCIDM_EMPTY);
    CHECK(TextOf(cell) == "");
}

TEST_CASE_FIXTURE(Fixture, "a context handler relays to its parent, and ends with the first command")
{
    Codes relayed;
    parent.onMessage = [&](UINT message, WPARAM wParam, LPARAM lParam) -> Answer {
        if (message != QCCM_P_SENDMESSAGE)
            return {};
        CHECK(As<MSG*>(lParam)->message == wParam);
        relayed.push_back(wParam);
        return wParam == WM_NCCALCSIZE ? 0 : 77;
    };
    for (const HWND source : {HWND{}, cell}) {
        const HWND handler =
            CreateWindowA(WC_QCONTEXTHANDLERA, "", WS_CHILD, 0, 0, 0, 0, parent, nullptr, nullptr, nullptr);
        CHECK(std::ranges::count(relayed, WM_CREATE) == 1);
        CHECK(std::ranges::count(relayed, WM_NCCREATE) == 0);
        CHECK(Send(handler, QCCM_P_GETQCLASS, 5) == QWC_QContextHandler);
        CHECK(Send(handler, QCCM_P_GETBUILDTYPE) == 77);

        relayed.clear();
        CHECK(Send(handler, WM_COMMAND, 1, source) == (source ? 0 : 77));
        CHECK(relayed == (source ? Codes{WM_DESTROY} : Codes{WM_COMMAND, WM_DESTROY}));
        CHECK(!IsWindow(handler));
    }
    parent.onMessage = {};
}
