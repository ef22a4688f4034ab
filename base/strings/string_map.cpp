#define ZO_UNIT "QLStrPrv"
#include "string_map.h"
#include "string_header.h"

#include <base/sync/in_place.h>
#include <incpriv/library.h>

#include <algorithm>
#include <functional>

namespace {

constexpr LibInitEntry kDependencies[] = {
    {Sync_Initialise, Sync_Uninitialise},
    {Memory_Initialise, Memory_Uninitialise},
};

InPlace<StringMap> s_ystringmap;
StringMap* s_pstringmap;
LONG s_cRefs;

bool IsAmong(std::span<const HQSTRING> slots, const HQSTRING* slot)
{
    return As<UINT_PTR>(slot) - As<UINT_PTR>(slots.data()) < slots.size_bytes();
}

bool Contains(std::span<const HQSTRING> slots, HQSTRING handle)
{
    return std::ranges::find(slots, handle) != slots.end();
}

void ReportFirstLeak(std::span<const HQSTRING> slots)
{
    const auto leak = std::ranges::find_if(slots, [](HQSTRING handle) { return handle != nullptr; });
    if (leak == slots.end())
        return;
    Trace_PrintfA("QSTRING leak. Un-closed string (%08x), references: %d", *leak,
                  __String_From_HANDLE_Null(*leak)->refs);
    ZO_FAIL("0");
}

} // namespace

StringMap::~StringMap()
{
    ReportFirstLeak(slots);
    ReportFirstLeak(Overflow());
    ZO_FREE(m_hmHeap);
    ZO_FREE(released);
}

HQSTRING* StringMap::Add(HQSTRING handle)
{
    ZO_ASSERT(handle, "NULL != hmstr");
    if constexpr (kFullChecks)
        ZO_ASSERT(!Holds(handle, nullptr), "!IsStringInMap(hmstr, NULL)");

    HQSTRING* slot = m_iFree < kInlineSlots ? TakeInlineSlot() : TakeOverflowSlot();
    if (slot)
        *slot = handle;
    return slot;
}

HQSTRING* StringMap::TakeInlineSlot()
{
    HQSTRING* slot = &slots[m_iFree];
    m_iFree = std::find(slot + 1, std::end(slots), nullptr) - slots;
    return slot;
}

HQSTRING* StringMap::TakeOverflowSlot()
{
    if constexpr (kFullChecks) {
        ZO_ASSERT(m_cHeap <= Mem_GetSizeDbg(ZO_SOURCE_FILE, __LINE__, m_hmHeap) / sizeof(HQSTRING),
                  "m_hmHeap == 0 || (m_cHeap <= Size(m_hmHeap)/STRINGMAP_ITEMSIZE)");
    }
    if (releasedCount) {
        std::ranges::pop_heap(released, released + releasedCount, std::greater{});
        return &m_hmHeap[released[--releasedCount]];
    }
    if (untouched == m_cHeap && !Grow()) {
        Trace_PrintfA("Could not expand the string map\n");
        return nullptr;
    }
    return &m_hmHeap[untouched++];
}

void StringMap::ReleaseOverflowSlot(UINT index)
{
    released[releasedCount++] = index;
    std::ranges::push_heap(released, released + releasedCount, std::greater{});
}

// Only a full array grows, so every old slot is taken, and its string is told where the slot now lies.
bool StringMap::Grow()
{
    const UINT count = m_cHeap * 3 / 2 + kInlineSlots;
    auto* heap = static_cast<UINT*>(ZO_REALLOC(released, ArrayBytes<UINT>(count)));
    if (!heap)
        return false;
    released = heap;
    auto* grown = static_cast<HQSTRING*>(ZO_REALLOC(m_hmHeap, ArrayBytes<HQSTRING>(count)));
    if (!grown)
        return false;

    m_hmHeap = grown;
    for (HQSTRING& slot : Overflow()) {
        __String_From_HANDLE_Null(slot)->hmEntry = &slot;
        if constexpr (kFullChecks)
            ZO_ASSERT(_String_From_HANDLE(slot, _None), "NULL != hmstrx");
    }
    std::fill(grown + m_cHeap, grown + count, nullptr);
    m_cHeap = count;
    return true;
}

void StringMap::Remove(HQSTRING handle, HQSTRING* slot)
{
    if (!ZO_ASSERT(slot && Holds(handle, slot), "IsStringInMap(hmstr, NULL)"))
        return;
    *slot = nullptr;
    if (IsAmong(slots, slot))
        m_iFree = std::min<UINT>(m_iFree, slot - slots);
    else
        ReleaseOverflowSlot(slot - m_hmHeap);
}

bool StringMap::Holds(HQSTRING handle, const HQSTRING* slot) const
{
    ZO_ASSERT(handle, "hmstr");
    if (!slot)
        return Contains(slots, handle) || Contains(Overflow(), handle);
    return (IsAmong(slots, slot) || IsAmong(Overflow(), slot)) && *slot == handle;
}

StringMap* StringMap_Access(int change)
{
    ZO_ASSERT(s_cRefs >= 0, "(iInit < 0 && s_cRefs>0) || s_cRefs >= 0");
    if (change > 0 && ++s_cRefs == 1) {
        ZO_ASSERT(!s_pstringmap, "!s_pstringmap");
        s_pstringmap = s_ystringmap.Construct();
    } else if (change < 0 && --s_cRefs == 0) {
        ZO_ASSERT(static_cast<void*>(s_pstringmap) == &s_ystringmap, "(PVoid)s_pstringmap == s_ystringmap");
        std::destroy_at(std::exchange(s_pstringmap, nullptr));
    }
    ZO_ASSERT(s_cRefs >= 0, "s_cRefs >= 0");
    return s_pstringmap;
}

int WINAPI QSTRING_Initialise()
{
    if (LibInitTable_Run(kDependencies) < 0)
        return -1;
    const SyncLockScope lock{Section::Strings};
    StringMap_Access(1);
    return 0;
}

void WINAPI QSTRING_Uninitialise()
{
    {
        const SyncLockScope lock{Section::Strings};
        StringMap_Access(-1);
    }
    LibInitTable_Undo(kDependencies);
}
