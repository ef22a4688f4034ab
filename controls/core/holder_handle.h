// A holder's handle is the address of its record with the two halves swapped. The record's `self` points to itself.
#pragma once

#include <incpriv/allocation.h>
#include <incpriv/cast.h>

#include <bit>

constexpr DWORD SwapHalves(DWORD value) { return std::rotl(value, 16); }

// Makes the record in a block from the debug allocator, and gives its handle. Without a block the last error says so.
template <class Record, class Handle>
Handle MakeHolder(void* block)
{
    if (!block) {
        SetLastError(ERROR_NOT_ENOUGH_MEMORY);
        return nullptr;
    }
    return As<Handle>(SwapHalves(As<DWORD>(new (block) Record{})));
}

// NULL for a bad handle, which unless it is NULL itself also sets the last error.
template <class Record>
Record* FindHolder(const void* handle)
{
    const auto record = As<Record*>(SwapHalves(As<DWORD>(handle)));
    if (!record)
        return nullptr;
    if (IsBadReadPtr(record, sizeof *record) || IsBadWritePtr(record, sizeof *record) || record->self != record) {
        SetLastError(ERROR_INVALID_HANDLE);
        return nullptr;
    }
    return record;
}

// Frees the record so that its handle no longer validates.
template <class Record>
void FreeHolder(Record* record)
{
    record->self = nullptr;
    ZO_FREE(record);
}
