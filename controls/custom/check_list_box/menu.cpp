// The check commands of the context menu, and the answers that the list box asks of the class.
#include "check_list_box.h"

#include <controls/core/resources.h>
#include <hoskel/menu.h>
#include <hoskel/trace.h>
#include <incpriv/assertion.h>
#include <incpriv/gdi.h>
#include <lumret/cell.h>
#include <lumret/image_holder.h>

#include <algorithm>
#include <span>

namespace {

constexpr UINT kSelectedCommands[] = {QCCIDM_TOGGLE_SELECTED, QCCIDM_CHECK_SELECTED, QCCIDM_UNCHECK_SELECTED};
constexpr UINT kAllCommands[] = {QCCIDM_TOGGLE_ALL, QCCIDM_CHECK_ALL, QCCIDM_UNCHECK_ALL};
constexpr LRESULT kMenuOnSelected = 0x100;
constexpr LRESULT kMenuOnAll = 0x200;
constexpr int kDisabledImages = 3;

void Tailor(HMENU popup, std::span<const UINT> commands, bool remove, bool grey)
{
    for (const UINT command : commands) {
        if (remove)
            DeleteMenu(popup, command, MF_BYCOMMAND);
        else if (grey)
            EnableMenuItem(popup, command, MF_BYCOMMAND | MF_GRAYED | MF_DISABLED);
    }
}

} // namespace

LRESULT CheckListBox::OnModifyMenu(UINT id, QCNotify* block) const
{
    const OwnedMenu menu{LoadStock<HMENU>(QCCIDR_CHECKLISTBOX_MENU)};
    const HMENU popup = GetSubMenu(menu, 0);
    if (!ZO_ASSERT(block, "pNotify") || !popup)
        return 0;
    ZO_ASSERT(block->hwndCtrl == hwnd, "pNotify->hwndCtrl==hwnd");
    ZO_ASSERT(id == UINT(GetDlgCtrlID(hwnd)), "idCtrl==(UINT)GetDlgCtrlID(hwnd)");
    ZO_ASSERT((block->flags & (QCNF_ID | QCNF_HWND | QCNF_MENU)) == (QCNF_ID | QCNF_HWND | QCNF_MENU),
              "(pNotify->flags & (QCNF_ID|QCNF_HWND|QCNF_MENU)) == (QCNF_ID|QCNF_HWND|QCNF_MENU)");

    if (GetMenuItemCount(popup) > 0)
        AppendMenuA(popup, MF_SEPARATOR, 0, nullptr);
    const LRESULT flags = SendMessageA(hwnd, QLBM_GETCONTEXTMENU, 0, 0);
    const bool noSelection = GetWindowLongA(hwnd, GWL_STYLE) & LBS_NOSEL;
    const bool anySelected = SendMessageA(hwnd, QCCM_GETSELECTEDCOUNT, 0, 0) > 0;
    Tailor(popup, kSelectedCommands, noSelection || !(flags & kMenuOnSelected), !anySelected || !ChecksWork());
    Tailor(popup, kAllCommands, !(flags & kMenuOnAll), !ChecksWork());

    ZO_ASSERT(Menu_GetIdRange(popup, &ctrl.menuMin, &ctrl.menuMax),
              "Menu_GetIdRange(hPopup,&pChk->menuMin,&pChk->menuMax)");
    block->hmenuInsert = DuplicateMenu(popup);
    block->destroyInsert = TRUE;
    return 0;
}

LRESULT CheckListBox::OnCommand(WPARAM wParam, LPARAM lParam) const
{
    // Only a menu's command can be ours, and only once a menu has given the range: a button of id 0, as the edit
    // cell's browse button is, reports its click with code 0 as well.
    const UINT id = LOWORD(wParam);
    if (HIWORD(wParam) != 0 || lParam || !ctrl.menuMax || id < ctrl.menuMin || id > ctrl.menuMax)
        return CallListBox(hwnd, WM_COMMAND, wParam, lParam);
    switch (id) {
    case QCCIDM_TOGGLE_SELECTED: SetSelected(std::nullopt); break;
    case QCCIDM_CHECK_SELECTED: SetSelected(QCLB_CHECKED); break;
    case QCCIDM_UNCHECK_SELECTED: SetSelected(QCLB_UNCHECKED); break;
    case QCCIDM_TOGGLE_ALL: SetAll(std::nullopt); break;
    case QCCIDM_CHECK_ALL: SetAll(QCLB_CHECKED); break;
    case QCCIDM_UNCHECK_ALL: SetAll(QCLB_UNCHECKED); break;
    default: ZO_FAIL("0");
    }
    return 0;
}

LRESULT CheckListBox::OnNotify(WPARAM wParam, NMHDR& header) const
{
    if (header.code == QCCNM_GETCELLINFO) {
        Trace_Nfy(QWC_ZoCheckListBox, hwnd, &header);
        CellItemA& cell = *QCNotify_Cell(reinterpret_cast<QCNotify*>(&header));
        const LRESULT check = GetCheck(cell.nItem);
        const bool greyed = !ChecksWork() || !IsWindowEnabled(hwnd);
        const auto list = As<HIMAGELIST>(CallListBox(hwnd, QCCM_GETIMAGELIST, 0, 0));
        cell.image = int(std::max<LRESULT>(check, 0)) +
                     (greyed && ImageList_GetImageCount(list) >= 2 * kDisabledImages ? kDisabledImages : 0);
        return 1;
    }
    if (header.code == QCCNM_CUSTMENUSEL) {
        const UINT item = reinterpret_cast<MenuHelpNotifyA&>(header).item;
        if (item < ctrl.menuMin || item > ctrl.menuMax)
            return 0;
        ZO_ASSERT(QCCOnMenuSelect(ResourceModule(), hwnd, item, 0), "QCCOnMenuSelect(hinst,hwnd,idMenu,0)");
        return 1;
    }
    return CallListBox(hwnd, WM_NOTIFY, wParam, As<LPARAM>(&header));
}
