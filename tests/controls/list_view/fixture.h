/*
 * Sets up a list view for a test: an outer window that takes the messages, and a child window
 * inside it that shows the rows. The cell helpers build typed values, AddRow stamps each with its
 * place and sends it to the outer window, and the readers fetch texts back from either window.
 * Both Initialise calls come before the list is created, as its window class must exist by then.
 * Tests rely on the rows of FillThree standing in the order pear, apple, fig.
 */
#pragma once

#include <lumret/edit_cell.h>
#include <lumret/list_view.h>
#include <tests/support/input.h>
#include <tests/support/memory.h>
#include <tests/support/pixels.h>

#include <string>

inline CellItemA TextCell(LPCSTR text)
{
    // The cell holds the caller's pointer and no copy, so the text must live until the message has
    // been sent.
    return {.mask = QCCIF_TYPE, .type = QCCIT_STRING, .pszVal = const_cast<LPSTR>(text)};
}
inline CellItemA LongCell(LONG value) { return {.mask = QCCIF_TYPE, .type = QCCIT_LONG, .lVal = value}; }
inline CellItemA DoubleCell(double value, int places = DECPLACES_DEFAULT)
{
    CellItemA cell{.mask = QCCIF_TYPE, .type = QCCIT_DOUBLE, .dblVal = value};
    cell.nDecPlaces = places;
    return cell;
}
inline CellItemA TimeCell(int year, int month, int day)
{
    const SYSTEMTIME time{
        .wYear = static_cast<WORD>(year), .wMonth = static_cast<WORD>(month), .wDay = static_cast<WORD>(day)};
    CellItemA cell{.mask = QCCIF_TYPE, .type = QCCIT_DATE};
    SystemTimeToFileTime(&time, &cell.ftVal);
    return cell;
}

// A list view in a parent of its own, in report view with three columns: a name, a number and a price.
struct ListFixture {
    explicit ListFixture(DWORD style = LVS_REPORT | LVS_EDITLABELS | LVS_SHOWSELALWAYS | WS_BORDER,
                         RECT rect = {10, 10, 410, 260})
    {
        REQUIRE(InitialiseZoListViewA(GetModuleHandleA(nullptr)) > 0);
        REQUIRE(InitialiseZoEditCellA(GetModuleHandleA(nullptr)) > 0);
        list = parent.Add(ZO_LISTVIEW_CLASSA, style, "", rect);
        REQUIRE(list);
        child = GetWindow(list, GW_CHILD);
    }

    // The default index 99 lies past the last column, and the column then lands at the end: three
    // calls give columns 0, 1 and 2.
    int AddColumn(LPCSTR title, int width = 100, int index = 99, int fmt = QCCCFMT_LEFT) const
    {
        ColumnItemA column{.mask = QCCCF_TITLE | QCCCF_WIDTH | QCCCF_FMT,
                           .fmt = fmt,
                           .cx = width,
                           .pszTitle = const_cast<LPSTR>(title)};
        return Send(list, QLVM_INSERTCOLUMNA, index, &column);
    }

    // A row of cells, appended; returns its index.
    int AddRow(std::initializer_list<CellItemA> cells, int at = -1) const
    {
        int item = -1, column = 0;
        // The loop works on copies, since the elements of an initializer list are const.
        for (CellItemA cell : cells) {
            cell.nSubItem = column;
            if (column++ == 0) {
                cell.nItem = at;
                // The answer, not the index asked for, places the rest of the row, because a sort
                // style may put the row elsewhere.
                item = Send(list, QLVM_INSERTITEMA, 0, &cell);
            } else {
                cell.nItem = item;
                Send(list, QLVM_SETITEMA, 0, &cell);
            }
        }
        return item;
    }

    void FillThree() const
    {
        AddColumn("Name", 120);
        AddColumn("Count", 80, 99, QCCCFMT_RIGHT);
        AddColumn("Price", 80, 99, QCCCFMT_RIGHT);
        AddRow({TextCell("pear"), LongCell(12), DoubleCell(0.5)});
        AddRow({TextCell("apple"), LongCell(7), DoubleCell(2.25)});
        AddRow({TextCell("fig"), LongCell(30), DoubleCell(1.125)});
    }

    // The text that the control gives for a cell.
    std::string Text(int item, int column) const { return ListViewText(list, item, column); }

    // The text that the child itself shows.
    std::string Shown(int item, int column) const { return ListViewText(child, item, column); }

    std::vector<std::string> Column(int column) const
    {
        std::vector<std::string> texts;
        for (int item = 0; item < Count(); ++item)
            texts.push_back(Text(item, column));
        return texts;
    }

    int Count() const { return Send(list, LVM_GETITEMCOUNT); }
    UINT Flags(UINT mask = 0) const { return Send(list, QLVM_GETQLISTVIEWFLAGS, mask); }
    void SetFlags(UINT mask, UINT values) const { Send(list, QLVM_SETQLISTVIEWFLAGS, mask, values); }
    HWND Header() const { return As<HWND>(Send(list, LVM_GETHEADER)); }

    // The two handles below are not owned: a test may destroy the list early, and both are stale
    // from then on.
    ParentWindow parent;
    HWND list = nullptr;
    HWND child = nullptr;
};
