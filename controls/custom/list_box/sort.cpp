// Sorting goes in passes of falling stride, each of which puts the rows 0, h, 2h, ... into stable order. That decides
// the final order of equal rows, which applications can see. A pass is a merge sort of pointers to the rows, and the
// child learns the order only when the passes are over: whenever the application gets control, the child has every
// row exactly once, and each row keeps its index there for as long as the comparisons need it.
//
// A parent that inserts, deletes or moves rows while a comparison asks it something has its way, and the sort begins
// again over the rows as they are then. One that takes the sort column away, or the list box, ends the sort, which
// then fails.
#include "list_box.h"

namespace {

using RowReference = ListBoxCtrl::RowReference;

enum class Outcome { kSorted, kQuit, kRowsChanged, kAbandoned };

class Sorter {
public:
    Sorter(ListBoxCtrl& box, int column, CellCompareProcA function, int count)
        : box{box}, column{column}, function{function}, count{count}, watch{box},
          storage{count > 1 ? ZO_ALLOC_ARRAY(RowReference, 3u * count) : nullptr}
    {}

    bool HasMemory() const { return count < 2 || storage; }

    // A sort that stops at WM_QUIT leaves the passes that it has finished.
    Outcome Run()
    {
        if (count < 2)
            return Outcome::kSorted;
        RowReference* const order = storage;
        for (int i = 0; i < count; ++i)
            order[i] = {box.RowAt(i), i};

        int stride = 1;
        while (stride <= count / 9)
            stride = 3 * stride + 1;
        for (; stride > 0 && MayGoOn(); stride /= 3)
            Pass(stride);

        if (!box.Alive() || !box.IsColumn(column))
            return Outcome::kAbandoned;
        if (!watch)
            return Outcome::kRowsChanged;
        WriteBack();
        return quitting ? Outcome::kQuit : Outcome::kSorted;
    }

private:
    bool MayGoOn() const { return !quitting && watch && box.IsColumn(column); }

    void Pass(int stride)
    {
        const int length = (count - 1) / stride + 1;
        RowReference* const order = storage;
        RowReference* const rows = order + count;
        for (int i = 0; i < length; ++i)
            rows[i] = order[i * stride];
        if (!MergeSort(rows, length))
            return;
        for (int i = 0; i < length; ++i)
            order[i * stride] = rows[i];
        Pump(true);
    }

    void WriteBack() const
    {
        const RowReference* const order = storage;
        ++box.rowChanges;
        for (int i = 0; i < count; ++i) {
            if (order[i].item != i)
                box.SendToChild(LB_SETITEMDATA, i, As<LPARAM>(order[i].row));
        }
        box.InvalidateChild();
    }

    // False when the sort must stop. There is one merge, and so one chance to pump, for each row but the first.
    bool MergeSort(RowReference* rows, int length)
    {
        if (length < 2)
            return true;
        const int half = length / 2;
        return MergeSort(rows, half) && MergeSort(rows + half, length - half) &&
               Merge(rows, rows + half, rows + length) && Pump();
    }

    bool Merge(RowReference* out, RowReference* right, RowReference* end)
    {
        RowReference* left = storage.Get() + 2 * count;
        RowReference* const leftEnd = std::copy(out, right, left);
        while (left != leftEnd && right != end) {
            *out++ = Compare(*left, *right) > 0 ? *right++ : *left++;
            if (!MayGoOn())
                return false;
        }
        std::copy(left, leftEnd, out);
        return true;
    }

    int Compare(RowReference first, RowReference second) const
    {
        return function ? box.CompareRowsBy(function, column, first.row, second.row)
                        : box.CompareRows(column, first, second, false);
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

    ListBoxCtrl& box;
    const int column;
    const CellCompareProcA function;
    const int count;
    const RowWatch watch;
    const DebugBlock<RowReference> storage; // the rows in their order so far, those of a pass, and room to merge them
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
    Sorter first{box, column, function, count};
    if (!first.HasMemory())
        return box.OutOfMemory();

    ItemList selection;
    Outcome outcome;
    {
        const BusyScope busy{box, count > kQuickSortRows};
        selection = box.SaveSelection();
        if (count <= kQuickSortRows)
            box.SendToChild(WM_SETREDRAW, FALSE);
        MarkSortColumn(box, column, direction);
        outcome = first.Run();
        while (outcome == Outcome::kRowsChanged) {
            Sorter again{box, column, function, box.ItemCount()};
            outcome = again.HasMemory() ? again.Run() : Outcome::kAbandoned;
            if (!again.HasMemory())
                box.OutOfMemory();
        }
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
    if (bSorting || !IsColumn(column) || (!forced && HasColumnState(pColumns[column], QCCCS_NOSORT)))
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
