#include "menu_item.h"
#include "menu_walk.h"
#include "mnemonic.h"

#include <hoskel/menu.h>
#include <incpriv/allocation.h>

#include <optional>

namespace {

constexpr int kLetterCount = 26;
constexpr int kDigitCount = 10;

template <class Char>
bool ItemHasMnemonic(HMENU menu, int position, Char mnemonic, bool ignoreCase)
{
    const int size = ZO_AW(Char, GetMenuString)(menu, position, nullptr, 0, MF_BYPOSITION) + 1;
    const DebugBlock<Char> text{ZO_ALLOC_ARRAY(Char, size)};
    return text && ZO_AW(Char, GetMenuString)(menu, position, text, size, MF_BYPOSITION) &&
           HasMnemonic<Char>(text, mnemonic, ignoreCase);
}

template <class Char>
bool ContainsMnemonic(HMENU menu, Char mnemonic, bool searchSubmenus, bool ignoreCase)
{
    if (!IsMenu(menu)) {
        Trace_PrintfA("null or invalid menu passed to MenuContainsMnemonic!\n");
        return false;
    }

    for (MenuPath path{menu}; path.Next();) {
        const MenuItemKind kind = GetMenuItemKind(path.Menu(), path.Position(), TRUE);
        ZO_ASSERT(kind != MENUKIND_NONE, "0");
        if (kind != MENUKIND_COMMAND && kind != MENUKIND_POPUP)
            continue;
        if (ItemHasMnemonic(path.Menu(), path.Position(), mnemonic, ignoreCase))
            return true;
        if (kind == MENUKIND_POPUP && searchSubmenus)
            path.Enter(GetSubMenu(path.Menu(), path.Position()));
    }
    return false;
}

// Only letters, of either case, and digits count when looking for duplicates.
std::optional<int> SlotOf(char mnemonic)
{
    if (mnemonic >= 'A' && mnemonic <= 'Z')
        return mnemonic - 'A';
    if (mnemonic >= 'a' && mnemonic <= 'z')
        return mnemonic - 'a';
    if (mnemonic >= '0' && mnemonic <= '9')
        return kLetterCount + mnemonic - '0';
    return std::nullopt;
}

} // namespace

BOOL WINAPI MenuContainsMnemonicA(HMENU menu, CHAR mnemonic, BOOL searchSubmenus, BOOL ignoreCase)
{
    return ContainsMnemonic(menu, mnemonic, searchSubmenus, ignoreCase);
}

BOOL WINAPI MenuContainsMnemonicW(HMENU menu, WCHAR mnemonic, BOOL searchSubmenus, BOOL ignoreCase)
{
    return ContainsMnemonic(menu, mnemonic, searchSubmenus, ignoreCase);
}

UINT WINAPI FindDuplicateMnemonic(HMENU menu, UINT after, WCHAR* mnemonic)
{
    bool taken[kLetterCount + kDigitCount] = {};
    for (int position = after ? after + 1 : 0, count = GetMenuItemCount(menu); position < count; ++position) {
        const MenuItem<char> item(menu, position, MIIM_ID | MIIM_TYPE);
        if (!item || item.info.fType != MFT_STRING)
            continue;
        const char own = MnemonicOf(item.Text());
        if (const auto slot = SlotOf(own); slot && std::exchange(taken[*slot], true)) {
            if (mnemonic)
                *mnemonic = own;
            return item.info.wID;
        }
    }
    return 0;
}

// The checks have no result that callers see; each menu of the tree is checked once.
int WINAPI CheckMenuTreeMnemonics(HMENU menu)
{
    FindDuplicateMnemonic(menu, 0, nullptr);
    for (MenuPath path{menu}; path.Next();) {
        if (const HMENU submenu = GetSubMenu(path.Menu(), path.Position())) {
            FindDuplicateMnemonic(submenu, 0, nullptr);
            path.Enter(submenu);
        }
    }
    return 0;
}
