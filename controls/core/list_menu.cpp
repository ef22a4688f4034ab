/*
 * Cuts the context menu down to what a list allows at the moment, and turns the commands chosen
 * from it back into values. TailorListMenu changes the popup in place: it greys, ticks and removes
 * items, then numbers the column submenus from the list's column count. In the other direction,
 * MoveOnReturnFor looks a command up in the table that also placed the tick, and ColumnSubmenu
 * takes the column from the command's distance to its first identifier, or asks the user for a
 * number.
 */
#include "list_menu.h"

#include "resources.h"

#include <hoskel/menu.h>
#include <platform/jantor/jantor.h>

#include <algorithm>

namespace {

constexpr UINT kListedColumns = 9;
constexpr UINT kColumnCommands = 20; // the identifiers set aside for each submenu

// By QCCMOVE_ value.
constexpr UINT kMoveCommands[] = {QCCIDM_RETURN_NONE, QCCIDM_RETURN_RIGHT, QCCIDM_RETURN_DOWN, QCCIDM_RETURN_LEFT,
                                  QCCIDM_RETURN_UP};

void Check(HMENU menu, UINT command) { CheckMenuItem(menu, command, MF_BYCOMMAND | MF_CHECKED); }

void FillColumns(HMENU popup, const ColumnSubmenu& columns, UINT count)
{
    const HMENU submenu = FindMenuWithId(popup, columns.first);
    if (!submenu)
        return;

    // Starts at 1 because the submenu is found by its first column's item, which is already there.
    // Four columns add "&2", "&3" and "&4" at positions 1 to 3. The text has room for one digit,
    // hence the limit of nine.
    for (UINT column = 1; column < std::min(count, kListedColumns); ++column) {
        const char text[] = {'&', static_cast<char>('1' + column), 0};
        InsertMenuA(submenu, column, MF_BYPOSITION | MF_STRING, columns.first + column, text);
    }
    if (count <= kListedColumns)
        ZO_ASSERT(RemoveMenu(submenu, columns.more, MF_BYCOMMAND), "RemoveMenu(hMenu, (UINT)i-1, 0x00000400L)");
}

int AskForColumn(const ListControl& list, UINT caption)
{
    JantorNumberRequest request{.size = sizeof request,
                                .owner = list.hwnd,
                                .lowest = 1,
                                .highest = static_cast<int>(list.nCols),
                                .number = list.nActiveCol + 1,
                                .module = ResourceModule(),
                                .captionId = caption,
                                .promptId = QCCIDS_COLUMN_PROMPT,
                                .errorCaptionId = QCCIDS_COLUMN_ERROR_CAPTION,
                                .errorFormatId = QCCIDS_COLUMN_ERROR,
                                .options = {1, 1}};
    // The user sees columns counted from 1, the code counts from 0. Cancelling gives -1, which
    // IsColumn turns down because it becomes a huge UINT.
    return Jantor_AskNumber(&request) == IDCANCEL ? -1 : request.number - 1;
}

} // namespace

void RemoveSubmenuWith(HMENU popup, UINT command)
{
    const HMENU submenu = FindMenuWithId(popup, command);
    // Runs from the end, so that a deletion does not shift the positions still to be visited.
    for (int position = GetMenuItemCount(popup); submenu && position-- > 0;) {
        if (GetSubMenu(popup, position) == submenu)
            DeleteMenu(popup, position, MF_BYPOSITION);
    }
}

void TailorListMenu(const ContextMenu& menu, const ListControl& list, const ListMenuState& state)
{
    const HMENU popup = menu.Popup();
    const struct {
        UINT bit;
        UINT command;
    } commands[] = {{QCCMENU_COPYSELECTED, QCCIDM_COPY_SELECTED},
                    {QCCMENU_COPY, QCCIDM_COPY_ALL},
                    {QCCMENU_EDITCELL, QCCIDM_EDIT_CELL},
                    {QCCMENU_IMAGES, state.imagesShown ? As<UINT>(QCCIDM_HIDE_IMAGES) : QCCIDM_SHOW_IMAGES},
                    {QCCMENU_SORT, QCCIDM_SORT}},
      submenus[] = {{QCCMENU_MOVEONRETURN, QCCIDM_RETURN_NONE},
                    {QCCMENU_SORTCOLUMN, QCCIDM_SORT_COLUMN_1},
                    {QCCMENU_ACTIVECOLUMN, QCCIDM_ACTIVE_COLUMN_1}};

    if (!state.anySelected)
        menu.Grey({QCCIDM_COPY_SELECTED});
    if (!state.itemUnderPoint)
        menu.Grey({QCCIDM_EDIT_CELL});
    if (state.moveOnReturn < std::size(kMoveCommands))
        Check(popup, kMoveCommands[state.moveOnReturn]);

    // Just one of the show and hide commands can apply, so the other goes whatever the bits say.
    menu.Remove({state.imagesShown ? As<UINT>(QCCIDM_SHOW_IMAGES) : QCCIDM_HIDE_IMAGES});
    for (const auto& [bit, command] : commands) {
        if (!(state.items & bit))
            menu.Remove({command});
    }
    for (const auto& [bit, command] : submenus) {
        if (!(state.items & bit))
            RemoveSubmenuWith(popup, command);
    }

    // Comes after the removals: a submenu that was deleted is not found, and FillColumns leaves it
    // out.
    FillColumns(popup, kActiveColumnSubmenu, list.nCols);
    FillColumns(popup, kSortColumnSubmenu, list.nCols);
    if (static_cast<UINT>(list.nActiveCol) < kListedColumns)
        Check(popup, QCCIDM_ACTIVE_COLUMN_1 + list.nActiveCol);
}

std::optional<UINT> MoveOnReturnFor(UINT command)
{
    const auto found = std::ranges::find(kMoveCommands, command);
    return found != std::end(kMoveCommands) ? std::optional<UINT>{found - kMoveCommands} : std::nullopt;
}

// The subtraction is unsigned, so a command below the first wraps to a large number and fails the
// same test.
bool ColumnSubmenu::Has(UINT command) const { return command == more || command - first < kColumnCommands; }

std::optional<int> ColumnSubmenu::Choose(const ListControl& list, UINT command) const
{
    int column = command - first;
    if (command - first >= kListedColumns) {
        ZO_ASSERT(command == more, moreAssertion);
        column = AskForColumn(list, caption);
    }
    // Checked after the question, since the window may have gone or lost columns while the user
    // was answering.
    return list.Alive() && list.IsColumn(column) ? std::optional{column} : std::nullopt;
}
