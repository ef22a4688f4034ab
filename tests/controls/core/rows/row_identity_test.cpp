/*
 * Checks that keys, watches and serials keep track of a list's rows and columns while these are
 * added, moved and removed. Rows plays the list: storage owns the rows, order holds their
 * sequence, and identity looks at them through the RowSource methods. Changes to the order are
 * made while a ListChange is alive, and a later Find brings the key's position up to date. The
 * count of reads lets the tests limit what a search may cost.
 */
#include <controls/core/row_identity.h>
#include <tests/support/debug_output.h>

#include <algorithm>
#include <array>
#include <memory>
#include <vector>

namespace {

// Rows in memory of the test's own, with a count of how often an item is read.
class Rows : public RowSource {
public:
    CellItemX* RowOfItem(int item) const override
    {
        // Counted ahead of the range check, so a request for an item outside the list is a read
        // too.
        ++reads;
        return item >= 0 && item < NumberOfItems() ? order[item] : nullptr;
    }
    int NumberOfItems() const override { return static_cast<int>(order.size()); }
    bool RowsReadable() const override { return readable; }

    // Puts a new row in front of the given item, or at the end for a negative one. It is stamped
    // first, so it does not enter the list without an identity.
    CellItemX* Add(int item = -1)
    {
        storage.push_back(std::make_unique<CellItemX>());
        CellItemX* row = storage.back().get();
        identity.Stamp(row);
        const ListChange change{identity, ChildChange::kRows};
        order.insert(item < 0 ? order.end() : order.begin() + item, row);
        return row;
    }
    // The target index counts the list without the moved row: Move(0, 3) on {a, b, c, d} leaves
    // {b, c, d} and inserts at 3, giving {b, c, d, a}.
    void Move(int from, int to)
    {
        const ListChange change{identity, ChildChange::kRows};
        CellItemX* row = order[from];
        order.erase(order.begin() + from);
        order.insert(order.begin() + to, row);
    }
    // Takes the row out of the order and forgets its identity, while storage goes on owning the
    // memory. The returned pointer therefore stays valid and can be stamped and inserted again.
    CellItemX* Remove(int item)
    {
        const ListChange change{identity, ChildChange::kRows};
        CellItemX* row = order[item];
        RowIdentity::Forget(row);
        order.erase(order.begin() + item);
        return row;
    }

    RowIdentity identity{*this};
    std::vector<std::unique_ptr<CellItemX>> storage;
    std::vector<CellItemX*> order;
    mutable int reads = 0;
    bool readable = true;
};

} // namespace

TEST_CASE("a key finds its row wherever the rows have moved it, and not once it has gone")
{
    Rows rows;
    for (int i = 0; i < 4; ++i)
        rows.Add();
    RowKey key = rows.identity.KeyOf(2);
    REQUIRE(key);

    // Nothing changed: found without reading a single item.
    rows.reads = 0;
    CHECK(rows.identity.Find(key));
    CHECK(key.item == 2);
    CHECK(rows.reads == 0);

    // The moves add up, with the key's row starting at 2. Moving 3 to 0 pushes it to 3, the next
    // move takes the row itself to 0, 0 to 3 carries it back to the end, and 1 to 0 takes place
    // wholly above it.
    const struct {
        int from, to, expected;
    } moves[] = {{3, 0, 3}, {3, 0, 0}, {0, 3, 3}, {1, 0, 3}};
    for (const auto& [from, to, expected] : moves) {
        CAPTURE(from);
        CAPTURE(to);
        rows.Move(from, to);
        CHECK(rows.identity.Find(key));
        CHECK(key.item == expected);
    }

    rows.Add(0);
    CHECK(rows.identity.Find(key));
    CHECK(key.item == 4);

    // The memory of a deleted row made into another at the same place is another row.
    CellItemX* gone = rows.Remove(4);
    // The pointer and the index 4 are both the same as before, so the new stamp is all that tells
    // this row from the old one.
    rows.identity.Stamp(gone);
    {
        const ListChange change{rows.identity, ChildChange::kRows};
        rows.order.insert(rows.order.begin() + 4, gone);
    }
    CHECK_FALSE(rows.identity.Find(key));
    CHECK(key.item == -1);
    // The failed search has set the key's item to -1, and asking again does not revive it.
    CHECK_FALSE(rows.identity.Find(key));

    rows.readable = false;
    RowKey other = rows.identity.KeyOf(0);
    CHECK_FALSE(other);
}

