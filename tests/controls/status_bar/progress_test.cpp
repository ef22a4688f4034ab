#include "fixture.h"

#include <lumret/progress.h>

#include <commctrl.h>

namespace {

std::string ClassOf(HWND window)
{
    char name[64]{};
    GetClassNameA(window, name, sizeof name);
    return name;
}

// Where the progress bar should lie: its area, after the grip if any, less a pixel all round.
RECT ProgressPlace(HWND bar, int width)
{
    const RECT client = ClientRect(bar);
    const bool grip = HasStyle(bar, QSBS_SIZEGRIP);
    const int right = client.right - (grip ? 1 + 16 + 2 : 2);
    return {right - width + 1, 2, right - 1, client.bottom - 2};
}

// A stand-in for the library's own progress bar, which it prefers. It counts the fonts it is given.
int fontsGiven = 0;

LRESULT CALLBACK StandInProc(HWND window, UINT message, WPARAM wParam, LPARAM lParam)
{
    fontsGiven += message == WM_SETFONT;
    return DefWindowProcA(window, message, wParam, lParam);
}

struct StandIn {
    StandIn()
    {
        const WNDCLASSA description{0,       StandInProc, 0,       0,       GetModuleHandleA(nullptr),
                                    nullptr, nullptr,     nullptr, nullptr, WC_ZOPROGRESSA};
        RegisterClassA(&description);
    }
    ~StandIn() { UnregisterClassA(WC_ZOPROGRESSA, GetModuleHandleA(nullptr)); }
};

HWND WINAPI RefuseProgress(DWORD exStyle, LPCSTR className, LPCSTR text, DWORD style, int x, int y, int width,
                           int height, HWND parent, HMENU menu, HINSTANCE module, void* parameter)
{
    if (!IS_INTRESOURCE(className) &&
        (lstrcmpiA(className, WC_ZOPROGRESSA) == 0 || lstrcmpiA(className, PROGRESS_CLASSA) == 0))
        return nullptr;
    return CreateWindowExA(exStyle, className, text, style, x, y, width, height, parent, menu, module, parameter);
}

} // namespace

TEST_CASE_FIXTURE(BarFixture, "the progress bar is the system's when the library's own is not registered")
{
    Make(QSBS_PROGRESS);
    const HWND progress = As<HWND>(Send(bar, QSBM_GETPROGRESSWND));
    REQUIRE(progress);
    CHECK(ClassOf(progress) == PROGRESS_CLASSA);
    CHECK(GetParent(progress) == bar);
    CHECK(GetDlgCtrlID(progress) == QSB_PROGRESSID);
    CHECK(TextOf(progress) == "Progress bar for ZoStatusBar");
    CHECK((GetExStyle(progress) & (WS_EX_CLIENTEDGE | WS_EX_STATICEDGE | WS_EX_WINDOWEDGE)) == 0);
    CHECK(IsWindowVisible(progress));
    CHECK(PlaceOf(progress) == ProgressPlace(bar, 80));

    // It is the application's to drive.
    Send(progress, PBM_SETPOS, 50);
    CHECK(Send(progress, PBM_GETPOS) == 50);

    // It follows the bar's size, and its area's width, which is at least 80.
    MoveWindow(bar, 0, 0, 300, 40, TRUE);
    CHECK(PlaceOf(progress) == ProgressPlace(bar, 80));
    CHECK(Send(bar, QSBM_SETPROGRESSWIDTH, 50) == 80);
    CHECK(Send(bar, QSBM_GETPROGRESSWIDTH) == 80);
    CHECK(Send(bar, QSBM_SETPROGRESSWIDTH, 120) == 80);
    CHECK(PlaceOf(progress) == ProgressPlace(bar, 120));

    Make(0);
    CHECK(Send(bar, QSBM_GETPROGRESSWND) == 0);
    CHECK(FindWindowExA(bar, nullptr, PROGRESS_CLASSA, nullptr) == nullptr);
}

TEST_CASE_FIXTURE(BarFixture, "the library's own progress bar comes first, with contrast text and the bar's font")
{
    const StandIn standIn;
    fontsGiven = 0;
    Make(QSBS_PROGRESS | QSBS_SIZEGRIP);
    const HWND progress = As<HWND>(Send(bar, QSBM_GETPROGRESSWND));
    CHECK(ClassOf(progress) == WC_ZOPROGRESSA);
    CHECK(GetStyle(progress) == (WS_CHILD | WS_VISIBLE | QPCS_CONTRASTTEXT));
    CHECK(PlaceOf(progress) == ProgressPlace(bar, 80));
    CHECK(fontsGiven == 2); // its first font, and the fixture's
    DestroyWindow(std::exchange(bar, nullptr));
}

