// The part of the context menu that the list box and the list view share.
#pragma once

#include "list_control.h"

#include <lumret/resource_ids.h>

struct ListMenuState {
    UINT items; // the QCCMENU_ bits that apply now
    bool itemUnderPoint;
    bool anySelected;
    bool imagesShown;
    UINT moveOnReturn;
};

// Removes, greys and checks the common items, and fills the two column submenus.
void TailorListMenu(const ContextMenu& menu, const ListControl& list, const ListMenuState& state);

// Deletes the submenu that holds a command.
void RemoveSubmenuWith(HMENU popup, UINT command);

// The QCCMOVE_ value that a command chooses, if it is one of "Move On Return".
std::optional<UINT> MoveOnReturnFor(UINT command);

// A submenu with an item for each of the first columns, and one that asks for a number.
struct ColumnSubmenu {
    bool Has(UINT command) const;

    // The column that a command means, for which the user may be asked. Nothing when there is no such column.
    std::optional<int> Choose(const ListControl& list, UINT command) const;

    UINT first;
    UINT more;
    UINT caption;
    LPCSTR moreAssertion;
};

inline constexpr ColumnSubmenu kActiveColumnSubmenu{QCCIDM_ACTIVE_COLUMN_1, QCCIDM_ACTIVE_COLUMN_MORE,
                                                    QCCIDS_ACTIVE_COLUMN_CAPTION,
                                                    "idCtrl == ID_ACTIVE_COLUMN_MORE_COLUMNS"};
inline constexpr ColumnSubmenu kSortColumnSubmenu{QCCIDM_SORT_COLUMN_1, QCCIDM_SORT_COLUMN_MORE,
                                                  QCCIDS_SORT_COLUMN_CAPTION, "idCtrl == ID_SORT_COLUMN_MORE_COLUMNS"};
