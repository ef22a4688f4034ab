// Tables that give numbers their names.
#pragma once

#include <hoskel/trace.h>

#include <commctrl.h>

#include <algorithm>
#include <functional>
#include <span>

struct NamedNumber {
    UINT number;
    LPCSTR name;
};

// Rows are in ascending order of their numbers.
using NameTable = std::span<const NamedNumber>;

// The row for a constant of the Windows headers.
#define SDK_NAME(constant)                                                                                             \
    NamedNumber { static_cast<UINT>(constant), #constant }

inline constexpr char kUnknownName[] = "Unknown";

constexpr bool IsAscending(NameTable table)
{
    return std::ranges::adjacent_find(table, std::greater_equal{}, &NamedNumber::number) == table.end();
}

inline LPCSTR NameOf(UINT number, NameTable table, LPCSTR fallback)
{
    const auto row = std::ranges::lower_bound(table, number, {}, &NamedNumber::number);
    return row != table.end() && row->number == number ? row->name : fallback;
}