TEST_CASE_FIXTURE(BarFixture, "a progress bar that may hide takes room only while it shows")
{
    Make(QSBS_PROGRESS | QSBS_HIDEPROGRESS);
    const HWND progress = As<HWND>(Send(bar, QSBM_GETPROGRESSWND));
    CHECK(!IsWindowVisible(progress));
    const COLORREF highlight = GetSysColor(COLOR_BTNHIGHLIGHT);
    const int right = ClientRect(bar).right - 2;
    CHECK(Printed().At(right - 1, 10) == highlight); // the main text's frame

    CHECK(Send(bar, QSBM_SHOWPROGRESS, TRUE) == FALSE);
    CHECK(IsWindowVisible(progress));
    CHECK(PlaceOf(progress) == ProgressPlace(bar, 80));
    CHECK(Printed().At(right - 83, 10) == highlight);
    CHECK(Send(bar, QSBM_SHOWPROGRESS, TRUE) == TRUE);

    CHECK(Send(bar, QSBM_SHOWPROGRESS, FALSE) == TRUE);
    CHECK(!IsWindowVisible(progress));
    CHECK(Printed().At(right - 83, 10) != highlight);

    // Whether it is shown is its own style, whatever the bar or its parent shows; the answer is whether it could be
    // seen.
    for (const HWND hidden : {bar, static_cast<HWND>(parent)}) {
        CAPTURE(hidden == bar);
        Send(bar, QSBM_SHOWPROGRESS, TRUE);
        ShowWindow(hidden, SW_HIDE);
        CHECK(Send(bar, QSBM_SHOWPROGRESS, FALSE) == FALSE);
        CHECK(!HasStyle(progress, WS_VISIBLE));
        CHECK(Send(bar, QSBM_SHOWPROGRESS, TRUE) == FALSE);
        CHECK(HasStyle(progress, WS_VISIBLE));
        CHECK(Send(bar, QSBM_SHOWPROGRESS, FALSE) == FALSE);
        ShowWindow(hidden, SW_SHOW); // the parent, shown, moves the bar to its foot
        CHECK(!IsWindowVisible(progress));
        CHECK(Printed().At(right - 83, 10) != highlight);
        CHECK(Send(bar, QSBM_SHOWPROGRESS, TRUE) == FALSE);
        CHECK(IsWindowVisible(progress));
        CHECK(PlaceOf(progress) == ProgressPlace(bar, 80));
        CHECK(Send(bar, QSBM_SHOWPROGRESS, FALSE) == TRUE);
        CHECK(!IsWindowVisible(progress));
    }

    // Without the style it stays.
    Make(QSBS_PROGRESS);
    const HWND staying = As<HWND>(Send(bar, QSBM_GETPROGRESSWND));
    CHECK(Send(bar, QSBM_SHOWPROGRESS, FALSE) == TRUE);
    CHECK(IsWindowVisible(staying));
}

TEST_CASE_FIXTURE(BarFixture, "a bar whose progress bar cannot be made is not made either")
{
    Make(0);
    const LeakCheck leaks;
    const ImportPatch patch{"Lumret.dll", "CreateWindowExA", RefuseProgress};
    const DebugOutput output;
    const ExpectAssertions expected{"lpCtrl->hwndProgress != NULL"};
    CHECK(CreateWindowA(WC_ZOSTATUSBARA, "", WS_CHILD | QSBS_PROGRESS, 0, 0, 300, 30, parent, nullptr, nullptr,
                        nullptr) == nullptr);
    CHECK(output.Contains("Could not create a progress bar control for status bar!\n"));
}

TEST_CASE_FIXTURE(BarFixture, "the library's own progress bar shows its position in the bar")
{
    REQUIRE(InitialiseZoProgressA(GetModuleHandleA(nullptr)) > 0);
    Make(QSBS_PROGRESS);
    const HWND progress = As<HWND>(Send(bar, QSBM_GETPROGRESSWND));
    CHECK(ClassOf(progress) == WC_ZOPROGRESSA);
    Send(progress, PBM_SETRANGE32, 0, 100);
    Send(progress, PBM_SETPOS, 50);
    CHECK(Send(progress, PBM_GETPOS) == 50);

    const RECT place = ProgressPlace(bar, 80);
    const Picture picture = CaptureClient(bar);
    const int middle = (place.top + place.bottom) / 2;
    CHECK(picture.At(place.left + 20, middle) != picture.At(place.right - 20, middle));
    CHECK(picture.At(place.left + 20, middle) != GetSysColor(COLOR_BTNFACE));
}
