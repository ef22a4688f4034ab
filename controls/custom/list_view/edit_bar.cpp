// What an edit bar that is bound to the list view asks of it, and the state image of a row.
#define ZO_UNIT "ListView"

#include "list_view.h"

LRESULT ListViewCtrl::OnButtonState(EditBarBtnState& block) const
{
    const int selected = SendToSelf(QCCM_GETSELECTEDCOUNT);
    const auto isSelected = [&](int item) {
        return selected == 1 && (SendToChild(LVM_GETITEMSTATE, item, LVIS_SELECTED) & LVIS_SELECTED);
    };
    return AnswerButtonState(block, selected, isSelected(0), isSelected(ItemCount() - 1));
}

// The index can only be read.
LRESULT ListViewCtrl::StateImageOf(bool modify, const CellItemA* cell) const
{
    ZO_ASSERT(!modify, "!bModify");
    ZO_ASSERT(cell, "lpCell");
    if (!cell)
        return -1;
    UINT state = 0;
    if ((cell->mask & QCCIF_STATE) && (cell->stateMask & LVIS_STATEIMAGEMASK) == LVIS_STATEIMAGEMASK)
        state = cell->state;
    else
        state = SendToChild(LVM_GETITEMSTATE, cell->nItem, LVIS_STATEIMAGEMASK);
    return static_cast<int>((state & LVIS_STATEIMAGEMASK) >> 12) - 1;
}
