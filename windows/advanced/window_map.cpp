#include <hoskel/window_map.h>

#include <brenvik/container.h>
#include <incpriv/allocation.h>
#include <incpriv/library.h>
#include <incpriv/locks.h>

// The map's own lock is never taken: Section::WindowMaps guards all maps.
struct WndMap {
    CriticalSectionLockStorage lock;
    HSIMPCONT m_sc;
    WndMapCompare m_pfnComp;
};

namespace {

constexpr UINT kMinimumEntrySize = 12;
constexpr LibInitEntry kDependencies[] = {{SimpleContainer_Initialise, SimpleContainer_Uninitialise}};

int WINAPI CompareWindows(const void* stored, const void* searched, UINT)
{
    ZO_ASSERT(IsWindow(*static_cast<const HWND*>(stored)), "IsWindow(pcItem1->hwnd)");
    ZO_ASSERT(IsWindow(*static_cast<const HWND*>(searched)), "IsWindow(pcItem2->hwnd)");
    return Mem_Compare(stored, searched, sizeof(HWND));
}

// NULL when there is no such entry, or no map.
void* Find(const WndMap* map, const void* entry)
{
    if (!map)
        return nullptr;
    void* stored = SimpleContainer_FindItem(map->m_sc, nullptr, nullptr, entry, map->m_pfnComp);
    return SimpleContainer_IsEndOrError(map->m_sc, stored) ? nullptr : stored;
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

    PlainBlock<WndMap> map{static_cast<WndMap*>(Mem_Alloc(sizeof(WndMap)))};
    if (!map)
        return nullptr;
    map->m_sc =
        SimpleVector_Create(nullptr, entrySize, nullptr, nullptr, compare ? compare : CompareWindows, nullptr, nullptr);
    if (!map->m_sc)
        return nullptr;
    map->m_pfnComp = compare;
    CriticalSectionLock_Construct(&map->lock);
    return map.Release();
}

void WINAPI WndMap_Destroy(WndMap* map)
{
    const SyncLockScope lock{Section::WindowMaps};
    if (!map)
        return;
    SimpleContainer_Destroy(map->m_sc);
    CriticalSectionLock_Destruct(&map->lock);
    Mem_Free(map);
}

BOOL WINAPI WndMap_AddEntry(WndMap* map, const void* entry)
{
    const SyncLockScope lock{Section::WindowMaps};
    ZO_ASSERT(!Find(map, entry), "SimpleContainer_IsEndOrError(m_sc,SimpleContainer_FindItem(m_sc, NULL, NULL,"
                                 "(PVoid)pentry,(PFnVContCompare)m_pfnComp))");
    return map && SimpleContainer_AppendItems(map->m_sc, entry, 1) != SIMPCONT_ERROR;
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
    SimpleContainer_RemoveItems(map->m_sc, stored, 1);
    return TRUE;
}
