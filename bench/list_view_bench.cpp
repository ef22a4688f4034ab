#include "measure.h"

#include <incpriv/window.h>
#include <lumret/list_view.h>

#include <commctrl.h>

#include <algorithm>
#include <iterator>
#include <string>
#include <vector>

namespace {

// Short texts in no order, the same for every list.
std::vector<std::string> Names(int count)
{
    std::vector<std::string> names;
    UINT seed = 12345;
    for (int i = 0; i < count; ++i) {
        std::string name;
        for (int length = 0; length < 8; ++length) {
            seed = seed * 1103515245 + 12345;
            name += static_cast<char>('a' + (seed >> 16) % 26);
        }
        names.push_back(name);
    }
    return names;
}

HWND Create(HWND parent, LPCSTR className)
{
    const HWND list = CreateWindowA(className, "", WS_CHILD | WS_VISIBLE | LVS_REPORT, 0, 0, 400, 300, parent, nullptr,
                                    nullptr, nullptr);
    for (LPCSTR title : {"Name", "Count", "Price"}) {
        LVCOLUMNA column{.mask = LVCF_TEXT | LVCF_WIDTH, .cx = 100, .pszText = const_cast<LPSTR>(title)};
        SendMessageA(list, LVM_INSERTCOLUMNA, 9, As<LPARAM>(&column));
    }
    SendMessageA(list, WM_SETREDRAW, FALSE, 0);
    return list;
}

// The rows of three cells as the list view holds them: a text, a whole number and a decimal one.
void FillOurs(HWND list, const std::vector<std::string>& names)
{
    for (int i = 0; i < static_cast<int>(names.size()); ++i) {
        CellItemA cell{
            .mask = QCCIF_TYPE, .nItem = i, .type = QCCIT_STRING, .pszVal = const_cast<LPSTR>(names[i].c_str())};
        SendMessageA(list, QLVM_INSERTITEMA, 0, As<LPARAM>(&cell));
        cell = {.mask = QCCIF_TYPE, .nItem = i, .nSubItem = 1, .type = QCCIT_LONG, .lVal = i};
        SendMessageA(list, QLVM_SETITEMA, 0, As<LPARAM>(&cell));
        cell = {.mask = QCCIF_TYPE, .nItem = i, .nSubItem = 2, .type = QCCIT_DOUBLE, .dblVal = i / 4.0};
        cell.nDecPlaces = DECPLACES_DEFAULT;
        SendMessageA(list, QLVM_SETITEMA, 0, As<LPARAM>(&cell));
    }
}

// The same texts in the system's list view; the lParam points to the name, for the system's sort.
void FillSystem(HWND list, const std::vector<std::string>& names)
{
    for (int i = 0; i < static_cast<int>(names.size()); ++i) {
        const std::string count = std::to_string(i);
        const std::string price = std::to_string(i / 4) + ".25";
        LVITEMA item{.mask = LVIF_TEXT | LVIF_PARAM,
                     .iItem = i,
                     .pszText = const_cast<LPSTR>(names[i].c_str()),
                     .lParam = As<LPARAM>(names[i].c_str())};
        SendMessageA(list, LVM_INSERTITEMA, 0, As<LPARAM>(&item));
        item = {.mask = LVIF_TEXT, .iItem = i, .iSubItem = 1, .pszText = const_cast<LPSTR>(count.c_str())};
        SendMessageA(list, LVM_SETITEMA, 0, As<LPARAM>(&item));
        item = {.mask = LVIF_TEXT, .iItem = i, .iSubItem = 2, .pszText = const_cast<LPSTR>(price.c_str())};
        SendMessageA(list, LVM_SETITEMA, 0, As<LPARAM>(&item));
    }
}

int CALLBACK CompareNames(LPARAM first, LPARAM second, LPARAM direction)
{
    return lstrcmpiA(As<LPCSTR>(first), As<LPCSTR>(second)) * static_cast<int>(direction);
}

// Nearly the least that a comparison can cost: the first four characters of each name taken as one number.
int CALLBACK CompareFirstCharacters(LPARAM first, LPARAM second, LPARAM direction)
{
    UINT a = 0;
    UINT b = 0;
    std::copy_n(As<LPCSTR>(first), sizeof a, reinterpret_cast<char*>(&a));
    std::copy_n(As<LPCSTR>(second), sizeof b, reinterpret_cast<char*>(&b));
    return (a < b ? -1 : a > b) * static_cast<int>(direction);
}

void ClickHeader(HWND list)
{
    NMLISTVIEW click{.hdr = {GetWindow(list, GW_CHILD), 0, LVN_COLUMNCLICK}, .iItem = -1, .iSubItem = 0};
    SendMessageA(list, WM_NOTIFY, 0, As<LPARAM>(&click));
}

// The system's list view sorted by the same texts, each direction in turn as a header would.
double SystemSort(HWND parent, const std::vector<std::string>& names, PFNLVCOMPARE compare = CompareNames)
{
    const OwnedWindow list{Create(parent, WC_LISTVIEWA)};
    FillSystem(list, names);
    LPARAM direction = 1;
    return Best([&] {
        direction = -direction;
        return Seconds([&] { SendMessageA(list, LVM_SORTITEMS, direction, As<LPARAM>(compare)); });
    });
}

double HeaderSort(HWND parent, const std::vector<std::string>& names)
{
    const OwnedWindow list{Create(parent, ZO_LISTVIEW_CLASSA)};
    FillOurs(list, names);
    SendMessageA(list, QLVM_SETQLISTVIEWFLAGS, QLVF_HEADERSORT, QLVF_HEADERSORT);
    return Best([&] { return Seconds([&] { ClickHeader(list); }); });
}

// One move of a row in the middle of the list, down and back up in turns.
double MoveAmong(HWND parent, int rows)
{
    const OwnedWindow list{Create(parent, ZO_LISTVIEW_CLASSA)};
    FillOurs(list, Names(rows));
    LVITEMA selected{.state = LVIS_SELECTED | LVIS_FOCUSED, .stateMask = LVIS_SELECTED | LVIS_FOCUSED};
    SendMessageA(list, LVM_SETITEMSTATE, rows / 2, As<LPARAM>(&selected));
    constexpr int kMoves = 200;
    bool down = true;
    return Repeated(kMoves,
                    [&] {
                        SendMessageA(list, down ? QCCM_MOVEITEMDOWN : QCCM_MOVEITEMUP, rows / 2 + !down, 0);
                        down = !down;
                    }) /
           kMoves;
}

// The bytes of every heap of the process that are in use, with what each block costs its heap.
SIZE_T HeapBytes()
{
    HANDLE heaps[64];
    const DWORD count = std::min<DWORD>(GetProcessHeaps(std::size(heaps), heaps), std::size(heaps));
    SIZE_T total = 0;
    for (DWORD i = 0; i < count; ++i) {
        PROCESS_HEAP_ENTRY entry{};
        while (HeapWalk(heaps[i], &entry)) {
            if (entry.wFlags & PROCESS_HEAP_ENTRY_BUSY)
                total += entry.cbData + entry.cbOverhead;
        }
    }
    return total;
}

} // namespace

