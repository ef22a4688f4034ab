#define ZO_UNIT "QLSmpVct"
#include "vector.h"

#include <brenvik/buffer.h>

#include <algorithm>

SimpleVector::~SimpleVector() { FreeArray(); }

void SimpleVector::FreeArray()
{
    Buffer_Free(&m_pv, ZO_SOURCE_FILE, __LINE__);
    arrayBytes = 0;
    m_cont.m_cItems = m_cont.m_cCapacity = 0;
}

BYTE* SimpleVector::_GetItem(int index) const { return static_cast<BYTE*>(m_pv) + index * m_cont.m_cbItem; }

int SimpleVector::IndexOf(const void* position) const
{
    const UINT offset = As<UINT_PTR>(position) - As<UINT_PTR>(m_pv);
    const UINT index = offset / m_cont.m_cbItem;
    return offset % m_cont.m_cbItem == 0 && index <= static_cast<UINT>(GetCount()) ? static_cast<int>(index) : -1;
}

void* SimpleVector::End() const { return m_pv ? _GetItem(GetCount()) : SIMPCONT_EMPTY; }

void* SimpleVector::GetItemPtr(int index) const
{
    if (index < 0)
        return End();
    if (!m_pv) {
        ZO_ASSERT(index == 0, "iItem == 0");
        return SIMPCONT_ERROR;
    }
    return ZO_ASSERT(index <= GetCount(), "iItem <= m_cont.m_cItems") ? _GetItem(index) : SIMPCONT_ERROR;
}

void* SimpleVector::NextItem(const void* item) const
{
    if (!m_pv)
        return SIMPCONT_EMPTY;
    if (!item)
        return m_pv;

    if (item < m_pv || item >= End()) {
        Trace_PrintfA("Invalid item address %08X: out of range!\n", item);
        ZO_FAIL("0");
    } else if (IndexOf(item) < 0) {
        Trace_PrintfA("Invalid item address %08X: points within item!\n", item);
        ZO_FAIL("0");
    }
    return As<BYTE*>(item) + m_cont.m_cbItem;
}

int SimpleVector::GetItems()
{
    Trace_PrintfA("SimpleVector_GetItems() not implemented\n");
    ZO_FAIL("_SimpleVector_GetItems_not_implemented");
    return -1;
}

StableSource<void> SimpleVector::SourceOf(const void* items, int count) const
{
    return {items, count * m_cont.m_cbItem, m_pv, arrayBytes};
}

// Raises the capacity to `places`, unless it is that high already.
bool SimpleVector::Reserve(UINT places)
{
    if (places <= static_cast<UINT>(m_cont.m_cCapacity))
        return true;
    const ULONGLONG needed = ULONGLONG{places} * m_cont.m_cbItem;
    if (needed == 0 || needed > INT_MAX)
        return false;

    if (needed > arrayBytes) {
        // The array doubles. A block of more than about half a megabyte has pages of its own, which the heap replaces
        // whenever the block grows, so fewer and larger steps are what keep appends to a long vector as cheap as to a
        // short one.
        const UINT bytes = static_cast<UINT>(std::clamp<ULONGLONG>(2ULL * arrayBytes, needed, INT_MAX));
        void* array = Buffer_Realloc(m_pv, bytes, ZO_SOURCE_FILE, __LINE__);
        if (!array)
            return false;
        m_pv = array;
        arrayBytes = bytes;
    }
    m_cont.m_cCapacity = places;
    return true;
}

void* SimpleVector::InsertAt(int index, const void* items, int count)
{
    if (count == 0)
        return m_pv ? _GetItem(index) : SIMPCONT_EMPTY;
    if (ULONGLONG{m_cont.m_cbItem} * count > INT_MAX)
        return SIMPCONT_ERROR;
    const auto source = SourceOf(items, count);
    if (source.Failed() || !Reserve(static_cast<UINT>(GetCount()) + count))
        return SIMPCONT_ERROR;

    Mem_Move(_GetItem(index + count), _GetItem(index), (GetCount() - index) * m_cont.m_cbItem);
    m_cont.Copy(_GetItem(index), source.Get(), count);
    m_cont.m_cItems += count;
    return _GetItem(index);
}

void* SimpleVector::AppendItems(const void* items, int count)
{
    ZO_ASSERT(items, "pcvItems != NULL");
    ZO_ASSERT(count >= 0, "iItems >= 0");
    return items && count >= 0 ? InsertAt(GetCount(), items, count) : SIMPCONT_ERROR;
}

void* SimpleVector::InsertItems(const void* position, const void* items, int count)
{
    ZO_ASSERT(m_pv || !position, "m_pv != NULL || pcvAt == NULL");
    ZO_ASSERT(items, "pcvItems != NULL");
    ZO_ASSERT(count > 0, "iItems > 0");
    if (!m_pv || !position)
        return AppendItems(items, count);

    const int index = IndexOf(position);
    ZO_ASSERT(index >= 0, "pcvAt == NULL || (pcvAt >= m_pv && pcvAt <= _GetItem(m_cont.m_cItems))");
    return index >= 0 && items && count >= 0 ? InsertAt(index, items, count) : SIMPCONT_ERROR;
}

