// A walk over a menu and the submenus below it. The path down is kept in a block of its own, not on the stack, so that
// no depth of the caller's menus can exhaust the stack. Each menu is entered once, so that a menu that holds itself,
// or one held by several items, is walked once.
#pragma once

#include "menu_set.h"

#include <incpriv/allocation.h>

class MenuPath {
public:
    struct Level {
        HMENU menu;
        int position;
        int count; // -1 for a handle that is no menu, which ends its level at once
    };

    explicit MenuPath(HMENU menu) { Enter(menu); }
    MenuPath(const MenuPath&) = delete;
    MenuPath& operator=(const MenuPath&) = delete;

    // Goes down into a submenu, whose items come before the items after the one that opens it. False, and the submenu
    // is passed over, when it was entered before or the path cannot grow.
    bool Enter(HMENU submenu)
    {
        if (!entered.Add(submenu) || (depth == capacity && !Grow()))
            return false;
        levels.Get()[depth++] = {submenu, -1, GetMenuItemCount(submenu)};
        return true;
    }

    // Moves to the next item, going back up from a menu whose items are done; false when all are done.
    bool Next()
    {
        while (depth) {
            Level& level = levels.Get()[depth - 1];
            if (++level.position < level.count)
                return true;
            --depth;
        }
        return false;
    }

    HMENU Menu() const { return Current().menu; }
    int Position() const { return Current().position; }

private:
    static constexpr int kFirstCapacity = 8;

    const Level& Current() const { return levels.Get()[depth - 1]; }

    bool Grow()
    {
        const int larger = capacity ? 2 * capacity : kFirstCapacity;
        auto* grown = static_cast<Level*>(ZO_REALLOC(levels.Get(), ArrayBytes<Level>(larger)));
        if (!grown)
            return false;
        levels.Release();
        levels.Reset(grown);
        capacity = larger;
        return true;
    }

    MenuSet entered;
    DebugBlock<Level> levels;
    int depth = 0;
    int capacity = 0;
};
