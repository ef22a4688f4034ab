#include "common.h"

#include <galdry/controls.h>
#include <lumret/controls.h>

TEST_CASE("an edit's caret is set without moving the focus")
{
    const ParentWindow parent;
    const HWND edit = parent.Add("Edit", 0, "abcdef");
    SetFocus(parent);
    CHECK(Edit_SetCaretIndex(edit, 4) == edit);
    CHECK(GetFocus() == parent);
    CHECK(Send(edit, EM_GETSEL) == MAKELONG(4, 4));
    Send(edit, EM_SETSEL, 1, 3);
    CHECK(Edit_GetCaretIndex(edit) == 3);
}

TEST_CASE("header items have a format and a rectangle")
{
    const ControlParent parent;
    const HWND header = ListView_GetHeader(parent.AddReport({50, 60, 70}));
    RECT rect;
    CHECK(Header_CalcItemRect(header, 2, &rect));
    CHECK(rect == RECT{110, 0, 180, ClientRect(header).bottom});
    CHECK(!Header_CalcItemRect(header, 3, &rect));
    CHECK(!Header_CalcItemRect(header, 0, nullptr));

    Header_SetFmt(header, 1, HDF_CENTER);
    CHECK(Header_SetFmt(header, 1, HDF_RIGHT) == HDF_CENTER);
    CHECK(Header_GetFmt(header, 1) == HDF_RIGHT);
    CHECK(Header_SetFmt(parent.Add("Static"), 0, HDF_RIGHT) == -1);
}

TEST_CASE("a tab is selected whatever the parent answers, and keeps its data")
{
    ControlParent parent;
    const HWND tab = parent.Add(WC_TABCONTROLA);
    const TCITEMA item{.mask = TCIF_PARAM, .lParam = 7};
    Send(tab, TCM_INSERTITEMA, 0, &item);
    Send(tab, TCM_INSERTITEMA, 1, &item);
    parent.Clear();
    parent.OnNotify(TCN_SELCHANGING, [](NMHDR&) { return TRUE; });
    CHECK(Tab_SetCurSelNotify(tab, 1, TRUE) == 0);
    CHECK(Tab_SetCurSelNotify(tab, 0, FALSE) == 1);
    CHECK(parent.Notifies() == Codes{TCN_SELCHANGING, TCN_SELCHANGE, TCN_SELCHANGE});

    CHECK(Tab_SetItemData(tab, 1, 8) == 7);
    CHECK(Tab_GetItemData(tab, 1) == 8);
    const DebugOutput output;
    CHECK(Tab_SetItemData(tab, 2, 8) == -1);
    CHECK(output.Text() == "Failed to elicit tab control (id  =  100) data for item 2!\n");
}

TEST_CASE("a custom control answers the queries consistently and has its class's name")
{
    const WNDCLASSA named{
        .lpfnWndProc = DefWindowProcA, .hInstance = GetModuleHandleA(nullptr), .lpszClassName = "zolistbox32"};
    RegisterClassA(&named);
    const struct {
        LPCSTR className;
        LRESULT id, confirmation, buildType;
        bool valid;
    } rows[] = {{"ZoListBox32", 1, 1, 0x11, true}, {"ListBox", 1, 1, 0x11, false}, {"Static", 10, 10, 0x24, true},
                {"Static", 10, 10, 0x12, false},   {"Static", 10, 0, 0x11, false}, {"Static", 0, 0, 0x11, false}};

    const ParentWindow parent;
    for (const auto& row : rows) {
        const HWND window = parent.Add(row.className);
        const MessageSpy spy{window, [&](UINT message, WPARAM wParam, LPARAM) -> Answer {
                                 if (message == QCCM_P_GETQCLASS)
                                     return wParam ? row.confirmation : row.id;
                                 return message == QCCM_P_GETBUILDTYPE ? Answer{row.buildType} : std::nullopt;
                             }};
        CHECK(QControl_IsValid(window) == row.valid);
    }
    CHECK(!QControl_IsValid(nullptr));
}
