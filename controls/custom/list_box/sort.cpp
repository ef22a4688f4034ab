// Sorting goes in passes of falling stride, each of which puts the rows 0, h, 2h, ... into stable order. That decides
// the final order of equal rows, which applications can see. A pass is a merge sort of keys of the rows, and the
// child learns the order only when the passes are over: whenever the application gets control, the child has every
// row exactly once.
//
// A parent may insert and delete rows while a comparison asks it something, or while the sort pumps messages, and
// the sort never begins again: it sorts the rows it began with, one that has gone since is put first by any
// comparison and left out, and the rows that came meanwhile are placed in order at the end. So the sort ends however
// long the changes go on. The rows it began with stay readable until it ends, because the list box keeps released cells
// on its free list while it sorts. One that takes the sort column away, or the list box, ends the sort, which then
// fails.
#include "list_box.h"

namespace {

using RowReference = ListBoxCtrl::RowReference;

enum class Outcome { kSorted, kQuit, kAbandoned };

// Rows that the sort has in its order; cleared from each as the order is written back.
constexpr UINT FLAG_IN_ORDER = 32;

class Sorter {
public:
    Sorter(ListBoxCtrl& box, int column, CellCompareProcA function, int count)
        : box{box}, column{column}, function{function}, count{count}, storage{count > 1
                                                                                  ? ZO_ALLOC_ARRAY(RowKey, 3u * count)
                                                                                  : nullptr}
    {}

    bool HasMemory() const { return count < 2 || storage; }

    // A sort that stops at WM_QUIT leaves the passes that it has finished.
    Outcome Run()
    {
        if (!MayGoOn())
            return Outcome::kAbandoned;
        if (count < 2)
            return Outcome::kSorted;
        // The parent may have changed the rows while the sort got ready.
        RowKey* const order = storage;
        int taken = 0;
        for (; taken < count && (order[taken] = box.KeyOf(taken)); ++taken)
            order[taken].row->_uStateFlags |= FLAG_IN_ORDER;
        count = taken;
        if (count < 2) {
            Unmark();
            return Outcome::kSorted;
        }

        int stride = 1;
        while (stride <= count / 9)
            stride = 3 * stride + 1;
        for (; stride > 0 && MayGoOn(); stride /= 3)
            Pass(stride);

        if (!box.Alive() || !box.IsColumn(column)) {
            Unmark();
            return Outcome::kAbandoned;
        }
        WriteBack();
        return quitting ? Outcome::kQuit : Outcome::kSorted;
    }

private:
    bool MayGoOn() const { return !quitting && box.Alive() && box.IsColumn(column); }

    static bool Gone(const RowKey& key) { return RowIdentity::SerialOf(key.row) != key.serial; }

    void Pass(int stride)
    {
        const int length = (count - 1) / stride + 1;
        RowKey* const order = storage;
        RowKey* const rows = order + count;
        for (int i = 0; i < length; ++i)
            rows[i] = order[i * stride];
        if (!MergeSort(rows, length))
            return;
        for (int i = 0; i < length; ++i)
            order[i * stride] = rows[i];
        Pump(true);
    }

    // False when the sort must stop. There is one merge, and so one chance to pump, for each row but the first.
    bool MergeSort(RowKey* rows, int length)
    {
        if (length < 2)
            return true;
        const int half = length / 2;
        return MergeSort(rows, half) && MergeSort(rows + half, length - half) &&
               Merge(rows, rows + half, rows + length) && Pump();
    }

    bool Merge(RowKey* out, RowKey* right, RowKey* end)
    {
        RowKey* left = storage.Get() + 2 * count;
        RowKey* const leftEnd = std::copy(out, right, left);
        while (left != leftEnd && right != end) {
            *out++ = Compare(*left, *right) > 0 ? *right++ : *left++;
            if (!MayGoOn())
                return false;
        }
        std::copy(left, leftEnd, out);
        return true;
    }

    // The parent hears of each row by its present index, and its answers hold though it moves rows meanwhile. A row
    // that has gone, before the comparison or in it, comes first, so that a merge takes it out of the way of the rest.
    int Compare(RowKey& first, RowKey& second) const
    {
        if (!Present(first) || !Present(second))
            return Present(first) ? 1 : -1;
        const int order = function ? box.CompareRowsBy(function, column, first.row, second.row)
                                   : box.CompareRows(column, {first.row, first.item}, {second.row, second.item}, false);
        if (!Present(first) || !Present(second))
            return Present(first) ? 1 : -1;
        return order;
    }