int main()
{
    InitialiseZoListViewA(GetModuleHandleA(nullptr));
    const OwnedWindow parent = PopupParent(500, 400);

    const int rows = Load(10'000);
    const auto names = Names(rows);
    const auto filling = [&](LPCSTR className, auto fill) {
        return Best([&] {
            const OwnedWindow list{Create(parent, className)};
            return Seconds([&] { fill(list, names); });
        });
    };
    Report("Filling " + std::to_string(rows) + " rows of three cells with redrawing off / the system's list view",
           filling(ZO_LISTVIEW_CLASSA, FillOurs) / filling(WC_LISTVIEWA, FillSystem), 3);

    Report("A header sort of a text column of " + std::to_string(rows) + " rows / the system's LVM_SORTITEMS",
           HeaderSort(parent, names) / SystemSort(parent, names), 2);

    const auto many = Names(rows * 10);
    Report("A header sort of " + std::to_string(rows * 10) + " rows / of " + std::to_string(rows),
           HeaderSort(parent, many) / HeaderSort(parent, names), 15);
    ReportReference("The system's LVM_SORTITEMS, which the header sort uses, of " + std::to_string(rows * 10) +
                        " rows / of " + std::to_string(rows),
                    SystemSort(parent, many) / SystemSort(parent, names));
    ReportReference("The same with a comparison of two numbers, of " + std::to_string(rows * 10) + " rows / of " +
                        std::to_string(rows),
                    SystemSort(parent, many, CompareFirstCharacters) /
                        SystemSort(parent, names, CompareFirstCharacters));

    const int fewRows = Load(1'000);
    Report("One QCCM_MOVEITEMDOWN among " + std::to_string(rows * 10) + " rows / among " + std::to_string(fewRows),
           MoveAmong(parent, rows * 10) / MoveAmong(parent, fewRows), 2);

    const auto bytesPerRow = [&](LPCSTR className, auto fill) {
        const OwnedWindow list{Create(parent, className)};
        const SIZE_T before = HeapBytes();
        fill(list, names);
        return static_cast<double>(HeapBytes() - before) / rows;
    };
    Report("Bytes for a row of three short cells, the system's list view's included",
           bytesPerRow(ZO_LISTVIEW_CLASSA, FillOurs), 1024);
    ReportReference("Bytes for a row of three short cells in the system's list view alone",
                    bytesPerRow(WC_LISTVIEWA, FillSystem));
}
