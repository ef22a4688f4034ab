// A map's entries stay in its table in the order they were added. A map that is keyed by the window handle, as it is
// without a compare function of the caller's, also keeps an index of the handles beside the table, by which an entry is
// found at once; the checked build also walks the table, as a map with a compare function of its own always does, and
// asserts that both agree.
#include "window_map_index.h"

#include <hoskel/window_map.h>

#include <brenvik/container.h>
#include <incpriv/allocation.h>
#include <incpriv/library.h>
#include <incpriv/locks.h>

#include <memory>

// The map's own lock is never taken: Section::WindowMaps guards all maps.
struct WndMap {
    CriticalSectionLockStorage lock;
    HSIMPCONT m_sc;
    WndMapCompare m_pfnComp;
    HandleIndex index;
    bool indexed; // the index holds every entry of the table
};

namespace {

constexpr UINT kMinimumEntrySize = 12;
constexpr LibInitEntry kDependencies[] = {{SimpleContainer_Initialise, SimpleContainer_Uninitialise}};

// Ends the life of a map object that placement new began in a block of Mem_Alloc.
struct Unmake {
    void operator()(WndMap* map) const
    {
        map->~WndMap();
        Mem_Free(map);
    }
};

int WINAPI CompareWindows(const void* stored, const void* searched, UINT)
{
    ZO_ASSERT(IsWindow(*static_cast<const HWND*>(stored)), "IsWindow(pcItem1->hwnd)");
    ZO_ASSERT(IsWindow(*static_cast<const HWND*>(searched)), "IsWindow(pcItem2->hwnd)");
    return Mem_Compare(stored, searched, sizeof(HWND));
}

HWND HandleOf(const void* entry) { return *static_cast<const HWND*>(entry); }

void* Walk(const WndMap* map, const void* entry)
{
    void* stored = SimpleContainer_FindItem(map->m_sc, nullptr, nullptr, entry, map->m_pfnComp);
    return SimpleContainer_IsEndOrError(map->m_sc, stored) ? nullptr : stored;
}

// A walk compares every stored entry with the default compare, which asserts that both are windows; the index asserts
// the same of the searched entry and the one it finds, unless a walk has already done so.
void* Look(const WndMap* map, const void* entry, bool report)
{
    const int position = map->index.Find(HandleOf(entry));
    if (position < 0) {
        if (report)
            ZO_ASSERT(!SimpleContainer_GetItemCount(map->m_sc) || IsWindow(HandleOf(entry)), "IsWindow(pcItem2->hwnd)");
        return nullptr;
    }
    void* stored = SimpleVector_GetItem(map->m_sc, position);
    if (report)
        CompareWindows(stored, entry, 0);
    return stored;
}

int PositionOf(const WndMap* map, const void* stored)
{
    const auto* first = static_cast<const BYTE*>(SimpleVector_GetItem(map->m_sc, 0));
    return static_cast<int>((static_cast<const BYTE*>(stored) - first) / SimpleContainer_GetItemSize(map->m_sc));
}

// NULL when there is no such entry, or no map.
void* Find(const WndMap* map, const void* entry)
{
    if (!map)
        return nullptr;
    if (!map->indexed)
        return Walk(map, entry);
    if (!kFullChecks)
        return Look(map, entry, true);
    void* stored = Walk(map, entry);
    ZO_ASSERT(stored == Look(map, entry, false), "the index of a window map agrees with its table");
    return stored;
}

void Index(WndMap* map, const void* added)
{
    if (map->indexed && !map->index.Add(HandleOf(added), PositionOf(map, added)))
        map->indexed = false;
}

void Unindex(WndMap* map, HWND window, int position)
{
    if (!map->indexed)
        return;
    map->index.Remove(window, position, [&](int after) {
        for (int next = after + 1, count = SimpleContainer_GetItemCount(map->m_sc); next < count; ++next) {
            if (HandleOf(SimpleVector_GetItem(map->m_sc, next)) == window)
                return next;
        }
        return -1;
    });
}

BOOL ReportAbsent(LPCSTR action)
{
    Trace_PrintfA("Attempt to %s window map entry failed - entry does not exist!\n", action);
    ZO_FAIL("0");
    return FALSE;
}

} // namespace

int WINAPI WndMap_Initialise()
{
    if (LibInitTable_Run(kDependencies) < 0)
        return -1;
    const SyncLockScope lock{Section::WindowMaps};
    return 0;
}

void WINAPI WndMap_Uninitialise()
{
    const SyncLockScope lock{Section::WindowMaps};
    LibInitTable_Undo(kDependencies);
}

WndMap* WINAPI WndMap_Create(UINT entrySize, WndMapCompare compare)
{
    const SyncLockScope lock{Section::WindowMaps};
    if (entrySize < kMinimumEntrySize) {
        Trace_PrintfA("Attempt to create window map with invalid entry size %d!\n", entrySize);
        ZO_FAIL("0");
        return nullptr;
    }

    void* block = Mem_Alloc(sizeof(WndMap));
    if (!block)
        return nullptr;
    std::unique_ptr<WndMap, Unmake> map{new (block) WndMap{}};
    map->m_sc =
        SimpleVector_Create(nullptr, entrySize, nullptr, nullptr, compare ? compare : CompareWindows, nullptr, nullptr);
    if (!map->m_sc)
        return nullptr;
    map->m_pfnComp = compare;
    map->indexed = !compare;
    CriticalSectionLock_Construct(&map->lock);
    return map.release();
}

void WINAPI WndMap_Destroy(WndMap* map)
{
    const SyncLockScope lock{Section::WindowMaps};
    if (!map)
        return;
    SimpleContainer_Destroy(map->m_sc);
    CriticalSectionLock_Destruct(&map->lock);
    Unmake{}(map);
}

BOOL WINAPI WndMap_AddEntry(WndMap* map, const void* entry)
{
    const SyncLockScope lock{Section::WindowMaps};
    ZO_ASSERT(!Find(map, entry), "SimpleContainer_IsEndOrError(m_sc,SimpleContainer_FindItem(m_sc, NULL, NULL,"
                                 "(PVoid)pentry,(PFnVContCompare)m_pfnComp))");
    if (!map)
        return FALSE;
    void* added = SimpleContainer_AppendItems(map->m_sc, entry, 1);
    if (added == SIMPCONT_ERROR)
        return FALSE;
    Index(map, added);
    return TRUE;
}

BOOL WINAPI WndMap_GetEntry(WndMap* map, void* entry)
{
    const SyncLockScope lock{Section::WindowMaps};
    const void* stored = Find(map, entry);
    if (!stored)
        return FALSE;
    Mem_Copy(entry, stored, SimpleContainer_GetItemSize(map->m_sc));
    return TRUE;
}

BOOL WINAPI WndMap_SetEntry(WndMap* map, const void* entry)
{
    const SyncLockScope lock{Section::WindowMaps};
    void* stored = Find(map, entry);
    if (!stored)
        return ReportAbsent("set");
    Mem_Copy(stored, entry, SimpleContainer_GetItemSize(map->m_sc));
    return TRUE;
}

BOOL WINAPI WndMap_RemoveEntry(WndMap* map, const void* entry)
{
    const SyncLockScope lock{Section::WindowMaps};
    const void* stored = Find(map, entry);
    if (!stored)
        return ReportAbsent("delete");
    const HWND window = HandleOf(stored);
    const int position = PositionOf(map, stored);
    SimpleContainer_RemoveItems(map->m_sc, stored, 1);
    Unindex(map, window, position);
    return TRUE;
}