    bool Present(RowKey& key) const { return !Gone(key) && box.Find(key); }

    // Puts the row where it belongs among the placed ones, which are in order but for those that have gone: each met
    // is taken out. False when the row itself has gone.
    bool Place(RowKey& arrival, RowKey* placed, int& length)
    {
        int low = 0;
        int high = length;
        while (low < high && MayGoOn()) {
            const int middle = (low + high) / 2;
            const int order = Compare(placed[middle], arrival);
            if (!Present(arrival))
                return false;
            if (!Present(placed[middle])) {
                std::move(placed + middle + 1, placed + length, placed + middle);
                --length;
                --high;
            } else if (order > 0) {
                high = middle;
            } else {
                low = middle + 1;
            }
        }
        if (!MayGoOn() || (arrival.row->_uStateFlags & FLAG_IN_ORDER))
            return false;
        std::move_backward(placed + low, placed + length, placed + length + 1);
        placed[low] = arrival;
        arrival.row->_uStateFlags |= FLAG_IN_ORDER;
        ++length;
        return true;
    }

    // The rows that came while the sort ran, each put where it belongs among the sorted ones, as many as there is room
    // for.
    void PlaceArrivals(RowKey* placed, int& length, int room)
    {
        for (int item = 0; item < box.ItemCount() && length < room && MayGoOn(); ++item) {
            RowKey arrival = box.KeyOf(item);
            if (arrival && !(arrival.row->_uStateFlags & FLAG_IN_ORDER))
                Place(arrival, placed, length);
        }
    }

    // The rows still in the list that the sort has not placed.
    int Unplaced() const
    {
        int unplaced = 0;
        for (int item = 0, total = box.ItemCount(); item < total; ++item) {
            const CellItemX* row = box.RowAt(item);
            unplaced += row && !(row->_uStateFlags & FLAG_IN_ORDER);
        }
        return unplaced;
    }

    // The parent may add rows while it is asked where the last ones go: they are placed in turn, a few rounds at most,
    // after which any that still come go to the end. From the last look at the rows on nothing calls out, so the
    // child gets every row that it has, exactly once.
    void WriteBack()
    {
        DebugBlock<RowKey> placed;
        RowKey* order = storage;
        int length = 0;
        for (int i = 0; i < count; ++i) {
            if (!Gone(order[i]))
                order[length++] = order[i];
        }
        for (int round = 0; round < kArrivalRounds && box.Alive(); ++round) {
            const int unplaced = Unplaced();
            if (unplaced == 0)
                break;
            DebugBlock<RowKey> more{ZO_ALLOC_ARRAY(RowKey, length + unplaced + 1u)};
            if (!more)
                break;
            int kept = 0;
            for (int i = 0; i < length; ++i) {
                if (!Gone(order[i]))
                    more[kept++] = order[i];
            }
            length = kept;
            PlaceArrivals(more, length, kept + unplaced);
            placed = std::move(more);
            order = placed;
        }
        const int total = box.ItemCount();
        const DebugBlock<CellItemX*> rows{ZO_ALLOC_ARRAY(CellItemX*, total + 1u)};
        if (!rows || !box.Alive()) {
            box.OutOfMemory();
            Unmark();
            return;
        }
        int written = 0;
        for (int i = 0; i < length; ++i) {
            if (!Gone(order[i]) && written < total)
                rows[written++] = order[i].row;
        }
        for (int item = 0; item < total; ++item) {
            CellItemX* row = box.RowAt(item);
            if (row && !(row->_uStateFlags & FLAG_IN_ORDER) && written < total)
                rows[written++] = row;
        }
        Unmark();
        if (!ZO_ASSERT(written == total, "written == total"))
            return;
        for (int item = 0; item < total; ++item) {
            if (box.RowAt(item) != rows[item])
                box.SendToChild(LB_SETITEMDATA, item, As<LPARAM>(rows[item]));
        }
        box.InvalidateChild();
    }

