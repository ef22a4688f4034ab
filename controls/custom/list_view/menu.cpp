// The context menu: columns, sorting, the view, images, where Return moves the edit cell, and editing.
#define ZO_UNIT "ListView"

#include "list_view.h"

#include <controls/core/list_menu.h>
#include <galdry/list_view.h>
#include <galdry/window.h>

namespace {

// By QLVVIEW_ bit.
constexpr UINT kViewCommands[] = {QCCIDM_VIEW_LARGE_ICONS, QCCIDM_VIEW_SMALL_ICONS, QCCIDM_VIEW_LIST,
                                  QCCIDM_VIEW_REPORT, QCCIDM_VIEW_EXTENDED_REPORT};

// Takes the answer of ViewKind(), which is an LVS_ view style or one of the control's own kinds
// such as the extended report. TailorViewItems puts the check mark on the command it gets back,
// and marks nothing for 0.
UINT ViewCommandOf(UINT kind)
{
    switch (kind) {
    case LVS_ICON: return QCCIDM_VIEW_LARGE_ICONS;
    case LVS_REPORT: return QCCIDM_VIEW_REPORT;
    case LVS_SMALLICON: return QCCIDM_VIEW_SMALL_ICONS;
    case LVS_LIST: return QCCIDM_VIEW_LIST;
    case kExtendedReport: return QCCIDM_VIEW_EXTENDED_REPORT;
    default: ZO_FAIL("0"); return 0;
    }
}

// Starts from the parent's menuMask and only takes bits away, so an item that the parent left out
// never comes back, and a bit without a rule stays as given. With sort and edit in the mask and a
// list that can't sort, only edit remains.
UINT ApplicableItems(const ListViewCtrl& list)
{
    const DWORD view = list.styleCtrl & LVS_TYPEMASK;
    const bool report = view == LVS_REPORT;
    const bool canSort = (list.styleCtrl & kSortStyles) || (report && list.Flag(QLVF_HEADERSORT));
    const bool edits = list.EditCellStyle() != QLVECS_NOEDITCELL;
    // With a single column, or outside the report, there is no column to choose, so both column
    // submenus go.
    const bool columns = list.nCols >= 2 && report;
    const struct {
        UINT bit;
        bool applies;
    } rules[] = {{QCCMENU_ACTIVECOLUMN, columns && (edits || canSort)},
                 {QCCMENU_SORT, canSort},
                 {QCCMENU_SORTCOLUMN, columns && canSort},
                 {QCCMENU_MOVEONRETURN, list.EditCellStyle() == QLVECS_MOVEABLE},
                 {QCCMENU_EDITCELL, edits},
                 {QCCMENU_IMAGES, list.GetImageList(view == LVS_ICON ? LVSIL_NORMAL : LVSIL_SMALL) != 0},
                 {QLVMENU_VIEW, (list.viewMenuMask & QLVVIEW_ALL) != 0},
                 {QLVMENU_ARRANGE, !report && view != LVS_LIST},
                 {QLVMENU_AUTOARRANGE, !report && view != LVS_LIST}};
    UINT items = list.menuMask;
    for (const auto& [bit, applies] : rules)
        items &= applies ? ~0u : ~bit;
    return items;
}

// An item that opens a submenu is not found by a command id of its own, so the submenu is
// recognised by a command inside it and answered by position. Plain items give no submenu and are
// passed over; -1 means that none holds the command.
int PositionOfSubmenuWith(HMENU popup, UINT command)
{
    constexpr UINT kNoSuchItem = ~0u; // what GetMenuState answers for a command that the menu lacks
    for (int position = 0; position < GetMenuItemCount(popup); ++position) {
        const HMENU submenu = GetSubMenu(popup, position);
        if (submenu && GetMenuState(submenu, command, MF_BYCOMMAND) != kNoSuchItem)
            return position;
    }
    return -1;
}

void TailorViewItems(const ContextMenu& menu, const ListViewCtrl& list, UINT items)
{
    const HMENU popup = menu.Popup();
    if (!(items & QLVMENU_ARRANGE))
        menu.Remove({QCCIDM_ARRANGE});
    if (!(items & QLVMENU_AUTOARRANGE))
        menu.Remove({QCCIDM_AUTO_ARRANGE});
    else if (list.styleCtrl & LVS_AUTOARRANGE)
        CheckMenuItem(popup, QCCIDM_AUTO_ARRANGE, MF_BYCOMMAND | MF_CHECKED);
    // The arrange items are dealt with first because this branch leaves early: once the whole
    // submenu is gone, there are no view commands left to check, delete or grey.
    if (!(items & QLVMENU_VIEW)) {
        RemoveSubmenuWith(popup, QCCIDM_VIEW_REPORT);
        return;
    }
    const UINT kind = list.ViewKind();
    if (const UINT current = ViewCommandOf(kind))
        CheckMenuItem(popup, current, MF_BYCOMMAND | MF_CHECKED);
    for (UINT bit = 0; bit < std::size(kViewCommands); ++bit) {
        // Bit 0 keeps the first command of kViewCommands, bit 1 the second and so on, so the
        // table's order must match the bits.
        if (!(list.viewMenuMask & (1u << bit)))
            DeleteMenu(popup, kViewCommands[bit], MF_BYCOMMAND);
    }
    if (kind == kOwnerDrawnReport) {
        const int position = PositionOfSubmenuWith(popup, QCCIDM_VIEW_REPORT);
        if (position >= 0)
            EnableMenuItem(popup, position, MF_BYPOSITION | MF_GRAYED);
    }
}

// A menu asked for by keyboard comes with the point (-1, -1). It then opens at the middle of the
// focused item: screen bounds from (100, 40) to (300, 60) give (200, 50).
POINT MenuPosition(const ListViewCtrl& list, POINT given)
{
    const int focused = list.FocusedItem();
    if ((given.x >= 0 && given.y >= 0) || focused < 0)
        return given;
    RECT rect{.left = LVIR_BOUNDS};
    list.SendToChild(LVM_GETITEMRECT, focused, As<LPARAM>(&rect));
    const RECT screen = MapRect(list.hwndChild, nullptr, rect);
    return {(screen.left + screen.right) / 2, (screen.top + screen.bottom) / 2};
}

int ItemUnder(const ListViewCtrl& list, POINT client)
{
    // The low word is read as signed, so 0xFFFF becomes -1, no item.
    const int item = static_cast<SHORT>(LOWORD(ListView_ItemFromPoint(list.hwndChild, client.x, client.y)));
    if (item < 0)
        return -1;
    RECT rect{.left = LVIR_BOUNDS};
    list.SendToChild(LVM_GETITEMRECT, item, As<LPARAM>(&rect));
    // The last item may be answered for a point beyond it, so it counts only if its bounds hold
    // the point.
    return item == list.ItemCount() - 1 && !PtInRect(&rect, client) ? -1 : item;
}

// True means handled, even if no menu appeared or the control died on the way; false lets
// OnContextMenu pass the message to the parent.
bool ShowMenu(ListViewCtrl& list, POINT given)
{
    if (!list.menuMask)
        return false;
    const POINT point = MenuPosition(list, given);
    SetFocus(list.hwnd);
    // Changing the focus runs other handlers at once, and they may destroy the control. From here
    // on, list may be touched only while it is alive.
    if (!list.Alive())
        return true;
    POINT client = point;
    ScreenToClient(list.hwndChild, &client);
    const RECT area = ClientRect(list.hwndChild);
    if (!PtInRect(&area, client))
        return false;
    const ContextMenu menu{QCCIDR_LISTVIEW_MENU};
    if (!menu)
        return false;

    // The focus moves to the item under the pointer before the menu is built, because EditFromMenu
    // acts on the focused item. The selection is not written.
    const int item = ItemUnder(list, client);
    if (item >= 0 && item != list.FocusedItem()) {
        LVITEMA state{.state = LVIS_FOCUSED, .stateMask = LVIS_FOCUSED};
        list.SendToChild(LVM_SETITEMSTATE, item, As<LPARAM>(&state));
        if (!list.Alive())
            return true;
    }
    const UINT items = ApplicableItems(list);
    TailorViewItems(menu, list, items);
    TailorListMenu(menu, list,
                   {.items = items,
                    .itemUnderPoint = item >= 0,
                    .anySelected = list.SendToChild(LVM_GETSELECTEDCOUNT) > 0,
                    .imagesShown = !list.Flag(QLVF_HIDEITEMIMAGES | QLVF_HIDESTATEIMAGES),
                    .moveOnReturn = MoveOnReturn(list.flags)});
    if (menu.Offer(list, list.menuRange))
        menu.Track(point, list.hwnd);
    return true;
}

void ShowImagesFromMenu(ListViewCtrl& list, bool show)
{
    constexpr UINT kImageFlags = QLVF_HIDEITEMIMAGES | QLVF_HIDESTATEIMAGES;
    // Both flags change together, and the menu counts images as shown only when neither is set.
    list.SetFlags(kImageFlags, show ? 0 : kImageFlags);
    if (list.ViewKind() == kExtendedReport)
        list.RepaintChild();
}

void EditFromMenu(ListViewCtrl& list)
{
    ZO_ASSERT(list.EditCellStyle() != QLVECS_NOEDITCELL, "pCtrl->nEditCellStyle != QLVECS_NOEDITCELL");
    list.EditCell(list.FocusedItem(), list.nActiveCol);
    list.InvalidateChild();
}

void SetView(const ListViewCtrl& list, DWORD view)
{
    SetStyle(list.hwnd, (GetStyle(list.hwnd) & ~LVS_TYPEMASK) | view);
}

// The extended report is the report, drawn by the control.
void SetReportView(ListViewCtrl& list, bool extended)
{
    // The flag is set before the style, so whatever runs during the style change already sees the
    // new mode.
    list.flags = extended ? list.flags | QLVF_EXTENDEDREPORT : list.flags & ~QLVF_EXTENDEDREPORT;
    SetView(list, LVS_REPORT);
    if (!list.Alive())
        return;
    // Both reports share LVS_REPORT, so the owner-draw style tells the child who draws its rows.
    // The repaint is needed because switching between them leaves the view style unchanged.
    list.SetChildStyle(extended ? list.styleChild | LVS_OWNERDRAWFIXED : list.styleChild & ~LVS_OWNERDRAWFIXED);
    list.RepaintChild();
}

// Where Return moves the edit cell, and the column submenus.
void OnChoiceCommand(ListViewCtrl& list, UINT id)
{
    if (const auto move = MoveOnReturnFor(id)) {
        // The old choice is cleared first, or its bits would mix with the new one.
        list.flags = (list.flags & ~QLVF_MOVEONRETURN) | QLVF_MOVE(*move);
    } else if (kActiveColumnSubmenu.Has(id)) {
        if (const auto column = kActiveColumnSubmenu.Choose(list, id))
            list.SendToSelf(QLVM_SETACTIVECOLUMN, *column);
    } else if (kSortColumnSubmenu.Has(id)) {
        if (const auto column = kSortColumnSubmenu.Choose(list, id))
            list.SortByColumn(*column);
    }
}

} // namespace