TEST_CASE("a key taken while a change is under way is looked for again once it has ended")
{
    Rows rows;
    for (int i = 0; i < 3; ++i)
        rows.Add();
    RowKey key;
    {
        const ListChange change{rows.identity, ChildChange::kRows};
        // The key is taken at index 2, and then the first row leaves within the same change. If
        // the key counted as up to date once the change ended, Find would keep 2 instead of
        // searching and arriving at 1.
        key = rows.identity.KeyOf(2);
        const RowWatch watch{rows.identity};
        rows.order.erase(rows.order.begin());
        CHECK(watch);
    }
    CHECK(rows.identity.Find(key));
    CHECK(key.item == 1);
}

TEST_CASE("a row that moved a few places is found in a few reads, however long the list")
{
    Rows rows;
    for (int i = 0; i < 10'000; ++i)
        rows.Add();
    // The reads are upper limits that suit a search outwards from the old place, with one read
    // there and two for each step away: a shift of one place allows 3, a shift of three allows 1 +
    // 2 * 3 = 7.
    const struct {
        int held, from, to, expected, reads;
    } cases[] = {
        {5000, 0, 9999, 4999, 3},    // one row above it went to the end
        {5000, 5000, 5003, 5003, 7}, // the row itself moved down
        {9999, 0, 20, 9999, 1},      // still where it was
        {9999, 9999, 0, 0, 10000},   // the whole list lies between
    };
    for (const auto& [held, from, to, expected, reads] : cases) {
        CAPTURE(held);
        RowKey key = rows.identity.KeyOf(held);
        rows.Move(from, to);
        rows.reads = 0;
        CHECK(rows.identity.Find(key));
        CHECK(key.item == expected);
        CHECK(rows.reads <= reads);
        // Undoes the move, so that each case starts from the same order.
        rows.Move(to, from);
    }
}

TEST_CASE("a watch ends with the first change of rows or columns that it watches")
{
    Rows rows;
    rows.Add();
    const RowWatch rowWatch{rows.identity};
    const ColumnWatch columnWatch{rows.identity};
    {
        const ListChange change{rows.identity, ChildChange::kColumns};
    }
    CHECK(rowWatch);
    CHECK_FALSE(columnWatch);
    rows.Add();
    CHECK_FALSE(rowWatch);

    const RowWatch unreadable{rows.identity};
    rows.readable = false;
    // No ListChange has happened since this watch began: rows that cannot be read are enough to
    // end it.
    CHECK_FALSE(unreadable);
}

TEST_CASE("an item is found by its row's serial, and a column by its own")
{
    Rows rows;
    for (int i = 0; i < 5; ++i)
        rows.Add();
    const DWORD serial = RowIdentity::SerialOf(rows.order[3]);
    CHECK(rows.identity.FindSerial(serial, 3) == 3);
    // The second argument is a hint at the item's place. A wrong hint of 0 still leads to item 3.
    CHECK(rows.identity.FindSerial(serial, 0) == 3);
    rows.Remove(3);
    CHECK(rows.identity.FindSerial(serial, 3) == -1);
    CHECK(rows.identity.FindSerial(0, 0) == -1);

    std::array<ColumnItemX, 3> columns{};
    ColumnKey key = rows.identity.KeyOf(columns, 1);
    ColumnKey last = rows.identity.KeyOf(columns, 2);
    // Nothing has been set in either column, yet their keys must carry different serials.
    CHECK(key.serial != last.serial);
    CHECK_FALSE(rows.identity.KeyOf(columns, 3));
    {
        const ListChange change{rows.identity, ChildChange::kColumns};
        std::rotate(columns.begin(), columns.begin() + 1, columns.end());
    }
    CHECK(rows.identity.Find(key, columns));
    CHECK(key.column == 0);
    {
        const ListChange change{rows.identity, ChildChange::kColumns};
        // The rotation took column 1 to 0 and column 2 to 1, so this blanks the column that the
        // last key stands for. The other key's column at 0 is untouched and must still be found.
        columns[1] = {};
    }
    CHECK_FALSE(rows.identity.Find(last, columns));
    CHECK(rows.identity.Find(key, columns));
}
