#include "common.h"
#include "strings.h"

#include <galdry/dialog.h>
#include <galdry/window.h>
#include <tests/support/char_sets.h>

namespace {

HWND AddButton(const ParentWindow& parent, DWORD style, int id = 0)
{
    return parent.Add("Button", style, "", {0, 0, 20, 20}, id);
}

} // namespace

TEST_CASE("relatives are found across children and owners")
{
    const ParentWindow owner;
    const ParentWindow popup{{.owner = owner}};
    const HWND first = AddButton(owner, 0, 1), last = AddButton(owner, 0, 2), inPopup = AddButton(popup, 0);

    CHECK(GetTopLevelParent(inPopup) == owner);
    CHECK(IsSibling(first, last, TRUE));
    CHECK(!IsSibling(inPopup, last, TRUE));
    CHECK(IsSibling(inPopup, last, FALSE));
    CHECK(!IsSibling(nullptr, nullptr, TRUE));
    CHECK(FindChildById(owner, 2) == last);
    CHECK(FindChildById(first, 1) == first);
    CHECK(GetNextWindowCycle(last, GW_HWNDNEXT) == first);
    CHECK(GetNextWindowCycle(first, GW_HWNDPREV) == last);
    CHECK(!GetNextWindowCycle(owner, GW_CHILD));

    CHECK(IsWindowClassA(first, "bUTTON"));
    CHECK(IsWindowClassW(owner.Add(L"Edit"), L"EDIT"));
    CHECK(!IsWindowClassA(first, "Butto"));
    CHECK(!IsWindowClassA(first, ("Button" + std::string(1000, 'x')).c_str()));
}

TEST_CASE("arrow keys have an axis and a direction")
{
    for (const auto& [key, code] :
         {std::pair{VK_LEFT, 0x4001}, {VK_UP, 0x8001}, {VK_RIGHT, 0x4002}, {VK_DOWN, 0x8002}, {VK_HOME, 0}})
        CHECK(GetArrowCharDirection(key) == code);
}

TEST_CASE("a merged style obeys its masks, which must cover each bit once")
{
    CHECK(MergeStyle(0x00FF120F, 0x00FF34F0, 0x0000FF00, 0x000000FF, 0x00FF0000, 0xFF000000) == 0xFF0012F0);

    const DebugOutput output;
    const ExpectAssertions expect{"0", "0", "0"};
    CHECK(MergeStyle(1, 2, ~0u, 2, 0, 0) == 3);
    CHECK(output.Contains("(dwImmutable (FFFFFFFF) ^ dwMutable (00000002) ^ dwInvalid"));
    CHECK(MergeStyle(5, 2, 0, 3, 0, 0) == 6);
}

TEST_CASE("notifications carry the control's own identifier unless another is given")
{
    ParentWindow parent, other;
    const HWND control = AddButton(parent, 0, 9);
    parent.Clear();
    parent.OnNotify(4, [](NMHDR&) { return 77; });

    SendParentCommandNotify(control, 1);
    SendParentCommandNotifyId(control, 2, 50);
    SendParentNotify(control, 3, 0);
    CHECK(SendParentNotify(control, 4, 60) == 77);
    SendCommandNotifyTo(control, 5, other);
    CHECK(parent.notifications == std::vector<Notification>{{WM_COMMAND, 1, 9, control},
                                                            {WM_COMMAND, 2, 50, control},
                                                            {WM_NOTIFY, 3, 9, control},
                                                            {WM_NOTIFY, 4, 60, control}});
    CHECK(other.notifications == std::vector<Notification>{{WM_COMMAND, 5, 9, control}});

    const ExpectAssertions expect{"IsWindow(hwndDest)"};
    SendParentCommandNotify(parent, 1);
}

