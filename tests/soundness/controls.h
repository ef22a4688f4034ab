// Every control that applications can register.
#pragma once

#include <lumret/button_box.h>
#include <lumret/edit_bar.h>
#include <lumret/edit_cell.h>
#include <lumret/hex_view.h>
#include <lumret/hyperlink.h>
#include <lumret/image_button.h>
#include <lumret/list_box.h>
#include <lumret/list_view.h>
#include <lumret/progress.h>
#include <lumret/status_bar.h>
#include <tests/support/window.h>

#include <utility>

// Registers them all for this program, once: a second initialisation of the button box's or the edit bar's shared
// state would be reported. The check list box rests on a list box of another module, and the layout manager is
// registered by no export, so neither is among them.
inline void RegisterControls()
{
    static bool registered = false;
    if (std::exchange(registered, true))
        return;
    for (const auto initialise :
         {InitialiseZoImageButtonA, InitialiseZoButtonBoxA, InitialiseZoEditBarA, InitialiseZoEditCellA,
          InitialiseZoListBoxA, InitialiseZoListViewA, InitialiseZoHexViewA, InitialiseZoHyperlinkA,
          InitialiseZoProgressA, InitialiseZoStatusBarA})
        REQUIRE(initialise(GetModuleHandleA(nullptr)) > 0);
}

// Fills a list view with columns and rows of several types, and sorts it by each column in turn. Returns the rows.
inline int FillAndSortListView(HWND list)
{
    for (const LPCSTR title : {"Name", "Count", "Price"}) {
        ColumnItemA column{.mask = QCCCF_TITLE | QCCCF_WIDTH, .cx = 80, .pszTitle = const_cast<LPSTR>(title)};
        Send(list, QLVM_INSERTCOLUMNA, 99, &column);
    }
    const struct {
        LPCSTR name;
        LONG count;
        double price;
    } rows[] = {{"pear", 12, 0.5}, {"apple", 7, 2.25}, {"fig", 30, 1.125}, {"quince", 2, 4.0}, {"damson", 19, 0.75}};
    for (const auto& [name, count, price] : rows) {
        CellItemA cell{.mask = QCCIF_TYPE, .nItem = -1, .type = QCCIT_STRING, .pszVal = const_cast<LPSTR>(name)};
        // A row that finds no memory answers 0, as the top row does: only the item count tells them apart.
        const int before = Send(list, LVM_GETITEMCOUNT);
        const int item = Send(list, QLVM_INSERTITEMA, 0, &cell);
        if (Send(list, LVM_GETITEMCOUNT) == before)
            continue;
        cell = {.mask = QCCIF_TYPE, .nItem = item, .nSubItem = 1, .type = QCCIT_LONG, .lVal = count};
        Send(list, QLVM_SETITEMA, 0, &cell);
        cell = {.mask = QCCIF_TYPE, .nItem = item, .nSubItem = 2, .type = QCCIT_DOUBLE, .dblVal = price};
        Send(list, QLVM_SETITEMA, 0, &cell);
    }
    const HWND child = GetWindow(list, GW_CHILD);
    Send(list, QLVM_SETQLISTVIEWFLAGS, QLVF_HEADERSORT | QLVF_SORTBYVALUE, QLVF_HEADERSORT | QLVF_SORTBYVALUE);
    for (const int column : {0, 1, 2, 2}) {
        NMLISTVIEW click{{child, static_cast<UINT_PTR>(GetDlgCtrlID(child)), LVN_COLUMNCLICK}, -1, column};
        Send(list, WM_NOTIFY, click.hdr.idFrom, &click);
    }
    return Send(list, LVM_GETITEMCOUNT);
}
