#include "fixtures.h"

#include <hoskel/menu.h>
#include <incpriv/gdi.h>
#include <tests/support/thread.h>

#include <algorithm>

namespace {

// A menu item to be built: "-" is a separator, and an item with items is a popup.
struct Item {
    std::string text;
    UINT id = 0;
    std::vector<Item> items = {};
    UINT flags = 0;
};

OwnedMenu MenuOf(const std::vector<Item>& items)
{
    OwnedMenu menu{CreatePopupMenu()};
    for (const Item& item : items) {
        if (item.text == "-")
            AppendMenuA(menu, MF_SEPARATOR, 0, nullptr);
        else if (item.items.empty())
            AppendMenuA(menu, item.flags, item.id, item.text.c_str());
        else
            AppendMenuA(menu, MF_POPUP | item.flags, As<UINT_PTR>(MenuOf(item.items).Release()), item.text.c_str());
    }
    return menu;
}

// "A - B(C)"
std::string Outline(HMENU menu)
{
    std::string outline;
    for (int i = 0; i < GetMenuItemCount(menu); ++i) {
        char text[64] = {};
        GetMenuStringA(menu, i, text, sizeof(text), MF_BYPOSITION);
        outline += (i ? " " : "") + std::string{*text ? text : "-"};
        if (const HMENU submenu = GetSubMenu(menu, i))
            outline += "(" + Outline(submenu) + ")";
    }
    return outline;
}

// Counts the menus that Hoskel makes while it lives, and can refuse some.
class MenuWatch {
public:
    explicit MenuWatch(size_t allowed = 100) { made.clear(), limit = allowed; }

    int Live() const { return std::ranges::count_if(made, IsMenu); }

private:
    static HMENU WINAPI Create() { return made.size() < limit ? made.emplace_back(CreatePopupMenu()) : nullptr; }

    static inline std::vector<HMENU> made;
    static inline size_t limit;
    ImportPatch patch{kHoskel, "CreatePopupMenu", Create};
};

const auto kNotAMenu = As<HMENU>(0x7FFF0);

} // namespace

TEST_CASE("items are told apart, and searched through the whole tree")
{
    const OwnedMenu menu = MenuOf({{"A", 5},
                                   {"-"},
                                   {"Sub", 0, {{"B", 2}, {"Inner", 0, {{"C", 7}}}}, MF_MENUBREAK},
                                   {"Break", 50, {}, MF_MENUBREAK},
                                   {"Bar", 1, {}, MF_MENUBARBREAK | MF_MENUBREAK},
                                   {"D", 9}});
    std::vector<int> kinds;
    for (UINT position = 0; position < 7; ++position)
        kinds.push_back(GetMenuItemKind(menu, position, TRUE));
    CHECK(kinds == std::vector{0, 1, 2, 3, 4, 0, -1});
    CHECK(GetMenuItemKind(menu, 7, FALSE) == MENUKIND_COMMAND);

    UINT lowest, highest;
    CHECK(Menu_GetIdRange(menu, &lowest, &highest));
    CHECK((lowest == 2 && highest == 9));
    CHECK(Menu_GetIdRange(MenuOf({{"-"}}), &lowest, &highest));
    CHECK((lowest == 0xFFFFFFFF && highest == 0));

    CHECK(FindMenuWithId(menu, 9) == menu.Get());
    CHECK(FindMenuWithId(menu, 7) == GetSubMenu(GetSubMenu(menu, 2), 1));
    CHECK_FALSE(FindMenuWithId(menu, 8));
    CHECK_FALSE(FindMenuWithId(kNotAMenu, 8));

    const ExpectAssertions assertions{"hmenu", "&rnMin", "&rnMax"};
    CHECK(Menu_GetIdRange(nullptr, nullptr, nullptr));
}

TEST_CASE("needless separators are removed")
{
    const OwnedMenu menu = MenuOf({{"-"}, {"A", 1}, {"-"}, {"-"}, {"B", 2}, {"-"}, {"-"}});
    CHECK(QMenuSeparatorValidate(menu) == 4);
    CHECK(Outline(menu) == "A - B");
    CHECK(QMenuSeparatorValidate(MenuOf({{"-"}, {"-"}})) == 2);

    const DebugOutput output;
    const ExpectAssertions assertions{"0"};
    CHECK(QMenuSeparatorValidate(kNotAMenu) == -1);
    CHECK(output.Contains("QMenuSeparatorValidate failure: hmenu (0007FFF0) does not specify a valid menu!\n"));
}

