#include "context_menu.h"
#include "resources.h"

#include <hoskel/menu.h>

ContextMenu::ContextMenu(UINT resourceId)
    : menu{LoadStock<HMENU>(resourceId)}, popup{menu ? GetSubMenu(menu, 0) : nullptr}
{}

void ContextMenu::Remove(std::initializer_list<UINT> commands) const
{
    for (const UINT command : commands)
        DeleteMenu(popup, command, MF_BYCOMMAND);
}

void ContextMenu::Grey(std::initializer_list<UINT> commands) const
{
    for (const UINT command : commands)
        EnableMenuItem(popup, command, MF_BYCOMMAND | MF_GRAYED);
}

bool ContextMenu::Offer(const WindowRecord& control, MenuIdRange& range) const
{
    Menu_GetIdRange(popup, &range.menuMin, &range.menuMax);

    QCNotify block = control.NotifyBlock(QCCNM_MODIFYMENU, QCNF_ID | QCNF_HWND | QCNF_MENU);
    if (control.SendToSelf(QCCM_P_MODIFYMENUPRIV, block.id, As<LPARAM>(&block)))
        return DropRequested(block);
    InsertRequested(block);
    if (control.Notify(block.hdr))
        return DropRequested(block);
    InsertRequested(block);
    return control.Alive();
}

// A menu that is refused still goes when the block asked for it to be destroyed, since nobody else will.
bool ContextMenu::DropRequested(const QCNotify& block)
{
    if (block.hmenuInsert && block.destroyInsert)
        DestroyMenu(block.hmenuInsert);
    return false;
}

void ContextMenu::InsertRequested(QCNotify& block) const
{
    const HMENU addition = std::exchange(block.hmenuInsert, nullptr);
    const BOOL destroy = std::exchange(block.destroyInsert, FALSE);
    const BOOL atEnd = std::exchange(block.insertAtEnd, FALSE);
    if (!addition)
        return;

    // A control may have no commands of its own left, and merging into an empty menu raises an assertion.
    if (GetMenuItemCount(popup) == 0)
        AppendMenuA(popup, MF_SEPARATOR, 0, nullptr);
    InsertMenuIntoMenu(popup, addition, 0, atEnd, FALSE);
    if (destroy)
        DestroyMenu(addition);
}

void ContextMenu::Track(POINT screenPoint, HWND owner) const
{
    QMenuSeparatorValidate(popup);
    if (GetMenuItemCount(popup) > 0)
        TrackPopupMenu(popup, TPM_RIGHTBUTTON, screenPoint.x, screenPoint.y, 0, owner, nullptr);
}

LRESULT ShowMenuHelp(HWND control, WPARAM wParam)
{
    return QCCOnMenuSelect(ResourceModule(), control, LOWORD(wParam), HIWORD(wParam));
}