TEST_CASE("a radio group ends at WS_GROUP and at any other control")
{
    const ParentWindow dialog{{.dialog = true}};
    const HWND a1 = AddButton(dialog, BS_RADIOBUTTON), a2 = AddButton(dialog, BS_RADIOBUTTON);
    const HWND checkBox = AddButton(dialog, BS_CHECKBOX);
    const HWND b1 = AddButton(dialog, BS_RADIOBUTTON), b2 = AddButton(dialog, BS_AUTORADIOBUTTON);
    const HWND c1 = AddButton(dialog, BS_RADIOBUTTON | WS_GROUP), c2 = AddButton(dialog, BS_RADIOBUTTON);

    const HWND radios[] = {a1, a2, b1, b2, c1, c2};
    for (int i = 0; i < 6; ++i) {
        for (int j = 0; j < 6; ++j)
            CHECK(IsSameRadioGroup(radios[i], radios[j]) == (i / 2 == j / 2));
    }
    CHECK(!IsSameRadioGroup(a2, checkBox));

    for (const HWND checked : {a1, checkBox, c2})
        Send(checked, BM_SETCHECK, BST_CHECKED);
    for (const auto& [control, focus] : {std::pair{a2, a1}, {b1, b1}, {c1, c2}, {checkBox, checkBox}}) {
        CHECK(FocusCheckedRadioButton(dialog, control) == (control != checkBox));
        CHECK(GetFocus() == focus);
    }
}

TEST_CASE("a new default button takes the style from the push buttons before it")
{
    const ParentWindow dialog{{.dialog = true}};
    const HWND old = AddButton(dialog, BS_DEFPUSHBUTTON, 11), checkBox = AddButton(dialog, BS_AUTOCHECKBOX, 12);
    const HWND button = AddButton(dialog, BS_PUSHBUTTON, 13);
    SetFocusById(dialog, 12);

    CHECK(As<HWND>(SetDlgItemDefButton(dialog, 13, TRUE, TRUE)) == checkBox);
    CHECK(GetFocus() == button);
    CHECK(LOWORD(Send(dialog, DM_GETDEFID)) == 13);
    CHECK(LOBYTE(GetStyle(old)) == BS_PUSHBUTTON);
    CHECK(LOBYTE(GetStyle(checkBox)) == BS_AUTOCHECKBOX);
    CHECK(LOBYTE(GetStyle(button)) == BS_DEFPUSHBUTTON);
    SetDefButton(button, FALSE, FALSE);
    CHECK(LOBYTE(GetStyle(button)) == BS_PUSHBUTTON);
}

TEST_CASE("showing and enabling report the earlier state")
{
    const struct {
        bool visible, enabled, show, always;
        bool endsVisible, windowResult, itemResult;
    } rows[] = {{1, 1, 0, 0, 1, 1, 0}, {0, 0, 0, 0, 0, 0, 1}, {1, 1, 0, 1, 0, 1, 0},
                {0, 1, 1, 0, 1, 0, 0}, {1, 0, 1, 0, 1, 0, 1}, {0, 0, 1, 1, 1, 0, 0}};
    const ParentWindow parent;
    const HWND item = AddButton(parent, 0, 5);
    for (const auto& row : rows) {
        for (const bool byId : {false, true}) {
            ShowDlgItem(parent, 5, row.visible);
            EnableDlgItem(parent, 5, row.enabled);
            const BOOL result = byId ? ShowAndEnableDlgItem(parent, 5, row.show, row.always)
                                     : ShowAndEnable(item, row.show, row.always);
            CHECK(result == (byId ? row.itemResult : row.windowResult));
            CHECK(IsWindowVisible(item) == row.endsVisible);
            CHECK(IsWindowEnabled(item) == row.show);
        }
    }
    CHECK(ShowChildren(parent, FALSE, FALSE));
    CHECK(!IsWindowVisible(item));
    CHECK(IsWindowVisible(parent));
}