TEST_CASE("a copy has the items, their states and data, and submenus of its own")
{
    ON_NT_AND_9X();
    OwnedMenu source = MenuOf({{"A", 1, {}, MF_CHECKED | MF_GRAYED}, {"-"}, {"S", 0, {{"T", 0, {{"B", 2}}}}}});
    MENUITEMINFOA info{.cbSize = sizeof(info), .fMask = MIIM_DATA, .dwItemData = 77};
    SetMenuItemInfoA(source, 2, FALSE, &info);

    const MenuWatch watch;
    OwnedMenu copy{DuplicateMenu(source)};
    source.Reset();
    CHECK(Outline(copy) == "A - S(T(B))");
    CHECK(GetMenuState(copy, 1, MF_BYCOMMAND) == (MF_CHECKED | MF_GRAYED));
    info.dwItemData = 0;
    GetMenuItemInfoA(copy, 2, FALSE, &info);
    CHECK(info.dwItemData == 77);
    copy.Reset();
    CHECK(watch.Live() == 0);
}

TEST_CASE("items are inserted at a position, and can stop at a duplicate without leaving a menu behind")
{
    const OwnedMenu source = MenuOf({{"Skipped", 3}, {"A", 4}, {"-"}, {"Twin", 0, {{"B", 5}}}, {"C", 6}});
    const MENUITEMINFOA twin{.cbSize = sizeof(twin), .fMask = MIIM_ID, .wID = 10010};
    SetMenuItemInfoA(source, 3, TRUE, &twin);
    const OwnedMenu target = MenuOf({{"X", 1}, {"-"}, {"Y", 10010}});
    const MenuWatch watch;
    const DebugOutput output;

    SUBCASE("all")
    {
        CHECK(DuplicateMenuEx(target, 1, source, 1, FALSE) == target.Get());
        CHECK(Outline(target) == "X A - Twin(B) C - Y");
    }
    SUBCASE("until the duplicate")
    {
        CHECK(DuplicateMenuEx(target, 1, source, 1, TRUE) == target.Get());
        CHECK(Outline(target) == "X A - - Y");
        CHECK(output.Text() ==
              "Source and destination menu contain duplicate item id (10010). Suspending copy operation!\n"
              "Application supplied menu items must not have menu ids in the range 10000 - 11000!\n");
        CHECK(watch.Live() == 0);
    }
    SUBCASE("from beyond the ends")
    {
        const ExpectAssertions assertions{"cDest <= GetMenuItemCount(hpopup)", "cSrc <= GetMenuItemCount(hmenuSrc)"};
        CHECK(DuplicateMenuEx(target, 4, source, 6, FALSE) == target.Get());
        CHECK(Outline(target) == "X - Y");
    }
}

TEST_CASE("a menu copied into itself gets every item once more")
{
    const struct {
        int at, from;
        std::string outline;
    } rows[] = {{0, 0, "A B(C) D A B(C) D"},
                {1, 0, "A A B(C) D B(C) D"},
                {3, 0, "A B(C) D A B(C) D"},
                {0, 1, "B(C) D A B(C) D"}};
    for (const auto& [at, from, outline] : rows) {
        CAPTURE(at);
        const OwnedMenu menu = MenuOf({{"A", 1}, {"B", 0, {{"C", 3}}}, {"D", 4}});
        CHECK(DuplicateMenuEx(menu, at, menu, from, FALSE) == menu.Get());
        CHECK(Outline(menu) == outline);
    }
}

