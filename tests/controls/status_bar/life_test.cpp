#include "fixture.h"

#include <hoskel/trace.h>

namespace {

constexpr DWORD kEverything = QSBS_TRAY | QSBS_CLOCK | QSBS_PROGRESS | QSBS_SIZEGRIP | QSBS_CLOCKDBLCLK | WS_BORDER;

} // namespace

TEST_CASE("a bar goes from registration to destruction and leaves nothing behind")
{
    BarFixture fixture;
    const OwnedIcon icon = SolidIcon(kBlue);
    const auto road = [&] {
        const HWND bar = fixture.Make(kEverything, "Ready", kBarRect, false);
        CHECK(GetClassLongA(bar, GCL_STYLE) == 0x400B);
        CHECK(GetClassLongA(bar, GCL_CBWNDEXTRA) == 4);
        CHECK(GetClassLongA(bar, GCL_HCURSOR) == 0);
        CHECK(Send(bar, QCCM_P_GETQCLASS) == 19);
        CHECK(Send(bar, QCCM_P_GETQCLASS, 19) == 19);
        CHECK(Send(bar, QCCM_P_GETQCLASS, QWC_ZoProgress) == 0);
        CHECK(Send(bar, QCCM_P_GETQCLASSVERSION) == 0x20001);
        CHECK(Send(bar, QCCM_P_GETQCCDEPTH) == 0);
        CHECK(Send(bar, QCCM_P_GETBUILDTYPE) == 0x11);
        CHECK(Send(bar, CCM_GETUNICODEFORMAT) == 0);
        CHECK(TextOf(bar) == "Ready");

        for (const UINT message : std::initializer_list<UINT>{SB_GETTEXTA, SB_GETTEXTLENGTHA, SB_SETPARTS, SB_GETPARTS,
                                                              SB_SIMPLE, SB_GETRECT, 0xB35u, 0xB36u, QCCM_GETTEXTCLR})
            CHECK(Send(bar, message, 1, 0) == 0);

        const QSBTrayItem item = TrayItem(icon, "Connected");
        CHECK(Send(bar, QSBM_INSERTTRAYITEM, -1, &item) == 0);
        Send(bar, QSBM_SETINDICATOR, QSBI_CAPS, TRUE);
        Send(bar, QSBM_SETAREATEXT, 2, "Area");
        Send(bar, WM_SETTEXT, 0, "Working");
        UpdateWindow(bar);
        CHECK(CaptureClient(bar).Count(kBlue) == 16 * 16);
        DestroyWindow(std::exchange(fixture.bar, nullptr));
    };

    CheckNoGdiLeak(road);
    const LeakCheck leaks;
    road();
    CHECK(InitialiseZoStatusBarA(nullptr) == 1);
}

TEST_CASE_FIXTURE(BarFixture, "messages are traced, and a record that is not its own is reported")
{
    Make(0);
    const DebugOutput output;
    Trace_SetClsFlags(QWC_ZoStatusBar, TRACE_CLS_MSG);
    Send(bar, QSBM_GETPROGRESSWIDTH);
    Trace_SetClsFlags(QWC_ZoStatusBar, 0);
    CHECK(output.Contains("(B2C)"));

    const std::vector<BYTE> stranger(1024);
    const LONG record = SetWindowLongA(bar, 0, As<LONG>(stranger.data()));
    {
        const ExpectAssertions expected{"!lpCtrl || lpCtrl->hmSelf == hmCtrl"};
        Send(bar, QCCM_P_GETQCLASS);
    }
    SetWindowLongA(bar, 0, record);
}

TEST_CASE_FIXTURE(BarFixture, "any allocation may fail during creation")
{
    Make(kEverything, "Warm");
    DestroyWindow(std::exchange(bar, nullptr));
    bool refused = false;
    EachAllocationFails([&] {
        const HWND starved = CreateWindowA(WC_ZOSTATUSBARA, "Go", WS_CHILD | WS_VISIBLE | kEverything, 0, 0, 300, 30,
                                           parent, nullptr, nullptr, nullptr);
        refused |= !starved;
        if (starved) {
            Send(starved, QSBM_SETAREATEXT, 0, "Area");
            Send(starved, QSBM_SETINDICATOR, QSBI_NUM, TRUE);
            UpdateWindow(starved);
            DestroyWindow(starved);
        }
    });
    CHECK(refused);
}

TEST_CASE_FIXTURE(BarFixture, "styles are normalised at creation and when they change")
{
    Make(QSBS_CLOCK | WS_CAPTION | WS_TABSTOP | WS_GROUP | 0x800);
    CHECK(GetStyle(bar) ==
          (WS_CHILD | WS_VISIBLE | WS_CLIPSIBLINGS | WS_CLIPCHILDREN | WS_BORDER | WS_GROUP | QSBS_CLOCK));
    SetStyle(bar, WS_POPUP | WS_VISIBLE | WS_BORDER | QSBS_TRAY);
    CHECK(GetStyle(bar) == (WS_CHILD | WS_VISIBLE | WS_CLIPSIBLINGS | WS_CLIPCHILDREN | WS_BORDER | QSBS_TRAY));
    CHECK(ClientRect(bar).right == GetRectWidth(kBarRect) - 2);

    // Neither shown nor enabled by its own writing of the style.
    Make(WS_DISABLED | QSBS_SIZEGRIP);
    CHECK(!IsWindowEnabled(bar));
    ShowWindow(bar, SW_HIDE);
    Send(bar, QSBM_SETINDICATOR, QSBI_NUM, TRUE);
    CHECK(!IsWindowVisible(bar));
}

TEST_CASE_FIXTURE(BarFixture, "the parent may destroy the bar from inside any notification")
{
    const OwnedIcon icon = SolidIcon(kBlue);
    bool destroy = false;
    parent.onMessage = [&](UINT message, WPARAM, LPARAM) -> Answer {
        if (message == WM_NOTIFY && destroy && bar)
            DestroyWindow(std::exchange(bar, nullptr));
        return std::nullopt;
    };
    const auto exercises = {
        +[](HWND bar) { Send(bar, WM_LBUTTONDOWN, 0, MAKELPARAM(kBarRect.right - 10, 10)); },
        +[](HWND bar) {
            Send(bar, WM_PRINT, HDC{Canvas{400, 30}}, PRF_CLIENT);
        },
        +[](HWND bar) { Send(bar, QSBM_GETAREATEXT, 1, std::string(8, 0).data()); },
        +[](HWND bar) { Send(bar, WM_GETTEXT, 5, std::string(8, 0).data()); },
    };
    Make(0); // a first bar, before anything is counted
    DestroyWindow(std::exchange(bar, nullptr));
    for (const auto exercise : exercises) {
        const LeakCheck leaks;
        Make(QSBS_TRAY);
        const QSBTrayItem item = TrayItem(icon, "Tip");
        Send(bar, QSBM_INSERTTRAYITEM, -1, &item);
        Send(bar, WM_SETTEXT, 0, LPSTR_TEXTCALLBACKA);
        Send(bar, QSBM_SETAREATEXT, 1, LPSTR_TEXTCALLBACKA);
        destroy = true;
        exercise(bar);
        CHECK(!bar);
        destroy = false;
    }
}
