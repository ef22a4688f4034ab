// Copies of menus. The item that opens a submenu is inserted with a new, empty popup, which is then filled with the
// copy of the submenu's items; the submenus being copied are kept in a chain on the heap, not on the stack, so that no
// depth of the caller's menus can exhaust the stack.
#include "menu_item.h"
#include "menu_set.h"

#include <hoskel/menu.h>
#include <incpriv/assertion.h>
#include <incpriv/gdi.h>
#include <incpriv/platform_version.h>
#include <incpriv/trace.h>

#include <memory>

namespace {

constexpr UINT kEverything =
    MIIM_STATE | MIIM_ID | MIIM_SUBMENU | MIIM_CHECKMARKS | MIIM_DATA | MIIM_FTYPE | MIIM_STRING | MIIM_BITMAP;
// Types whose item holds a value where a string item holds its text.
constexpr UINT kValueTypes = MFT_BITMAP | MFT_SEPARATOR | MFT_OWNERDRAW;
constexpr UINT kTextMembers = MIIM_FTYPE | MIIM_STRING | MIIM_BITMAP;

// One menu being copied into another, from a first position in each.
template <class Char>
struct Level {
    HMENU source;
    int sourceStart;
    int count;
    HMENU target;
    int targetStart;
    std::unique_ptr<Level> above;
    int done = 0; // the items inserted, the one that opens the level below included

    // Where the next source item stands now. When a menu is copied into itself, the inserted items move the source
    // items from the first position of the copy on.
    int SourcePosition() const
    {
        const int original = sourceStart + done;
        return source == target && original >= targetStart ? original + done : original;
    }
    int TargetPosition() const { return targetStart + done; }
};

// A bitmap item's handle is cut to 16 bits on its way through the record's text member, so the whole handle is set
// again as the item's bitmap.
template <class Char>
bool Insert(HMENU target, int position, MenuItem<Char>& item)
{
    auto& info = item.info;
    if (!(info.fType & kValueTypes))
        return ZO_AW(Char, InsertMenuItem)(target, position, TRUE, &info);

    ZO_AW_TYPE(Char, MENUITEMINFO) value{};
    value.cbSize = info.cbSize;
    value.fMask = MIIM_TYPE;
    if (!ZO_AW(Char, GetMenuItemInfo)(item.menu, item.position, TRUE, &value))
        return false;
    auto plain = info;
    plain.fMask = (info.fMask & ~kTextMembers) | MIIM_TYPE;
    plain.dwTypeData = value.dwTypeData;
    if (!ZO_AW(Char, InsertMenuItem)(target, position, TRUE, &plain))
        return false;
    if (!info.hbmpItem)
        return true;
    ZO_AW_TYPE(Char, MENUITEMINFO) bitmap{};
    bitmap.cbSize = sizeof bitmap;
    bitmap.fMask = MIIM_BITMAP;
    bitmap.hbmpItem = info.hbmpItem;
    return ZO_AW(Char, SetMenuItemInfo)(target, position, TRUE, &bitmap);
}

template <class Char>
bool IsDuplicate(HMENU target, const MenuItem<Char>& item)
{
    if (item.info.fType & MFT_SEPARATOR || GetMenuItemKind(target, item.info.wID, FALSE) == MENUKIND_NONE)
        return false;
    Trace_PrintfA("Source and destination menu contain duplicate item id (%d). Suspending copy operation!\n",
                  item.info.wID);
    Trace_PrintfA("Application supplied menu items must not have menu ids in the range %d - %d!\n",
                  MENU_RESERVED_ID_FIRST, MENU_RESERVED_ID_LAST);
    return true;
}

// Every level that was being copied when an item failed reports the item that it could not transfer: the failed
// one, and above it the items that open the submenus being copied.
template <class Char>
void ReportFailure(const Level<Char>* level)
{
    const DWORD error = GetLastError();
    for (int opened = 0; level; level = level->above.get(), opened = 1) {
        Trace_PrintfA("Menu duplication failure: could not transfer item %d for menu %08X!\n",
                      level->sourceStart + level->done - opened, level->source);
        Trace_Win32Error(error);
        ZO_FAIL("0");
    }
}

// Takes the submenus of a failed copy out from the bottom, one at a time, so that no menu is destroyed with a deep
// chain below it; the caller's menu keeps the items copied before the failure.
template <class Char>
void Unwind(std::unique_ptr<Level<Char>>& level)
{
    while (level->above) {
        std::unique_ptr<Level<Char>> above = std::move(level->above);
        RemoveMenu(above->target, above->TargetPosition() - 1, MF_BYPOSITION);
        DestroyMenu(level->target);
        level = std::move(above);
    }
}

// Frees a chain of levels one at a time when it ends; freeing its top would free each level within the one above it.
template <class Char>
struct Unwinder {
    std::unique_ptr<Level<Char>>& top;