LRESULT ListViewCtrl::OnContextMenu(WPARAM wParam, LPARAM lParam)
{
    return ShowMenu(*this, UnpackPoint(lParam)) ? 1 : SendToParent(WM_CONTEXTMENU, wParam, lParam);
}

LRESULT ListViewCtrl::OnMenuCommand(UINT id)
{
    switch (id) {
    case QCCIDM_SORT: SortByColumn(nActiveCol); break;
    case QCCIDM_HIDE_IMAGES:
    case QCCIDM_SHOW_IMAGES: ShowImagesFromMenu(*this, id == QCCIDM_SHOW_IMAGES); break;
    case QCCIDM_EDIT_CELL: EditFromMenu(*this); break;
    case QCCIDM_VIEW_LARGE_ICONS:
    case QCCIDM_VIEW_SMALL_ICONS:
    // The subtraction must yield the view style itself: LVS_ICON is 0, LVS_SMALLICON 2 and
    // LVS_LIST 3, so the command ids must keep those distances.
    case QCCIDM_VIEW_LIST: SetView(*this, id - QCCIDM_VIEW_LARGE_ICONS); break;
    case QCCIDM_VIEW_REPORT:
    case QCCIDM_VIEW_EXTENDED_REPORT: SetReportView(*this, id == QCCIDM_VIEW_EXTENDED_REPORT); break;
    case QCCIDM_ARRANGE: SendToChild(LVM_ARRANGE, LVA_ALIGNLEFT); break;
    // Flips the one bit, so the same command turns arranging on and off.
    case QCCIDM_AUTO_ARRANGE: SetStyle(hwnd, GetStyle(hwnd) ^ LVS_AUTOARRANGE); break;
    default: OnChoiceCommand(*this, id);
    }
    return 0;
}
