#include "fixture.h"

#include <controls/core/resources.h>
#include <controls/custom/edit_cell/subclass.h>
#include <tests/support/pixels.h>

namespace {

LONG ProcedureOf(HWND window)
{
    return (IsWindowUnicode(window) ? GetWindowLongW : GetWindowLongA)(window, GWL_WNDPROC);
}

// In some colour schemes tips are as white as edit controls.
COLORREF WINAPI GreenTips(int index) { return index == COLOR_INFOBK ? kGreen : GetSysColor(index); }

struct HighlightFixture : private ImportPatch, Fixture {
    HighlightFixture() : ImportPatch{"Lumret.dll", "GetSysColor", GreenTips} {}
};

bool Highlighted(HWND cell) { return CaptureClient(cell).At(150, 40) == kGreen; }

} // namespace

TEST_CASE_FIXTURE(Fixture, "the class queries")
{
    CHECK(InitialiseZoEditCellA(nullptr) == 1);
    CHECK(Send(cell, QCCM_P_GETQCLASS) == 9);
    CHECK(Send(cell, QCCM_P_GETQCLASS, 5) == 0);
    CHECK(Send(cell, QCCM_P_GETQCLASSVERSION) == 0x00020001);
    CHECK(Send(cell, QCCM_P_GETBUILDTYPE) == 0x11);
    CHECK(Send(cell, QCCM_SUPPORTFOCUSSTYLE) == 0);
    CHECK(Send(cell, CCM_GETUNICODEFORMAT) == FALSE);
}

TEST_CASE_FIXTURE(HighlightFixture, "the highlight follows the focus style")
{
    for (const int style : {QCCFS_NONE, QCCFS_ERROR, QCCFS_ALWAYS, 7}) {
        CAPTURE(style);
        Send(cell, QCCM_SETFOCUSSTYLE, style);
        CHECK(Send(cell, QCCM_GETFOCUSSTYLE) == style);
        SetFocus(parent);
        CHECK(!Highlighted(cell));
        SetFocus(cell);
        CHECK(Highlighted(cell) == (style == QCCFS_ALWAYS));
        SetFocus(parent);
        Send(cell, QCCM_ERRORFOCUS);
        CHECK(GetFocus() == cell);
        CHECK(Highlighted(cell) == (style == QCCFS_ERROR || style == QCCFS_ALWAYS));
    }
}

TEST_CASE_FIXTURE(Fixture, "styles are filtered, and a new edge is laid out at once")
{
    SetStyle(cell, WS_VISIBLE | WS_POPUP | WS_VSCROLL | ES_RIGHT | ES_UPPERCASE);
    CHECK(GetStyle(cell) == (WS_VISIBLE | WS_CHILD | WS_CLIPSIBLINGS | WS_CLIPCHILDREN | ES_UPPERCASE));

    const int width = ClientRect(cell).right;
    SetExStyle(cell, WS_EX_CLIENTEDGE);
    CHECK(ClientRect(cell).right == width - 2 * GetSystemMetrics(SM_CXEDGE));
}

TEST_CASE_FIXTURE(Fixture, "the parent may correct a move, and answer for the cursor")
{
    parent.OnNotify<EditCellPosInfo>(QECNM_POSCHANGING, [&](const EditCellPosInfo& info) {
        CHECK(info.msg.hwnd == cell);
        CHECK(info.msg.message == WM_WINDOWPOSCHANGING);
        return As<WINDOWPOS*>(info.msg.lParam)->cx = 77;
    });
    MoveWindow(cell, 0, 0, 100, 20, TRUE);
    CHECK(GetRectWidth(WindowRect(cell)) == 77);

    parent.onMessage = [](UINT message, WPARAM, LPARAM) { return message == WM_SETCURSOR ? Answer{5} : Answer{}; };
    CHECK(Send(cell, WM_SETCURSOR, cell, MAKELONG(HTCLIENT, WM_MOUSEMOVE)) == 5);
}

TEST_CASE_FIXTURE(Fixture, "a cell that does not show its own cursor takes it off the class")
{
    SetClassLongA(cell, GCL_HCURSOR, As<LONG>(LoadStock<HCURSOR>(QCCIDCUR_EDITCELL)));
    Send(cell, WM_SETCURSOR, cell, MAKELONG(HTCLIENT, WM_MOUSEMOVE));
    CHECK(As<HCURSOR>(GetClassLongA(cell, GCL_HCURSOR)) == LoadCursorA(nullptr, IDC_ARROW));
}

TEST_CASE_FIXTURE(HighlightFixture, "a plain edit control becomes an edit cell, without a highlight of its own")
{
    const LeakCheck leaks;
    const OwnedWindow edit{parent.Add("Edit", 0, "", {10, 100, 210, 160})};
    SetWindowLongA(edit, GWL_WNDPROC, ProcedureOf(cell));
    Send(edit, kEditCellSubclassParent);
    Send(edit, QECM_SETMODE, 0, QCCIT_LONG);
    Send(edit, QCCM_ERRORFOCUS);
    TypeText("4x2");
    CHECK(TextOf(edit) == "42");
    CHECK(!Highlighted(edit));
}