void* SimpleVector::RemoveItems(const void* position, int count)
{
    if (!m_pv)
        return count == 0 ? SIMPCONT_EMPTY : SIMPCONT_ERROR;
    if (!position) {
        m_cont.Destroy(m_pv, GetCount());
        FreeArray();
        return SIMPCONT_EMPTY;
    }

    const int index = IndexOf(position);
    if (index < 0)
        return SIMPCONT_ERROR;
    const int rest = GetCount() - index;
    count = count < 0 ? rest : std::min(count, rest);
    m_cont.Destroy(_GetItem(index), count);
    Mem_Move(_GetItem(index), _GetItem(index + count), (rest - count) * m_cont.m_cbItem);
    m_cont.m_cItems -= count;
    return _GetItem(index);
}

// Without items the run is destroyed and zeroed.
int SimpleVector::ReplaceItems(const void* position, const void* items, int count)
{
    ZO_ASSERT(m_pv, "m_pv != NULL");
    ZO_ASSERT(position || !items, "pcvAt || pcvItems == NULL");
    ZO_ASSERT(count > 0 || !items, "iItems > 0 || pcvItems == NULL");
    const bool toEnd = !position || count < 0;
    if (!m_pv || (items && toEnd))
        return 0;

    const int index = position ? IndexOf(position) : 0;
    if (index < 0)
        return -1;
    count = std::min(toEnd ? INT_MAX : count, GetCount() - index);
    const auto source = SourceOf(items, count);
    if (source.Failed())
        return -1;

    m_cont.Destroy(_GetItem(index), count);
    if (items)
        m_cont.Copy(_GetItem(index), source.Get(), count);
    else
        Mem_Zero(_GetItem(index), count * m_cont.m_cbItem);
    return count;
}

int SimpleVector::Fill(int count, const void* item)
{
    const auto source = SourceOf(item, 1);
    if (source.Failed() || !Reserve(count))
        return -1;
    while (GetCount() < count)
        AppendItem(source.Get());
    return count;
}

int SimpleVector::Resize(int count, const void* fill, bool exact)
{
    if (count < 0)
        return -1;
    if (fill && (!exact || GetCount() < count))
        return Fill(count, fill);
    if (!exact || (fill && GetCount() == count))
        return Reserve(count) ? m_cont.m_cCapacity : -1;

    if (count == 0)
        RemoveAll();
    else if (count < GetCount())
        RemoveItems(_GetItem(count), -1);
    else if (!Reserve(count))
        return -1;
    return m_cont.m_cCapacity = count;
}

std::optional<SimpleVector::Range> SimpleVector::RangeOf(const void* begin, const void* end) const
{
    begin = begin ? begin : m_pv;
    end = end ? end : End();
    ZO_ASSERT(begin >= m_pv, "begin >= m_pv");
    ZO_ASSERT(end <= End(), "end <= _GetItem(m_cont.m_cItems)");
    ZO_ASSERT(begin <= end, "begin <= end");
    const Range range{IndexOf(begin), IndexOf(end)};
    return range.begin >= 0 && range.begin <= range.end ? std::optional{range} : std::nullopt;
}

// Goes by index, because a callback may change the vector.
template <class Predicate>
int SimpleVector::FirstIndex(Range range, Predicate matches) const
{
    int index = range.begin;
    while (index < std::min(range.end, GetCount()) && !matches(_GetItem(index)))
        ++index;
    return index;
}

int SimpleVector::ProcessItems(const void* begin, const void* end, SimpContProcessFn process, void* parameter)
{
    process = process ? process : m_cont.m_pfnProcess;
    if (!ZO_ASSERT(process, "pfnProcess != NULL"))
        return -1;
    if (!m_pv)
        return 0;
    const auto range = RangeOf(begin, end);
    if (!range)
        return -1;
    return FirstIndex(*range, [&](void* item) { return !process(item, parameter, m_cont.m_cbItem); }) - range->begin;
}

void* SimpleVector::FindItem(const void* begin, const void* end, const void* key, SimpContCompareFn compare)
{
    compare = compare ? compare : m_cont.m_pfnCompare;
    const auto range = ZO_ASSERT(compare, "pfnCompare != NULL") && m_pv ? RangeOf(begin, end) : std::nullopt;
    if (!range)
        return SIMPCONT_ERROR;
    return _GetItem(FirstIndex(*range, [&](void* item) { return compare(item, key, m_cont.m_cbItem) == 0; }));
}

void* SimpleVector::QueryItem(const void* begin, const void* end, SimpContQueryFn query, void* parameter)
{
    query = query ? query : m_cont.m_pfnQuery;
    const auto range = ZO_ASSERT(query, "pfnQuery != NULL") && m_pv ? RangeOf(begin, end) : std::nullopt;
    if (!range)
        return SIMPCONT_ERROR;
    return _GetItem(FirstIndex(*range, [&](void* item) { return query(item, parameter, m_cont.m_cbItem); }));
}

HSIMPCONT WINAPI SimpleVector_Create(HATOR allocator, UINT itemSize, SimpContCopyFn copy, SimpContDestroyFn destroy,
                                     SimpContCompareFn compare, SimpContProcessFn process, SimpContQueryFn query)
{
    return CreateContainer<SimpleVector>(allocator, itemSize, copy, destroy, compare, process, query);
}

HSIMPCONT WINAPI SimpleVector_CreateEx(HATOR allocator, UINT itemSize, int, SimpContCopyFn copy,
                                       SimpContDestroyFn destroy, SimpContCompareFn compare, SimpContProcessFn process,
                                       SimpContQueryFn query)
{
    return SimpleVector_Create(allocator, itemSize, copy, destroy, compare, process, query);
}