    ~Unwinder()
    {
        while (top)
            top = std::move(top->above);
    }
};

template <class Char>
std::unique_ptr<Level<Char>> MakeLevel(HMENU source, int sourceStart, HMENU target, int targetStart)
{
    std::unique_ptr<Level<Char>> level{
        new Level<Char>{source, sourceStart, GetMenuItemCount(source), target, targetStart, nullptr}};
    return level;
}

// Inserts an item that opens a new, empty popup, which the copy of the item's submenu then fills: a copy is built from
// the top down, as a system may refuse to insert a submenu that is itself nested deeply. Nullptr, after the reports,
// when the item cannot be copied.
template <class Char>
std::unique_ptr<Level<Char>> Open(std::unique_ptr<Level<Char>>& level, MenuItem<Char>& item, MenuSet& inside)
{
    // A menu that holds itself, or the menu being copied into, has no copy of finite depth.
    if (!inside.Raise(item.info.hSubMenu)) {
        SetLastError(ERROR_INVALID_PARAMETER);
        ReportFailure(level.get());
        return nullptr;
    }
    OwnedMenu copy{CreatePopupMenu()};
    auto below = copy ? MakeLevel<Char>(item.info.hSubMenu, 0, copy, 0) : nullptr;
    if (!below) {
        Trace_PrintfA("Menu duplication failure: could not create popup menu!\n");
        ZO_FAIL("0");
        ReportFailure(level.get());
        return nullptr;
    }
    item.info.hSubMenu = copy;
    if (!Insert(level->target, level->TargetPosition(), item)) {
        ReportFailure(level.get());
        return nullptr;
    }
    copy.Release();
    ++level->done;
    below->above = std::move(level);
    return below;
}

// Copies the items of the source from its first position on. False, after the reports, when an item cannot be copied;
// the copies the call made are destroyed then.
template <class Char>
bool TransferItems(HMENU target, int targetPosition, HMENU source, int sourcePosition, bool stopAtDuplicate)
{
    auto level = MakeLevel<Char>(source, sourcePosition, target, targetPosition);
    if (!level)
        return false;
    const Unwinder<Char> unwinder{level};
    // The menus being copied from, and the one being copied into, are marked.
    MenuSet inside;
    inside.Raise(source);
    inside.Raise(target);
    while (true) {
        if (level->done == level->count) {
            if (!level->above)
                return true;
            inside.Lower(level->source);
            level = std::move(level->above);
            continue;
        }

        auto item = std::make_unique<MenuItem<Char>>(level->source, level->SourcePosition(), kEverything);
        if (!item || item->lacksMemory) {
            ReportFailure(level.get());
            Unwind(level);
            return false;
        }
        if (!*item) {
            ++level->done;
            continue;
        }
        if (stopAtDuplicate && !level->above && IsDuplicate(level->target, *item))
            return true;
        if (item->info.hSubMenu) {
            auto below = Open(level, *item, inside);
            if (!below) {
                Unwind(level);
                return false;
            }
            level = std::move(below);
            continue;
        }
        if (!Insert(level->target, level->TargetPosition(), *item)) {
            ReportFailure(level.get());
            Unwind(level);
            return false;
        }
        ++level->done;
    }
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
    ZO_ASSERT(destinationPosition <= GetMenuItemCount(target), "cDest <= GetMenuItemCount(hpopup)");
    ZO_ASSERT(sourcePosition <= GetMenuItemCount(source), "cSrc <= GetMenuItemCount(hmenuSrc)");

    const auto transferItems = IsWindowsNT() ? TransferItems<WCHAR> : TransferItems<char>;
    if (!transferItems(target, destinationPosition, source, sourcePosition, stopAtDuplicate))
        return nullptr;
    created.Release();
    return target;
}

HMENU WINAPI DuplicateMenu(HMENU source) { return DuplicateMenuEx(nullptr, 0, source, 0, FALSE); }
