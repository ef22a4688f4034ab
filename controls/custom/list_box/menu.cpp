// The context menu: the items that apply, where it opens, and what its commands do.
#include "list_box.h"

#include <controls/core/list_menu.h>
#include <galdry/list_box.h>

namespace {

// Starts from the application's menuMask and clears the bit of each rule that does not apply, so
// it can take items away but not add one. With a single column, LBS_SORT and no edit cell,
// QCCMENU_SORT stays while the bits for columns and editing go.
UINT ApplicableItems(const ListBoxCtrl& box)
{
    const bool sorts = box.styleCtrl & LBS_SORT;
    const bool edits = box.nEditCellStyle != QLBECS_NOEDITCELL;
    const bool hasColumns = box.nCols >= 2 && !box.IsMultiColumn();
    const struct {
        UINT bit;
        bool applies;
    } rules[] = {{QCCMENU_ACTIVECOLUMN, hasColumns && (edits || sorts)},
                 {QCCMENU_SORT, sorts},
                 {QCCMENU_SORTCOLUMN, hasColumns && sorts},
                 {QCCMENU_MOVEONRETURN, box.nEditCellStyle == QLBECS_MOVEABLE},
                 {QCCMENU_EDITCELL, edits},
                 {QCCMENU_IMAGES, ImageHolder_HasImageList(box.hImages) != FALSE}};

    UINT items = box.menuMask;
    // A bit that no rule names stays as the mask has it.
    for (const auto& [bit, applies] : rules)
        items &= applies ? ~0u : ~bit;
    return items;
}

// From the keyboard, the menu opens over the item with the caret.
POINT MenuPosition(const ListBoxCtrl& box, POINT given)
{
    const int caret = box.CaretItem();
    // The system sends -1, -1 for a menu opened from the keyboard. In an empty list there is no
    // caret item to open over, and the point goes on as it came.
    if ((given.x >= 0 && given.y >= 0) || caret < 0)
        return given;
    const RECT item = MapRect(box.hwndChild, nullptr, box.ItemRect(caret));
    return {(item.left + item.right) / 2, (item.top + item.bottom) / 2};
}

// Takes a screen point. The last item counts only when its rectangle holds the point, so a click
// in the space below the rows gives -1 and not that item.
int ItemUnder(const ListBoxCtrl& box, POINT point)
{
    ScreenToClient(box.hwndChild, &point);
    const int item = box.ItemAt(point);
    const RECT rect = box.ItemRect(item);
    return item == box.ItemCount() - 1 && !PtInRect(&rect, point) ? -1 : item;
}

// False when the list box has no menu to offer.
bool ShowMenu(ListBoxCtrl& box, POINT given)
{
    // False makes OnContextMenu pass the message on to the parent.
    if (!box.menuMask)
        return false;

    const POINT point = MenuPosition(box, given);
    // Moving the focus sends messages at once, and whoever handles them may destroy the list box.
    // True is then returned so that the caller does not go on to use it.
    SetFocus(box.hwnd);
    if (!box.Alive())
        return true;
    const ContextMenu menu{QCCIDR_LISTBOX_MENU};
    if (!menu)
        return false;

    const int item = ItemUnder(box, point);
    // The caret goes to the item under the pointer first, because EditFromMenu works at the caret.
    if (item >= 0 && item != box.CaretItem())
        box.SendToChild(LB_SETCARETINDEX, item);
    TailorListMenu(menu, box,
                   {.items = ApplicableItems(box),
                    .itemUnderPoint = item >= 0,
                    .anySelected = box.SendToSelf(QCCM_GETSELECTEDCOUNT) > 0,
                    .imagesShown = box.bShowImages,
                    .moveOnReturn = box.nMoveOnReturn});
    if (menu.Offer(box, box.menuRange))
        menu.Track(point, box.hwnd);
    return true;
}

// The sort is not forced, so a column with QCCCS_NOSORT is left alone, and choosing the same
// column again turns its order round.
int SortForUser(ListBoxCtrl& box, int column) { return box.Sort(column, 0, nullptr, false); }

void EditFromMenu(ListBoxCtrl& box)
{
    ZO_ASSERT(box.nEditCellStyle != QLBECS_NOEDITCELL, "lpCtrl->nEditCellStyle != QLBECS_NOEDITCELL");
    box.EditAtCaret();
    box.InvalidateChild();
}

void OnChoiceCommand(ListBoxCtrl& box, UINT id)
{
    // Each test asks whether there is a choice and not what it is, so column 0 counts as one. An
    // id that none of the branches knows is dropped.
    if (const auto move = MoveOnReturnFor(id)) {
        box.nMoveOnReturn = *move;
    } else if (kActiveColumnSubmenu.Has(id)) {
        if (const auto column = kActiveColumnSubmenu.Choose(box, id))
            box.SendToSelf(QLBM_SETACTIVECOLUMN, *column);
    } else if (kSortColumnSubmenu.Has(id)) {
        if (const auto column = kSortColumnSubmenu.Choose(box, id))
            SortForUser(box, *column);
    }
}

} // namespace

// An open edit has been discarded before this, as WM_CONTEXTMENU is among kEditEndingMessages.
LRESULT ListBoxCtrl::OnContextMenu(WPARAM wParam, LPARAM lParam)
{
    return ShowMenu(*this, UnpackPoint(lParam)) ? 1 : SendToParent(WM_CONTEXTMENU, wParam, lParam);
}

LRESULT ListBoxCtrl::OnMenuCommand(UINT id)
{
    switch (id) {
    case QCCIDM_SORT: return SortForUser(*this, COLUMN_NULL);
    case QCCIDM_HIDE_IMAGES:
    case QCCIDM_SHOW_IMAGES: SendToSelf(QLBM_SHOWIMAGES, id == QCCIDM_SHOW_IMAGES); break;
    case QCCIDM_EDIT_CELL: EditFromMenu(*this); break;
    // The separator travels in wParam and the selector in lParam, as OnCommonMessage reads them.
    case QCCIDM_COPY_ALL: SendToSelf(QCCM_COPYTOCLIPBOARD, '\t', QLBCOPY_ALL); break;
    case QCCIDM_COPY_SELECTED: SendToSelf(QCCM_COPYTOCLIPBOARD, '\t', QLBCOPY_SELECTED); break;
    default: OnChoiceCommand(*this, id);
    }
    return 0;
}
