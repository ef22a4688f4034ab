#include "row_identity.h"

#include <algorithm>

ChildChange LookUpChange(std::span<const ChildChangeTrait> traits, UINT message)
{
    const auto found = std::ranges::find(traits, message, &ChildChangeTrait::message);
    return found == traits.end() ? ChildChange::kNothing : found->change;
}

// Serials are never 0, and a control would have to make four thousand million rows before one came round again.
DWORD RowIdentity::NextSerial()
{
    if (++lastSerial == 0)
        ++lastSerial;
    return lastSerial;
}

RowKey RowIdentity::KeyOf(int item) const
{
    CellItemX* row = item >= 0 && source.RowsReadable() ? source.RowOfItem(item) : nullptr;
    return row && SerialOf(row) ? RowKey{row, SerialOf(row), item, rowChanges} : RowKey{};
}

// Only the address is compared before the serial is read: an address that is among the items is a live row.
bool RowIdentity::Holds(int item, const RowKey& key) const
{
    CellItemX* row = source.RowOfItem(item);
    return row == key.row && SerialOf(row) == key.serial;
}

bool RowIdentity::Find(RowKey& key) const
{
    if (!key || key.item < 0 || !source.RowsReadable())
        return false;
    if (key.seen == rowChanges)
        return true;
    if (!Holds(key.item, key)) {
        // Outwards from where the row was, nearer places first.
        const int count = source.NumberOfItems();
        const int was = key.item;
        key.item = -1;
        // Where the rows have shrunk below it, the search starts at the end.
        for (int distance = std::max(1, was - count + 1);
             key.item < 0 && (was - distance >= 0 || was + distance < count); ++distance) {
            if (was - distance >= 0 && was - distance < count && Holds(was - distance, key))
                key.item = was - distance;
            else if (was + distance < count && Holds(was + distance, key))
                key.item = was + distance;
        }
        if (key.item < 0)
            return false;
    }
    key.seen = rowChanges;
    return true;
}

int RowIdentity::FindSerial(DWORD serial, int item) const
{
    if (!serial || !source.RowsReadable())
        return -1;
    if (CellItemX* row = source.RowOfItem(item); row && SerialOf(row) == serial)
        return item;
    for (int other = 0, count = source.NumberOfItems(); other < count; ++other) {
        if (CellItemX* row = source.RowOfItem(other); row && SerialOf(row) == serial)
            return other;
    }
    return -1;
}

ColumnKey RowIdentity::KeyOf(std::span<ColumnItemX> columns, int column)
{
    if (column < 0 || static_cast<size_t>(column) >= columns.size())
        return {};
    DWORD& serial = SerialOf(&columns[column]);
    if (!serial)
        serial = NextSerial();
    return {serial, column, columnChanges};
}

bool RowIdentity::Find(ColumnKey& key, std::span<ColumnItemX> columns) const
{
    if (!key || key.column < 0)
        return false;
    if (key.seen != columnChanges) {
        const auto holds = [&](ColumnItemX& column) { return SerialOf(&column) == key.serial; };
        const bool there = static_cast<size_t>(key.column) < columns.size() && holds(columns[key.column]);
        const auto found = there ? columns.begin() + key.column : std::ranges::find_if(columns, holds);
        key.column = found == columns.end() ? -1 : static_cast<int>(found - columns.begin());
        key.seen = columnChanges;
    }
    return key.column >= 0;
}
