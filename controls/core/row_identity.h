// Knowing a list's rows and columns again after a call out.
//
// A list control may hand control to the application at any time: a notification, a comparison, a callback text, a
// paint. The application may insert, delete, move or sort rows meanwhile, or reuse a freed row's memory for a new one,
// so code that goes on with a row afterwards never trusts an index or an address alone.
//
// - Every row gets a serial number when it is made (Stamp), which no other row of the control ever has. It lives in
//   the first cell's first reserved word, which the cell library never copies; a row that is released loses it
//   (Forget), so a cell that waits on the free list, or has become part of another row, is never taken for the row it
//   was. Columns get theirs the first time a key is taken of them.
// - Every change of the inner window's rows or columns is made inside a ListChange, and nowhere else is a count
//   raised. A control makes one in the inner window's procedure, for each message that its ChangeOf names (insert,
//   delete, move, sort, reset, set of item data), whoever sends it; and one around any change that it makes to its
//   own column array, or that the inner window makes of its own accord. The count goes up as the change begins and
//   again as it ends, so a key taken while a change is under way is not current after it.
// - Code that holds a row across a call out keeps a RowKey (KeyOf) and asks Find afterwards. Find answers at once when
//   no change has been made since the key was last confirmed; looks once where the row was when rows have changed;
//   and only when the row has moved searches outwards from there, so a row that moved by a few places is found in a
//   few steps. A key that is not found stays not found: the row has gone, and what was to be done with it is not done.
// - Code that holds a position among the rows rather than one row (a binary search, a walk by index) keeps a
//   RowWatch, and starts again, or gives up, when it says that the rows have changed.
// - A cache of what an item holds stays good for as long as RowChanges() answers the same.
//
// Wiring a control in: derive the control from RowSource (the list controls' common base does, and holds the
// RowIdentity), answer RowOfItem and NumberOfItems from the inner window, Stamp each row before the inner window gets
// it and Forget it as it is released, give ChangeOf a table of the inner window's messages that change rows or
// columns, and pass every message of the inner window's procedure on through CallRecorded, which makes the ListChange.
// A change of the control's own column array is made inside a ListChange of the columns.
#pragma once

#include <lumret/cell.h>
#include <lumret/column.h>

#include <span>

// What a message to the inner window changes.
enum class ChildChange : UINT { kNothing = 0, kRows = 1, kColumns = 2, kRowsAndColumns = kRows | kColumns };

constexpr bool Changes(ChildChange change, ChildChange part)
{
    return static_cast<UINT>(change) & static_cast<UINT>(part);
}

// A row of a control's table of the messages that change its inner window.
struct ChildChangeTrait {
    UINT message;
    ChildChange change;
};

// What the table says of the message; nothing when it is not there.
ChildChange LookUpChange(std::span<const ChildChangeTrait> traits, UINT message);

// Where the rows come from: the inner window's items.
class RowSource {
public:
    // The row whose first cell the item's data names; NULL for an index out of range or an item without a row.
    virtual CellItemX* RowOfItem(int item) const = 0;
    virtual int NumberOfItems() const = 0;
    // False once the rows can no longer be read, as when the control is being destroyed.
    virtual bool RowsReadable() const { return true; }

protected:
    ~RowSource() = default;
};

// A row held across a call out: the row, the serial that tells it from any later row at the same address, and its
// item as of the `seen`th change. Empty when there was no row.
struct RowKey {
    explicit operator bool() const { return serial != 0; }

    CellItemX* row = nullptr;
    DWORD serial = 0;
    int item = -1;
    UINT seen = 0;
};

// A column held across a call out, in the same way.
struct ColumnKey {
    explicit operator bool() const { return serial != 0; }

    DWORD serial = 0;
    int column = -1;
    UINT seen = 0;
};

class RowIdentity {
public:
    explicit RowIdentity(const RowSource& source) : source{source} {}
    RowIdentity(const RowIdentity&) = delete;

    // The serial number of a row, or of a column; 0 when it has none.
    static DWORD& SerialOf(CellItemX* row) { return row->cell.reserved[0]; }
    static DWORD& SerialOf(ColumnItemX* column) { return column->col.reserved[0]; }

    // Gives a new row its serial, and answers it.
    DWORD Stamp(CellItemX* row) { return SerialOf(row) = NextSerial(); }
    // A released row is no row any more.
    static void Forget(CellItemX* row) { SerialOf(row) = 0; }

    // The key of the item's row; an empty key when it has none.
    RowKey KeyOf(int item) const;
    // Whether the row is still among the items; its item is then brought up to date, and is -1 when it is not.
    bool Find(RowKey& key) const;
    // The item whose row has the serial, looked for first at `item`; -1 when none has.
    int FindSerial(DWORD serial, int item) const;

    ColumnKey KeyOf(std::span<ColumnItemX> columns, int column);
    bool Find(ColumnKey& key, std::span<ColumnItemX> columns) const;

    // The serial given last; a row whose serial comes after it was made since.
    DWORD LatestSerial() const { return lastSerial; }
    static bool IsLater(DWORD serial, DWORD than) { return static_cast<LONG>(serial - than) > 0; }

    // Each count goes up twice for each change: as it begins and as it ends.
    UINT RowChanges() const { return rowChanges; }
    UINT ColumnChanges() const { return columnChanges; }
    bool RowsReadable() const { return source.RowsReadable(); }

private:
    friend class ListChange;

    DWORD NextSerial();
    bool Holds(int item, const RowKey& key) const;

    const RowSource& source;
    UINT rowChanges = 0;
    UINT columnChanges = 0;
    DWORD lastSerial = 0;
};

// The one place where a change of rows or columns is recorded: it lives for as long as the change is being made.
class [[nodiscard]] ListChange {
public:
    ListChange(RowIdentity& identity, ChildChange change) : identity{identity}, change{change} { Count(); }
    ListChange(const ListChange&) = delete;
    ~ListChange() { Count(); }

private:
    void Count() const
    {
        identity.rowChanges += Changes(change, ChildChange::kRows);
        identity.columnChanges += Changes(change, ChildChange::kColumns);
    }

    RowIdentity& identity;
    const ChildChange change;
};

// Tells whether the rows (or the columns) are where they were when it began: the same ones, at the same indexes.
template <ChildChange kWatched>
class ChangeWatch {
public:
    explicit ChangeWatch(const RowIdentity& identity) : identity{identity}, seen{Count()} {}
    explicit operator bool() const { return identity.RowsReadable() && Count() == seen; }

private:
    UINT Count() const { return kWatched == ChildChange::kRows ? identity.RowChanges() : identity.ColumnChanges(); }

    const RowIdentity& identity;
    UINT seen;
};

using RowWatch = ChangeWatch<ChildChange::kRows>;
using ColumnWatch = ChangeWatch<ChildChange::kColumns>;