TEST_CASE("a copy keeps an item's whole text and its bitmap")
{
    ON_NT_AND_9X();
    const GdiObject<HBITMAP> picture{CreateBitmap(8, 8, 1, 32, nullptr)};
    const std::string longText(999, 'x');
    const OwnedMenu source = MenuOf({{longText, 1}});
    AppendMenuA(source, MF_BITMAP, 2, As<LPCSTR>(picture.Get()));
    const MENUITEMINFOA both{.cbSize = sizeof(both),
                             .fMask = MIIM_ID | MIIM_STRING | MIIM_BITMAP,
                             .wID = 3,
                             .dwTypeData = const_cast<LPSTR>("Both"),
                             .hbmpItem = picture};
    InsertMenuItemA(source, 2, TRUE, &both);

    const OwnedMenu copy{DuplicateMenu(source)};
    REQUIRE(GetMenuItemCount(copy) == 3);
    char text[1200] = {};
    CHECK(GetMenuStringA(copy, 0, text, std::size(text), MF_BYPOSITION) == 999);
    CHECK(text == longText);
    for (const int position : {1, 2}) {
        CAPTURE(position);
        MENUITEMINFOA original{.cbSize = sizeof(original), .fMask = MIIM_FTYPE | MIIM_BITMAP | MIIM_ID};
        MENUITEMINFOA copied = original;
        GetMenuItemInfoA(source, position, TRUE, &original);
        GetMenuItemInfoA(copy, position, TRUE, &copied);
        CHECK(copied.hbmpItem == picture.Get());
        CHECK((copied.fType == original.fType && copied.wID == original.wID));
        CHECK(GetMenuState(copy, position, MF_BYPOSITION) == GetMenuState(source, position, MF_BYPOSITION));
    }
    CHECK(GetMenuStringA(copy, 2, text, std::size(text), MF_BYPOSITION) == 4);
}

TEST_CASE("a chain of submenus deeper than the stack is searched and copied")
{
    // The walks run on a thread whose stack a call per level would overflow.
    constexpr int kDepth = 5000;
    constexpr SIZE_T kShortStack = 64 * 1024;
    std::vector<HMENU> chain{CreatePopupMenu()};
    for (int level = 1; level < kDepth; ++level) {
        chain.push_back(CreatePopupMenu());
        AppendMenuA(chain[level - 1], MF_POPUP, As<UINT_PTR>(chain[level]), "&sub");
    }
    AppendMenuA(chain.back(), MF_STRING, 7, "&quit");

    BOOL found = FALSE;
    UINT lowest = 0, highest = 0;
    HMENU holder = nullptr;
    HMENU copy = nullptr;
    const MenuWatch watch{kDepth};
    const AssertionLog reports;
    OnShortStack(kShortStack, [&] {
        found = MenuContainsMnemonicA(chain[0], 'q', TRUE, FALSE);
        Menu_GetIdRange(chain[0], &lowest, &highest);
        holder = FindMenuWithId(chain[0], 7);
        CheckMenuTreeMnemonics(chain[0]);
        copy = DuplicateMenu(chain[0]);
    });
    CHECK(found);
    CHECK((lowest == 7 && highest == 7));
    CHECK(holder == chain.back());
    CHECK(reports.Expressions().empty());
    std::vector<HMENU> copies;
    for (HMENU level = copy; level; level = GetSubMenu(level, 0))
        copies.push_back(level);
    CHECK(copies.size() == kDepth);
    CHECK(watch.Live() == kDepth);
    char text[8] = {};
    GetMenuStringA(copies.empty() ? nullptr : copies.back(), 0, text, std::size(text), MF_BYPOSITION);
    CHECK(std::string{text} == "&quit");

    // Destroying a menu destroys its submenus, one call within another; taken apart from the bottom, they go one by
    // one.
    for (std::vector<HMENU>* menus : {&chain, &copies}) {
        for (size_t level = menus->size(); level-- > 1;) {
            RemoveMenu((*menus)[level - 1], 0, MF_BYPOSITION);
            DestroyMenu((*menus)[level]);
        }
        if (!menus->empty())
            DestroyMenu(menus->front());
    }
}