    void Unmark() const
    {
        for (int item = 0, total = box.ItemCount(); item < total; ++item) {
            if (CellItemX* row = box.RowAt(item))
                row->_uStateFlags &= ~FLAG_IN_ORDER;
        }
    }

    // Every pass pumps, and within a pass the messages are looked at once in a while: looking costs as much as a
    // few hundred comparisons.
    bool Pump(bool endOfPass = false)
    {
        if (count > kQuickSortRows && (endOfPass || GetTickCount() - lastPump >= kPumpInterval)) {
            const HWND windows[] = {box.hwnd, box.hwndChild};
            quitting = !PumpOrQuit(windows, std::size(windows));
            lastPump = GetTickCount();
        }
        return MayGoOn();
    }

    static constexpr DWORD kPumpInterval = 10; // milliseconds
    static constexpr int kArrivalRounds = 16;

    ListBoxCtrl& box;
    const int column;
    const CellCompareProcA function;
    int count;
    const DebugBlock<RowKey> storage; // the rows in their order so far, those of a pass, and room to merge them
    bool quitting = false;
    DWORD lastPump = GetTickCount();
};

// Keeps the user out of the list box, and afterwards leaves both windows as the application had them.
class [[nodiscard]] BusyScope {
public:
    BusyScope(ListBoxCtrl& box, bool waitCursor)
        : box{box}, busy{box.bBusy, true}, cursor{waitCursor}, childWasEnabled{IsWindowEnabled(box.hwndChild)},
          wasEnabled{!EnableWindow(box.hwnd, FALSE)}
    {}
    ~BusyScope()
    {
        EnableWindow(box.hwnd, wasEnabled);
        EnableWindow(box.hwndChild, childWasEnabled);
    }

private:
    const ListBoxCtrl& box;
    const FlagScope busy;
    const WaitCursor cursor;
    const BOOL childWasEnabled;
    const BOOL wasEnabled;
};

void MarkSortColumn(ListBoxCtrl& box, int sorted, int direction)
{
    for (int column = 0; box.IsColumn(column); ++column) {
        int& mark = box.pColumns[column].nSortDir;
        mark = column != sorted ? 0 : direction ? direction : mark == 1 ? -1 : 1;
    }
}

// The number of rows, or -1 when memory is short or the sort was abandoned.
int SortRows(ListBoxCtrl& box, int column, int direction, CellCompareProcA function)
{
    const FlagScope sorting{box.bSorting, true};
    const int count = box.ItemCount();
    Sorter sorter{box, column, function, count};
    if (!sorter.HasMemory())
        return box.OutOfMemory();

    ItemList selection;
    Outcome outcome;
    {
        const BusyScope busy{box, count > kQuickSortRows};
        selection = box.SaveSelection();
        if (count <= kQuickSortRows)
            box.SendToChild(WM_SETREDRAW, FALSE);
        MarkSortColumn(box, column, direction);
        outcome = sorter.Run();
    }
    if (box.Alive())
        box.RestoreSelection(std::move(selection), true);
    return outcome == Outcome::kAbandoned ? -1 : box.ItemCount();
}

} // namespace

int ListBoxCtrl::Sort(int column, int direction, CellCompareProcA function, bool forced)
{
    if (column < 0)
        column = ActiveColumn();
    if (bSorting || bMoving || !IsColumn(column) || (!forced && HasColumnState(pColumns[column], QCCCS_NOSORT)))
        return -1;

    const bool hadFocus = GetFocus() == hwndChild;
    if (AskParent(QLBN_INITSORT))
        return -1;
    if (hwndEditCell)
        DiscardEdit();
    if (!Alive() || !IsColumn(column))
        return -1;

    const int count = SortRows(*this, column, direction, function);
    if (!Alive())
        return -1;
    if (!HasStyle(hwndChild, LBS_NOREDRAW))
        SendToChild(WM_SETREDRAW, TRUE);
    Repaint();
    if (hadFocus && Alive())
        SetFocus(hwndChild);
    // A sort that failed is not reported as one that ended. The parent may change the rows while they are repainted or
    // it is told, so the answer counts them as the sort leaves them.
    if (count < 0)
        return -1;
    AskParent(QLBN_ENDSORT);
    return Alive() ? ItemCount() : count;
}
