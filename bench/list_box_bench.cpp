#include "measure.h"

#include <incpriv/window.h>
#include <lumret/list_box.h>

#include <commctrl.h>

#include <array>
#include <string>
#include <vector>

namespace {

constexpr int kColumns = 3;

// Short texts in no particular order, three to a row.
struct Rows {
    explicit Rows(int count)
    {
        UINT seed = 12345;
        for (int row = 0; row < count; ++row) {
            seed = seed * 1103515245 + 12345;
            texts.push_back({"Item " + std::to_string(seed % 100'000), std::to_string(row), "Note"});
        }
    }

    std::vector<std::array<std::string, kColumns>> texts;
};

HWND MakeWindow(HWND parent, LPCSTR className, DWORD style)
{
    const HWND window = CreateWindowA(className, "", WS_CHILD | WS_VISIBLE | WS_BORDER | WS_VSCROLL | style, 0, 0, 400,
                                      300, parent, nullptr, nullptr, nullptr);
    SendMessageA(window, WM_SETREDRAW, FALSE, 0);
    return window;
}

HWND MakeListBox(HWND parent, const Rows& rows)
{
    const HWND list = MakeWindow(parent, WC_ZOLISTBOXA, LBS_NOTIFY);
    const int widths[kColumns] = {120, 80, 80};
    SendMessageA(list, LB_SETTABSTOPS, kColumns, As<LPARAM>(widths));
    for (const auto& row : rows.texts) {
        CellItemA cell{
            .mask = QCCIF_TYPE, .nItem = -1, .type = QCCIT_STRING, .pszVal = const_cast<LPSTR>(row[0].c_str())};
        cell.nItem = SendMessageA(list, QLBM_INSERTITEM, 0, As<LPARAM>(&cell));
        for (cell.nSubItem = 1; cell.nSubItem < kColumns; ++cell.nSubItem) {
            cell.pszVal = const_cast<LPSTR>(row[cell.nSubItem].c_str());
            SendMessageA(list, QLBM_SETITEM, 0, As<LPARAM>(&cell));
        }
    }
    return list;
}

HWND MakeListView(HWND parent, const Rows& rows)
{
    const HWND view = MakeWindow(parent, WC_LISTVIEWA, LVS_REPORT);
    for (int column = 0; column < kColumns; ++column) {
        LVCOLUMNA description{.mask = LVCF_WIDTH, .cx = 100};
        SendMessageA(view, LVM_INSERTCOLUMNA, column, As<LPARAM>(&description));
    }
    int index = 0;
    for (const auto& row : rows.texts) {
        LVITEMA item{.mask = LVIF_TEXT | LVIF_PARAM,
                     .iItem = index++,
                     .pszText = const_cast<LPSTR>(row[0].c_str()),
                     .lParam = As<LPARAM>(row[0].c_str())};
        item.iItem = SendMessageA(view, LVM_INSERTITEMA, 0, As<LPARAM>(&item));
        for (item.iSubItem = 1; item.iSubItem < kColumns; ++item.iSubItem) {
            item.pszText = const_cast<LPSTR>(row[item.iSubItem].c_str());
            SendMessageA(view, LVM_SETITEMTEXTA, item.iItem, As<LPARAM>(&item));
        }
    }
    return view;
}

int CALLBACK CompareTexts(LPARAM first, LPARAM second, LPARAM)
{
    return lstrcmpiA(As<LPCSTR>(first), As<LPCSTR>(second));
}

// The time of making and filling a list, or of sorting the filled list.
template <class Make>
double Filling(HWND parent, const Rows& rows, Make make)
{
    HWND window = nullptr;
    const double seconds = Seconds([&] { window = make(parent, rows); });
    DestroyWindow(window);
    return seconds;
}

template <class Make, class Sort>
double Sorting(HWND parent, const Rows& rows, Make make, Sort sort)
{
    const HWND window = make(parent, rows);
    const double seconds = Seconds([&] { sort(window); });
    DestroyWindow(window);
    return seconds;
}

// The time of moves of one row down and back up, in the middle of a filled list.
double Moving(HWND list)
{
    constexpr int kMoves = 200;
    const int middle = SendMessageA(list, LB_GETCOUNT, 0, 0) / 2;
    return Seconds([&] {
        for (int move = 0; move < kMoves; ++move)
            SendMessageA(list, move % 2 ? QCCM_MOVEITEMUP : QCCM_MOVEITEMDOWN, middle + move % 2, 0);
    });
}

// Committed private memory of the process.
SIZE_T CommittedBytes()
{
    SIZE_T total = 0;
    MEMORY_BASIC_INFORMATION region{};
    for (const BYTE* address = nullptr; VirtualQuery(address, &region, sizeof region); address += region.RegionSize) {
        if (region.State == MEM_COMMIT && region.Type == MEM_PRIVATE)
            total += region.RegionSize;
        if (address + region.RegionSize < address)
            break;
    }
    return total;
}

} // namespace

int main()
{
    InitCommonControls();
    InitialiseZoListBoxA(GetModuleHandleA(nullptr));
    const OwnedWindow parent = PopupParent(420, 320);

    const Rows some{Load(10'000)};
    const Rows many{Load(100'000)};
    const auto fillBox = [&](const Rows& rows) { return [&] { return Filling(parent, rows, MakeListBox); }; };
    const auto fillView = [&] { return Filling(parent, some, MakeListView); };
    const auto sortBox = [&] {
        return Sorting(parent, some, MakeListBox, [](HWND list) { SendMessageA(list, QLBM_SORTITEMS, 0, 0); });
    };
    const auto sortView = [&] {
        return Sorting(parent, some, MakeListView,
                       [](HWND view) { SendMessageA(view, LVM_SORTITEMS, 0, As<LPARAM>(&CompareTexts)); });
    };
    const std::string rows = std::to_string(some.texts.size());

    Report("Filling " + rows + " rows of three cells, redrawing off / a system list view",
           BestRatio(fillBox(some), fillView), 3);
    Report("Sorting " + rows + " rows by their first column / LVM_SORTITEMS of a system list view",
           BestRatio(sortBox, sortView), 2);
    Report("Filling " + std::to_string(many.texts.size()) + " rows / " + rows,
           BestRatio(fillBox(many), fillBox(some), 3), 15);

    const Rows few{Load(1'000)};
    const HWND manyMoved = MakeListBox(parent, many);
    const HWND fewMoved = MakeListBox(parent, few);
    Report("One QCCM_MOVEITEMDOWN among " + std::to_string(many.texts.size()) + " rows / among " +
               std::to_string(few.texts.size()),
           BestRatio([&] { return Moving(manyMoved); }, [&] { return Moving(fewMoved); }), 2);
    DestroyWindow(manyMoved);
    DestroyWindow(fewMoved);

    const SIZE_T before = CommittedBytes();
    const HWND list = MakeListBox(parent, some);
    const double bytes = static_cast<double>(CommittedBytes() - before) / some.texts.size();
    DestroyWindow(list);
    Report("Bytes of a row of three short cells, with what the system list keeps", bytes, 1024);
}
