#include "menu_walk.h"

#include <hoskel/menu.h>
#include <incpriv/assertion.h>

#include <algorithm>
#include <climits>

namespace {

// What GetMenuState gives for no item, and GetMenuItemID for a popup too.
constexpr UINT kNoAnswer = UINT_MAX;

void WidenIdRange(HMENU menu, UINT& lowest, UINT& highest)
{
    for (MenuPath path{menu}; path.Next();) {
        const MenuItemKind kind = GetMenuItemKind(path.Menu(), path.Position(), TRUE);
        ZO_ASSERT(kind != MENUKIND_NONE, "0");
        if (kind == MENUKIND_POPUP) {
            path.Enter(GetSubMenu(path.Menu(), path.Position()));
        } else if (kind == MENUKIND_COMMAND) {
            const UINT id = GetMenuItemID(path.Menu(), path.Position());
            lowest = std::min(lowest, id);
            highest = std::max(highest, id);
        }
    }
}

bool IsSeparator(HMENU menu, int position) { return GetMenuItemKind(menu, position, TRUE) == MENUKIND_SEPARATOR; }

bool IsNeedlessSeparator(HMENU menu, int position)
{
    return IsSeparator(menu, position) &&
           (position == 0 || position == GetMenuItemCount(menu) - 1 || IsSeparator(menu, position + 1));
}

} // namespace

MenuItemKind WINAPI GetMenuItemKind(HMENU menu, UINT item, BOOL byPosition)
{
    const UINT state = GetMenuState(menu, item, byPosition ? MF_BYPOSITION : MF_BYCOMMAND);
    if (state == kNoAnswer)
        return MENUKIND_NONE;
    // This comes first because a popup's state holds its item count where MF_SEPARATOR would be.
    if (state & MF_POPUP)
        return MENUKIND_POPUP;
    if (state & MF_MENUBARBREAK)
        return MENUKIND_BARBREAK;
    if (state & MF_MENUBREAK)
        return MENUKIND_BREAK;
    return state & MF_SEPARATOR ? MENUKIND_SEPARATOR : MENUKIND_COMMAND;
}

BOOL WINAPI Menu_GetIdRange(HMENU menu, UINT* lowest, UINT* highest)
{
    UINT first = UINT_MAX;
    UINT last = 0;
    if (ZO_ASSERT(menu, "hmenu"))
        WidenIdRange(menu, first, last);
    if (ZO_ASSERT(lowest, "&rnMin"))
        *lowest = first;
    if (ZO_ASSERT(highest, "&rnMax"))
        *highest = last;
    return TRUE;
}

HMENU WINAPI FindMenuWithId(HMENU menu, UINT id)
{
    for (MenuPath path{menu}; path.Next();) {
        const UINT itemId = GetMenuItemID(path.Menu(), path.Position());
        if (itemId == kNoAnswer) {
            if (const HMENU submenu = GetSubMenu(path.Menu(), path.Position()))
                path.Enter(submenu);
        } else if (itemId == id) {
            return path.Menu();
        }
    }
    return nullptr;
}

int WINAPI QMenuSeparatorValidate(HMENU menu)
{
    if (!IsMenu(menu)) {
        Trace_PrintfA("QMenuSeparatorValidate failure: hmenu (%08X) does not specify a valid menu!\n", menu);
        ZO_FAIL("0");
        return -1;
    }

    int removed = 0;
    for (int position = 0; position < GetMenuItemCount(menu);) {
        if (IsNeedlessSeparator(menu, position) && RemoveMenu(menu, position, MF_BYPOSITION))
            ++removed;
        else
            ++position;
    }
    return removed;
}
