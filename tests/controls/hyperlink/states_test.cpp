#include "fixture.h"

TEST_CASE_FIXTURE(LinkFixture, "each state has its colour")
{
    Make(SS_LEFT);
    CHECK(Ink() == kBlue);

    Send(link, WM_MOUSEMOVE);
    CHECK(Ink() == kNavy);
    Send(link, WM_LBUTTONDOWN);
    CHECK(Ink() == kRed);
    CHECK(GetCapture() == link);

    // Cancelling ends the press, quietly.
    parent.Clear();
    Send(link, WM_CANCELMODE);
    CHECK(GetCapture() != link);
    CHECK(Ink() == kNavy);
    CHECK(Taken().empty());

    EnableWindow(link, FALSE);
    CHECK(Ink() == GetSysColor(COLOR_BTNTEXT));
    CHECK(Send(link, QHLM_SETTEXTCLR, 0, kGreen) == CLR_INVALID);
    CHECK(Ink() == kGreen);
    EnableWindow(link, TRUE);
    CHECK(Taken() == Codes{STN_DISABLE, STN_ENABLE});

    SetStyle(link, GetStyle(link) | QHLS_TEXTCOLOUR);
    CHECK(Ink() == kGreen);
    SetStyle(link, GetStyle(link) & ~QHLS_TEXTCOLOUR);

    // A slot without a colour of its own has the built-in one.
    Send(link, QHLM_SETHOTCLR, 0, RGB(10, 20, 30));
    CHECK(Ink() == RGB(10, 20, 30));
    Send(link, QHLM_SETHOTCLR, 0, CLR_INVALID);
    CHECK(Ink() == kNavy);
}

TEST_CASE_FIXTURE(LinkFixture, "the colour messages reach their slots")
{
    Make(SS_LEFT);
    const UINT setters[] = {QHLM_SETLINKCLR,    QHLM_SETHOTCLR,  QHLM_SETDOWNCLR,
                            QHLM_SETVISITEDCLR, QHLM_SETTEXTCLR, QHLM_SETBKCLR};
    const COLORREF defaults[] = {kBlue, kNavy, kRed, kPurple, CLR_INVALID, kPaper};
    for (int slot = 0; slot < 6; ++slot) {
        CAPTURE(slot);
        CHECK(Send(link, setters[slot] + 1) == defaults[slot]);
        CHECK(Send(link, setters[slot], 0, RGB(slot, 1, 2)) == defaults[slot]);
        CHECK(Send(link, setters[slot] + 1) == RGB(slot, 1, 2));
    }
}

TEST_CASE_FIXTURE(LinkFixture, "the background is the slot's colour or the parent's")
{
    Make(SS_LEFT);
    CHECK(Printed().At(kLinkWidth - 1, 0) == kPaper);
    Send(link, QHLM_SETBKCLR, 0, CLR_INVALID);
    parent.onMessage = [](UINT message, WPARAM wParam, LPARAM) -> Answer {
        if (message != WM_CTLCOLORSTATIC)
            return std::nullopt;
        SetBkColor(As<HDC>(wParam), RGB(1, 2, 3));
        return As<LRESULT>(GetStockObject(NULL_BRUSH));
    };
    CHECK(Printed().At(kLinkWidth - 1, 0) == RGB(1, 2, 3));
}

TEST_CASE_FIXTURE(LinkFixture, "a click sends the notifications in order, and a release outside opens nothing")
{
    Make(SS_LEFT);
    Click(link, kOnText);
    CHECK(Taken() == Codes{QHLN_HOTENTER, STN_CLICKED, STN_CLICKED, QHLN_NAVIGATE});

    MouseDown(link, kOnText);
    MouseUp(parent, kAway);
    CHECK(Taken() == Codes{STN_CLICKED});
    CHECK(PumpUntil([&] { return parent.Count(QHLN_HOTLEAVE) == 1; }));
    CHECK(Ink() == kBlue);

    DoubleClick(link, kOnText);
    const Codes codes = Taken();
    CHECK(std::count(codes.begin(), codes.end(), QHLN_NAVIGATE) == 1);
    CHECK(std::count(codes.begin(), codes.end(), STN_DBLCLK) == 1);
}

TEST_CASE_FIXTURE(LinkFixture, "the space bar opens a link that takes the focus, and only that")
{
    Make(SS_LEFT | WS_TABSTOP);
    SetFocus(link);
    PressKey(VK_SPACE);
    CHECK(Taken() == Codes{STN_CLICKED, STN_CLICKED, QHLN_NAVIGATE});

    Make(SS_LEFT);
    Send(link, WM_KEYDOWN, VK_SPACE);
    Send(link, WM_KEYUP, VK_SPACE);
    CHECK(Taken().empty());
}

TEST_CASE_FIXTURE(LinkFixture, "without WS_TABSTOP the focus goes on to the next sibling")
{
    Make(SS_LEFT);
    const HWND edit = parent.Add("Edit", WS_TABSTOP, "", {20, 60, 120, 80}, 101);
    SetFocus(link);
    CHECK(GetFocus() == edit);
    DestroyWindow(edit);

    // Two such links, each the other's next sibling, settle on the first.
    const HWND other = parent.Add(WC_ZOHYPERLINKA, SS_LEFT, "Other", {20, 60, 120, 80}, 101);
    SetFocus(link);
    CHECK(GetFocus() == link);
    SetFocus(other);
    CHECK(GetFocus() == other);
}

TEST_CASE_FIXTURE(LinkFixture, "the class queries")
{
    Make(SS_LEFT);
    CHECK(Send(link, QCCM_P_GETQCLASS) == QWC_ZoHyperlink);
    CHECK(Send(link, QCCM_P_GETQCLASS, QWC_ZoHyperlink) == QWC_ZoHyperlink);
    CHECK(Send(link, QCCM_P_GETQCLASS, QWC_ZoProgress) == 0);
    CHECK(Send(link, QCCM_P_GETQCLASSVERSION) == 0x20002);
    CHECK(Send(link, QCCM_P_GETBUILDTYPE) == QCCBT_ANSI);
    CHECK(Send(link, QCCM_P_GETQCCDEPTH) == 0);
}

TEST_CASE_FIXTURE(LinkFixture, "the style filter and the edge")
{
    Make(SS_CENTER, "Edge");
    SetStyle(link, WS_POPUP | WS_VISIBLE | WS_VSCROLL | SS_RIGHT | 0x00080000);
    CHECK(GetStyle(link) == (WS_CHILD | WS_VISIBLE | WS_CLIPSIBLINGS | SS_RIGHT));

    DestroyWindow(link);
    link = parent.Add(WC_ZOHYPERLINKA, SS_LEFT, "Edge", kLinkRect, 100, WS_EX_CLIENTEDGE);
    CHECK((GetExStyle(link) & kEdgeExStyles) == WS_EX_STATICEDGE);
}