TEST_CASE("a system that refuses the whole item record is given the one without the bitmap")
{
    // The record of such a system ends before the bitmap, and holds the type and the text in one member.
    static constexpr UINT kShortRecord = offsetof(MENUITEMINFOW, hbmpItem);
    const ImportPatch readW{kHoskel, "GetMenuItemInfoW",
                            +[](HMENU menu, UINT at, BOOL byPosition, MENUITEMINFOW* item) WINAPI {
                                SetLastError(ERROR_INVALID_PARAMETER);
                                return item->cbSize <= kShortRecord && GetMenuItemInfoW(menu, at, byPosition, item);
                            }};
    const ImportPatch readA{kHoskel, "GetMenuItemInfoA",
                            +[](HMENU menu, UINT at, BOOL byPosition, MENUITEMINFOA* item) WINAPI {
                                SetLastError(ERROR_INVALID_PARAMETER);
                                return item->cbSize <= kShortRecord && GetMenuItemInfoA(menu, at, byPosition, item);
                            }};
    const ImportPatch insert{kHoskel, "InsertMenuItemW",
                             +[](HMENU menu, UINT at, BOOL byPosition, MENUITEMINFOW* item) WINAPI {
                                 SetLastError(ERROR_INVALID_PARAMETER);
                                 return item->cbSize <= kShortRecord && InsertMenuItemW(menu, at, byPosition, item);
                             }};
    const OwnedMenu source = MenuOf({{"&Open", 1}, {"-"}, {"&Sub", 0, {{"&Inner", 2}}}, {"&open", 3, {}, MF_CHECKED}});
    const OwnedMenu copy{DuplicateMenu(source)};
    REQUIRE(copy);
    CHECK(Outline(copy) == "&Open - &Sub(&Inner) &open");
    CHECK(GetMenuState(copy, 3, MF_BYPOSITION) == GetMenuState(source, 3, MF_BYPOSITION));
    CHECK(GetMenuItemID(GetSubMenu(copy, 2), 0) == 2);
    WCHAR mnemonic = 0;
    CHECK(FindDuplicateMnemonic(source, 0, &mnemonic) == 3);
    CHECK(mnemonic == 'o');
}

TEST_CASE("a menu that holds itself is walked once, and is not copied")
{
    // A holds B, and B holds C and a stand-in that a system which lets a menu hold its own holder answers as A.
    const OwnedMenu a = MenuOf({{"&a", 1}, {"&b", 0, {{"&back", 0, {{"-"}}}, {"&sub", 0, {{"&c", 3}}}}}});
    static HMENU standIn, holder;
    const HMENU b = GetSubMenu(a, 1);
    const HMENU c = GetSubMenu(b, 1);
    standIn = GetSubMenu(b, 0), holder = a;

    // Each walk looks at a few submenus; one that went round the cycle is ended here.
    static int lookups;
    lookups = 0;
    const ImportPatch cycle{kHoskel, "GetSubMenu", +[](HMENU menu, int position) WINAPI {
                                const HMENU submenu = ++lookups < 1000 ? GetSubMenu(menu, position) : nullptr;
                                return submenu == standIn ? holder : submenu;
                            }};
    const ImportPatch cycleInfo{kHoskel, "GetMenuItemInfoW",
                                +[](HMENU menu, UINT at, BOOL byPosition, MENUITEMINFOW* item) WINAPI {
                                    const BOOL read = GetMenuItemInfoW(menu, at, byPosition, item);
                                    if (item->fMask & MIIM_SUBMENU && item->hSubMenu == standIn)
                                        item->hSubMenu = holder;
                                    return read;
                                }};
    const MenuWatch watch;
    const DebugOutput output;
    const AssertionLog assertions;

    CHECK_FALSE(MenuContainsMnemonicA(a, 'z', TRUE, FALSE));
    CHECK(MenuContainsMnemonicW(a, L'c', TRUE, FALSE));
    UINT lowest = 0, highest = 0;
    Menu_GetIdRange(a, &lowest, &highest);
    CHECK((lowest == 1 && highest == 3));
    CHECK(FindMenuWithId(a, 9) == nullptr);
    CHECK(FindMenuWithId(a, 3) == c);
    CheckMenuTreeMnemonics(a);
    CHECK(lookups < 100);
    CHECK(assertions.Expressions().empty());

    // Copying into a menu that the source holds would go round the same way.
    const OwnedMenu outer = MenuOf({{"&in", 0, {{"&x", 4}}}});
    const HMENU inner = GetSubMenu(outer, 0);
    for (const auto& [target, source] : {std::pair{HMENU{}, a.Get()}, std::pair{inner, outer.Get()}}) {
        CAPTURE(source);
        const int items = target ? GetMenuItemCount(target) : 0;
        CHECK_FALSE(DuplicateMenuEx(target, 0, source, 0, FALSE));
        CHECK(watch.Live() == 0);
        if (target)
            CHECK(GetMenuItemCount(target) == items);
        CHECK(output.Contains(" Win32 Error: 87 - "));
    }
}