TEST_CASE_TEMPLATE("texts come from NULL and from string tables", Char, char, WCHAR)
{
    const ParentWindow parent{{.unicode = kIsWide<Char>}};
    const HWND edit = parent.Add(ZO_TEXT(Char, "Edit"));
    CHECK(SetDlgItemTextResource(parent, parent.kControlId, GetModuleHandleA(nullptr), IDS_GREETING));
    CHECK(!SetWindowTextResource(edit, GetModuleHandleA(nullptr), IDS_MISSING));
    CHECK(TextOf(edit) == "Hello");
    CHECK(ZO_AW(Char, SafeSetDlgItemText)(parent, parent.kControlId, nullptr));
    CHECK(TextOf(edit) == "");
}

TEST_CASE_TEMPLATE("a replacement takes over everything from the old child", Char, char, WCHAR)
{
    const ParentWindow parent;
    const std::string text(700, 'x');
    const HWND before = AddButton(parent, 0);
    const HWND old = parent.Add("Edit", WS_DISABLED | WS_BORDER | ES_AUTOHSCROLL, text.c_str(), {10, 20, 110, 70}, 33);
    AddButton(parent, 0);
    const auto font = As<HFONT>(GetStockObject(ANSI_FIXED_FONT));
    SetFont(old, font, FALSE);
    SetWindowLongA(old, GWL_USERDATA, 1234);

    const auto replaceClass = ZO_AW(Char, ReplaceChildWindowClass);
    CHECK(!replaceClass(old, TextIn<Char>{"NoSuchClass"}, nullptr, -1, -1, -1, -1));
    CHECK(!replaceClass(parent, TextIn<Char>{"Static"}, nullptr, -1, -1, -1, -1));
    {
        const NoGlobalMemory shortage;
        CHECK(!replaceClass(old, TextIn<Char>{"Static"}, nullptr, -1, -1, -1, -1));
    }

    const HWND label = replaceClass(old, TextIn<Char>{"Static"}, nullptr, 0, -1, 40, 30);
    CHECK(!IsWindow(old));
    CHECK(IsWindowClassA(label, "Static"));
    CHECK(GetDlgItem(parent, 33) == label);
    CHECK(GetWindow(before, GW_HWNDNEXT) == label);
    CHECK(PlaceOf(label) == RECT{10, 20, 50, 50});
    CHECK(TextOf(label) == text);
    CHECK(GetFont(label) == font);
    CHECK(GetWindowLongA(label, GWL_USERDATA) == 1234);
    CHECK(!IsWindowEnabled(label));

    const HWND button = ZO_AW(Char, ReplaceChildWindow)(label, TextIn<Char>{"Button"}, TextIn<Char>{"Go"}, 1, 2, -1, 5,
                                                        WS_TABSTOP, WS_VISIBLE, WS_EX_TRANSPARENT, 0);
    CHECK(PlaceOf(button) == RECT{1, 2, 41, 32});
    CHECK(TextOf(button) == "Go");
    CHECK((GetStyle(button) & (WS_TABSTOP | WS_VISIBLE)) == WS_TABSTOP);
    CHECK((GetExStyle(button) & WS_EX_TRANSPARENT) != 0);
}

// The new window stands where the old one stood on the screen: a pop-up is placed on the screen, not in its owner's
// client area, and a child in a mirrored or mapped parent in the parent's client pixels.
TEST_CASE("a replacement stands where the old window stood")
{
    const ParentWindow owner{{.rect = {40, 60, 640, 460}}};
    const OddParent mirrored{OddParent::kMirrored};
    const OddParent mapped{OddParent::kLoMetric};
    const struct {
        LPCSTR kind;
        HWND old;
    } rows[] = {
        {"owned pop-up",
         CreateWindowA("Edit", "", WS_POPUP | WS_VISIBLE, 300, 300, 100, 50, owner, nullptr, nullptr, nullptr)},
        {"child of a mirrored parent", mirrored.Add()},
        {"child of a mapped parent", mapped.Add()},
    };
    for (const auto& [kind, old] : rows) {
        CAPTURE(kind);
        const RECT onScreen = WindowRect(old);
        const HWND label = ReplaceChildWindowClassA(old, "Static", nullptr, -1, -1, -1, -1);
        REQUIRE(label);
        CHECK(WindowRect(label) == onScreen);
        DestroyWindow(label);
    }
}
