#include "menu_item.h"

#include <hoskel/menu.h>
#include <incpriv/assertion.h>
#include <incpriv/gdi.h>
#include <incpriv/platform_version.h>
#include <incpriv/trace.h>

namespace {

enum class Transfer { Done, Duplicate, Failed };

template <class Char>
Transfer TransferItem(HMENU target, int targetPosition, HMENU source, int sourcePosition, bool stopAtDuplicate)
{
    constexpr UINT kEverything = MIIM_STATE | MIIM_ID | MIIM_SUBMENU | MIIM_CHECKMARKS | MIIM_TYPE | MIIM_DATA;
    MenuItem<Char> item(source, sourcePosition, kEverything);
    if (!item)
        return Transfer::Done;

    if (stopAtDuplicate && !(item.info.fType & MFT_SEPARATOR) &&
        GetMenuItemKind(target, item.info.wID, FALSE) != MENUKIND_NONE) {
        Trace_PrintfA("Source and destination menu contain duplicate item id (%d). Suspending copy operation!\n",
                      item.info.wID);
        Trace_PrintfA("Application supplied menu items must not have menu ids in the range %d - %d!\n",
                      MENU_RESERVED_ID_FIRST, MENU_RESERVED_ID_LAST);
        return Transfer::Duplicate;
    }

    LastErrorKeeper error;
    OwnedMenu submenu{DuplicateMenu(item.info.hSubMenu)};
    const bool lacksSubmenu = item.info.hSubMenu && !submenu;
    item.info.hSubMenu = submenu;
    if (lacksSubmenu || !ZO_AW(Char, InsertMenuItem)(target, targetPosition, TRUE, &item.info)) {
        error.Set(GetLastError());
        return Transfer::Failed;
    }
    submenu.Release();
    return Transfer::Done;
}

bool TransferItems(HMENU target, int targetPosition, HMENU source, int sourcePosition, bool stopAtDuplicate)
{
    const int count = GetMenuItemCount(source);
    ZO_ASSERT(targetPosition <= GetMenuItemCount(target), "cDest <= GetMenuItemCount(hpopup)");
    ZO_ASSERT(sourcePosition <= count, "cSrc <= GetMenuItemCount(hmenuSrc)");

    const auto transferItem = IsWindowsNT() ? TransferItem<WCHAR> : TransferItem<char>;
    for (int i = 0; i < count; ++i) {
        const Transfer result = transferItem(target, targetPosition + i, source, sourcePosition + i, stopAtDuplicate);
        if (result == Transfer::Duplicate)
            break;
        if (result == Transfer::Failed) {
            Trace_PrintfA("Menu duplication failure: could not transfer item %d for menu %08X!\n", sourcePosition + i,
                          source);
            Trace_Win32Error(GetLastError());
            ZO_FAIL("0");
            return false;
        }
    }
    return true;
}

} // namespace

HMENU WINAPI DuplicateMenuEx(HMENU destination, int destinationPosition, HMENU source, int sourcePosition,
                             BOOL stopAtDuplicate)
{
    if (!source)
        return nullptr;
    if (!IsMenu(source)) {
        Trace_PrintfA("Menu duplication failure: hmenu (%08X) does not specify a valid menu!\n", source);
        return nullptr;
    }
    ZO_ASSERT(!destination || IsMenu(destination), "!hmenuDest || ::IsMenu(hmenuDest)");

    OwnedMenu created{destination ? nullptr : CreatePopupMenu()};
    const HMENU target = destination ? destination : created.Get();
    if (!target) {
        Trace_PrintfA("Menu duplication failure: could not create popup menu!\n");
        ZO_FAIL("0");
        return nullptr;
    }
    if (!TransferItems(target, destinationPosition, source, sourcePosition, stopAtDuplicate))
        return nullptr;
    created.Release();
    return target;
}

HMENU WINAPI DuplicateMenu(HMENU source) { return DuplicateMenuEx(nullptr, 0, source, 0, FALSE); }