TEST_CASE("a copy that fails destroys what it made, and leaves the caller's menu")
{
    const OwnedMenu source = MenuOf({{"A", 1}, {"S", 0, {{"B", 2}}}});
    const OwnedMenu target = MenuOf({});
    const DebugOutput output;
    const AssertionLog assertions;

    SUBCASE("no menu for the submenu")
    {
        const MenuWatch watch{1};
        CHECK_FALSE(DuplicateMenu(source));
        CHECK(watch.Live() == 0);
        CHECK(output.Contains("Menu duplication failure: could not create popup menu!\n"));
        CHECK(assertions.Expressions() == Strings{"0", "0"});
    }
    SUBCASE("the popup item is refused")
    {
        const MenuWatch watch;
        const ImportPatch refuse{kHoskel, "InsertMenuItemW",
                                 +[](HMENU menu, UINT at, BOOL, MENUITEMINFOW* item) WINAPI {
                                     SetLastError(ERROR_ACCESS_DENIED);
                                     return item->hSubMenu ? FALSE : InsertMenuItemW(menu, at, TRUE, item);
                                 }};
        CHECK_FALSE(DuplicateMenuEx(target, 0, source, 0, FALSE));
        CHECK(Outline(target) == "A");
        CHECK(watch.Live() == 0);
        CHECK(output.Contains(" Win32 Error: 5 - "));
        CHECK(assertions.Expressions() == Strings{"0"});
    }
    SUBCASE("an item within a copied popup is refused")
    {
        const MenuWatch watch;
        const ImportPatch refuse{kHoskel, "InsertMenuItemW",
                                 +[](HMENU menu, UINT at, BOOL, MENUITEMINFOW* item) WINAPI {
                                     SetLastError(ERROR_ACCESS_DENIED);
                                     return item->wID == 2 ? FALSE : InsertMenuItemW(menu, at, TRUE, item);
                                 }};
        CHECK_FALSE(DuplicateMenuEx(target, 0, source, 0, FALSE));
        CHECK(Outline(target) == "A");
        CHECK(watch.Live() == 0);
        CHECK(output.Contains(
            Format("Menu duplication failure: could not transfer item 0 for menu %08X!\n", GetSubMenu(source, 1))));
        CHECK(assertions.Expressions() == Strings{"0", "0"});
    }
    CHECK(
        output.Contains(Format("Menu duplication failure: could not transfer item 1 for menu %08X!\n", source.Get())));

    CHECK_FALSE(DuplicateMenu(nullptr));
    CHECK_FALSE(DuplicateMenu(kNotAMenu));
    CHECK(output.Contains("Menu duplication failure: hmenu (0007FFF0) does not specify a valid menu!\n"));
}

TEST_CASE("a mnemonic is whatever follows the first ampersand")
{
    const OwnedMenu menu =
        MenuOf({{"E&xit", 1}, {"-"}, {"This && &that", 2}, {"&Sub", 0, {{"&deep", 3}}}, {"End&", 4}});
    const struct {
        char mnemonic;
        BOOL submenus, ignoreCase, found;
    } rows[] = {{'x', 0, 0, 1}, {'X', 0, 0, 0}, {'X', 0, 1, 1}, {'&', 0, 0, 1}, {'t', 1, 1, 0},
                {'S', 0, 0, 1}, {'d', 0, 0, 0}, {'D', 1, 1, 1}, {'E', 1, 1, 0}};
    for (const auto& [mnemonic, submenus, ignoreCase, found] : rows) {
        CAPTURE(mnemonic);
        CHECK(MenuContainsMnemonicA(menu, mnemonic, submenus, ignoreCase) == found);
        CHECK(MenuContainsMnemonicW(menu, mnemonic, submenus, ignoreCase) == found);
    }

    const DebugOutput output;
    CHECK_FALSE(MenuContainsMnemonicA(nullptr, 'x', FALSE, FALSE));
    CHECK(output.Text() == "null or invalid menu passed to MenuContainsMnemonic!\n");
}

TEST_CASE("the first plain item to repeat a letter or digit is found")
{
    const OwnedMenu menu =
        MenuOf({{"&a", 1}, {"&?", 2}, {"&?", 3}, {"&1", 4}, {"&a", 5, {}, MF_MENUBREAK}, {"&A", 6}, {"&1", 7}});
    WCHAR mnemonic = 0;
    CHECK(FindDuplicateMnemonic(menu, 0, &mnemonic) == 6);
    CHECK(FindDuplicateMnemonic(menu, 2, nullptr) == 7);
    CHECK(FindDuplicateMnemonic(menu, 3, &mnemonic) == 0);
    CHECK(mnemonic == 'A');
    CHECK(CheckMenuTreeMnemonics(menu) == 0);
}