TEST_CASE_FIXTURE(Fixture, "edit cells share one subclass of their parent, which keeps its character set")
{
    for (const bool unicode : {false, true}) {
        const ParentWindow other{{.unicode = unicode}};
        REQUIRE(bool(IsWindowUnicode(other)) == unicode);
        const LONG original = ProcedureOf(other);
        const HWND first = other.Add(WC_ZOEDITCELLA);
        const HWND second = other.Add(WC_ZOEDITCELLA);
        CHECK(bool(IsWindowUnicode(other)) == unicode);
        DestroyWindow(first);
        CHECK(ProcedureOf(other) != original);
        DestroyWindow(second);
        CHECK(ProcedureOf(other) == original);
    }
}

TEST_CASE_FIXTURE(HighlightFixture, "a later subclass of the parent is not cut off")
{
    const LeakCheck leaks;
    const OwnedWindow panel{parent.Add("Static", 0, "", {0, 100, 300, 200})};
    const auto addCell = [&] {
        return CreateWindowA(WC_ZOEDITCELLA, "", WS_CHILD | WS_VISIBLE, 0, 0, 200, 60, panel, nullptr, nullptr,
                             nullptr);
    };
    const HWND first = addCell();
    const MessageSpy later{panel};
    DestroyWindow(first);
    Send(panel, WM_NULL);
    CHECK(later.Count(WM_NULL) == 1);

    const HWND second = addCell();
    Send(second, QCCM_ERRORFOCUS);
    CHECK(Highlighted(second));
    DestroyWindow(second);
    DestroyWindow(panel);
}

TEST_CASE_FIXTURE(Fixture, "a count that has gone wrong is reported")
{
    const ParentWindow other;
    const DebugOutput output;
    const ExpectAssertions expected{"0", "0"};
    SetParent(cell, other);
    DestroyWindow(cell);
    CHECK(output.Contains("EditCell destroying without redirecting parent window procedure!\n"));
    DestroyWindow(parent);
    CHECK(output.Contains("EditCell parent destroyed with non-zero reference count!\n"));
}

TEST_CASE_FIXTURE(Fixture, "destruction is announced before and after, and leaves nothing")
{
    parent.OnCommand(ECN_DESTROYING, [&] { CHECK(TextOf(cell) == "text"); });
    parent.OnCommand(ECN_DESTROYED, [&] { Send(cell, QECM_GETMODE); });
    const HWND first = cell;
    CheckNoGdiLeak([&] {
        const LeakCheck leaks;
        cell = Add(WS_BORDER);
        Prepare(QCCIT_STRING, "text|");
        Send(cell, QECM_SETFORMATMASK, 0, "mask");
        Send(cell, QCCM_ERRORFOCUS);
        DestroyWindow(cell);
        CHECK(TakeCodes() == Codes{ECN_DESTROYING, ECN_DESTROYED});
    });
    cell = first;
    Prepare(QCCIT_STRING, "text|");
    DestroyWindow(cell);
}

TEST_CASE_FIXTURE(Fixture, "the parent may destroy an edit cell from inside any notification")
{
    const struct {
        UINT code;
        DWORD mode;
        UINT message;
        WPARAM wParam;
    } rows[] = {
        {ECN_SET, QCCIT_STRING, WM_KEYDOWN, VK_RETURN},
        {ECN_PAGEUP, QCCIT_STRING, WM_KEYDOWN, VK_PRIOR},
        {ECN_INVALIDKEY, QCCIT_LONG, WM_CHAR, 'a'},
        {QECNM_CHARKEYPRESS, ECM_CALLBACK, WM_CHAR, 'a'},
        {EN_KILLFOCUS, QCCIT_LONG | ECM_VALIDATEONKILLFOCUS, WM_KILLFOCUS, 0},
        {QECNM_INVALIDCHAR, QCCIT_LONG | ECM_VALIDATEONKILLFOCUS, WM_KILLFOCUS, 0},
        {EN_SETFOCUS, QCCIT_STRING, QCCM_ERRORFOCUS, 0},
        {QCCNM_MODIFYMENU, QCCIT_STRING, WM_CONTEXTMENU, 0},
        {ECN_DESTROYING, QCCIT_STRING, WM_CLOSE, 0},
        {ECN_DESTROYED, QCCIT_STRING, WM_CLOSE, 0},
    };
    for (const auto& row : rows) {
        CAPTURE(row.code);
        ParentWindow other;
        const LeakCheck leaks;
        cell = other.Add(WC_ZOEDITCELLA);
        Prepare(row.mode, "x|");
        other.OnCommand(row.code, [&] { DestroyWindow(cell); });
        other.OnNotify(row.code, [&](NMHDR&) { return !DestroyWindow(cell); });
        Send(cell, row.message, row.wParam, row.message == WM_CONTEXTMENU ? -1 : 0);
        CHECK(!IsWindow(cell));
        CHECK(other.Count(ECN_DESTROYING) == 1);
        CHECK(other.Count(ECN_DESTROYED) == 1);
    }
}
