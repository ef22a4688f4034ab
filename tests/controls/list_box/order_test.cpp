// Sorting, moving and finding keep each row's cells, data and selection together.
#include "fixture.h"

#include <algorithm>
#include <numeric>

namespace {

struct OrderFixture : ListFixture {
    // Rows whose name, number and data all say which row they are: "n<k>", k * 7 mod count, and k.
    void Fill(int count, DWORD style = kPlainStyle | LBS_EXTENDEDSEL)
    {
        Make(style);
        Columns({80, 80});
        for (int k = 0; k < count; ++k) {
            const std::string name = "n" + std::to_string(k);
            const int item = AddRow({TextCell(name.c_str()), LongCell((k * 7) % count)});
            Send(list, LB_SETITEMDATA, item, k);
        }
    }

    // Whether every row still holds its own cells and data.
    void CheckRowsWhole(int count) const
    {
        std::vector<int> seen;
        for (int item = 0; item < Send(list, LB_GETCOUNT); ++item) {
            const int k = Send(list, LB_GETITEMDATA, item);
            seen.push_back(k);
            CHECK(Text(item, 0) == "n" + std::to_string(k));
            CHECK(Cell(item, 1).lVal == (k * 7) % count);
        }
        std::ranges::sort(seen);
        CHECK(std::ranges::adjacent_find(seen) == seen.end());
    }

    std::vector<int> SelectedData() const
    {
        std::vector<int> data;
        for (int item = 0; item < Send(list, LB_GETCOUNT); ++item) {
            if (Send(list, LB_GETSEL, item) > 0)
                data.push_back(Send(list, LB_GETITEMDATA, item));
        }
        std::ranges::sort(data);
        return data;
    }

    int DataAt(UINT message) const { return Send(list, LB_GETITEMDATA, Send(list, message)); }
};

int WINAPI ByNumberDescending(HWND, const CellItemA* first, const CellItemA* second)
{
    return second->lVal - first->lVal;
}

HWND g_sorted;
LRESULT g_nested;
int WINAPI Nesting(HWND window, const CellItemA* first, const CellItemA* second)
{
    g_nested = Send(g_sorted, QLBM_SORTITEMS);
    (void)window;
    return first->lVal - second->lVal;
}

// The order of the rows' first keys after the sort: passes of falling stride h, each an insertion sort of the rows
// 0, h, 2h, ... that moves a row only past greater ones.
std::vector<int> SortedOrder(const std::string& keys, int direction)
{
    const int count = static_cast<int>(keys.size());
    std::vector<int> order(count);
    std::iota(order.begin(), order.end(), 0);
    int stride = 1;
    while (stride <= count / 9)
        stride = 3 * stride + 1;
    for (; stride > 0; stride /= 3) {
        for (int i = stride; i < count; i += stride) {
            const int row = order[i];
            int j = i;
            for (; j >= stride && (keys[order[j - stride]] - keys[row]) * direction > 0; j -= stride)
                order[j] = order[j - stride];
            order[j] = row;
        }
    }
    return order;
}

} // namespace

TEST_CASE_FIXTURE(ListFixture, "rows with equal keys keep the order that the passes of the sort give them")
{
    const struct {
        std::string keys;
        int direction;
    } cases[] = {{"babab", 1}, {"babab", -1}, {"bacabcabcaba", 1}, {"bacabcabcaba", -1}, {"ccbbaaccbbaa", 1}};
    for (const auto& [keys, direction] : cases) {
        CAPTURE(keys);
        CAPTURE(direction);
        Make();
        for (int row = 0; row < static_cast<int>(keys.size()); ++row)
            Send(list, LB_SETITEMDATA, Send(list, LB_ADDSTRING, 0, keys.substr(row, 1).c_str()), row);
        REQUIRE(Send(list, QCCM_SORTITEMS, direction < 0) == static_cast<LRESULT>(keys.size()));
        std::vector<int> order;
        for (int item = 0; item < Send(list, LB_GETCOUNT); ++item)
            order.push_back(Send(list, LB_GETITEMDATA, item));
        CHECK(order == SortedOrder(keys, direction));
    }
}

TEST_CASE_FIXTURE(OrderFixture, "sorting keeps cells, data, selection, caret and anchor on their rows")
{
    for (const int count : {12, 60}) {
        INFO(count, " rows");
        Fill(count);
        Send(list, LB_SELITEMRANGEEX, 2, 4);
        Send(list, LB_SETSEL, TRUE, 9);
        Send(list, LB_SETANCHORINDEX, 3);
        Send(list, LB_SETCARETINDEX, 9);
        const std::vector<int> selected = SelectedData();
        parent.Clear();

        CHECK(Send(list, QLBM_SORTITEMS, 1) == count);
        CHECK(Taken() == Codes{QLBN_INITSORT, QLBN_ENDSORT});
        for (int item = 0; item < count; ++item)
            CHECK(Cell(item, 1).lVal == item);
        CheckRowsWhole(count);
        CHECK(SelectedData() == selected);
        CHECK(DataAt(LB_GETCARETINDEX) == 9);
        CHECK(DataAt(LB_GETANCHORINDEX) == 3);
        CHECK(IsWindowEnabled(list));

        CHECK(Send(list, QLBM_SORTITEMS, MAKEWORD(0, 1)) == count);
        std::vector<std::string> names = Texts(0);
        CHECK(std::ranges::is_sorted(names, [](auto& a, auto& b) { return lstrcmpiA(a.c_str(), b.c_str()) > 0; }));
        CHECK(SelectedData() == selected);

        CHECK(Send(list, QLBM_SORTITEMS, 1, ByNumberDescending) == count);
        CHECK(Cell(0, 1).lVal == count - 1);
        CheckRowsWhole(count);
    }
}

TEST_CASE_FIXTURE(OrderFixture, "the largest and smallest numbers sort by value, and missing cells sort last")
{
    Make();
    Columns({60, 60});
    AddRow({TextCell("max"), LongCell(2147483647)});
    AddRow({TextCell("minus two"), LongCell(-2)});
    AddRow({TextCell("none")});
    AddRow({TextCell("min"), LongCell(-2147483647 - 1)});
    Send(list, QLBM_SORTITEMS, 1);
    CHECK(Texts(0) == std::vector<std::string>{"min", "minus two", "max", "none"});
    Send(list, QLBM_SORTITEMS, MAKEWORD(1, 1));
    CHECK(Texts(0) == std::vector<std::string>{"none", "max", "minus two", "min"});
}

TEST_CASE_FIXTURE(OrderFixture, "a sort may be refused, and leaves a disabled list disabled")
{
    Fill(8);
    parent.onMessage = [](UINT message, WPARAM wParam, LPARAM) {
        return message == WM_COMMAND && HIWORD(wParam) == QLBN_INITSORT ? Answer{1} : Answer{};
    };
    const auto before = Texts(0);
    CHECK(Send(list, QLBM_SORTITEMS, 1) == -1);
    CHECK(Texts(0) == before);
    parent.onMessage = {};

    EnableWindow(list, FALSE);
    CHECK(Send(list, QLBM_SORTITEMS, 1) == 8);
    CHECK(!IsWindowEnabled(list));
    CHECK(!IsWindowEnabled(child));

    g_sorted = list;
    CHECK(Send(list, QLBM_SORTITEMS, 1, Nesting) == 8);
    CHECK(g_nested == -1);
}

TEST_CASE_FIXTURE(OrderFixture, "a long sort stops at WM_QUIT and passes on its exit code, and stops when rows go")
{
    // The quit waits before the sort, or a message that the sort dispatches posts it.
    for (const bool waiting : {true, false}) {
        CAPTURE(waiting);
        Fill(80);
        std::optional<QuitWhenDispatched> quitter;
        if (waiting)
            PostQuitMessage(5);
        else
            quitter.emplace(list, 6);
        CHECK(Send(list, QLBM_SORTITEMS, 1) == 80);
        MSG quit{};
        REQUIRE(PeekMessageA(&quit, nullptr, WM_QUIT, WM_QUIT, PM_REMOVE));
        CHECK(quit.wParam == (waiting ? 5u : 6u));
        CHECK(Send(list, LB_GETCOUNT) == 80);
        CheckRowsWhole(80);
    }

    Send(list, LB_SETSEL, TRUE, 70);
    const int selected = Send(list, LB_GETITEMDATA, 70);
    PostMessageA(list, LB_DELETESTRING, 0, 0);
    Send(list, QLBM_SORTITEMS, 1);
    CHECK(Send(list, LB_GETCOUNT) == 79);
    CheckRowsWhole(80);
    CHECK(SelectedData() == std::vector<int>{selected});

    // A list box destroyed meanwhile is simply left.
    PostMessageA(list, WM_CLOSE, 0, 0);
    Send(list, QLBM_SORTITEMS, 0);
    CHECK(!IsWindow(list));
    list = nullptr;
}

TEST_CASE_FIXTURE(ListFixture, "a row that the parent deletes while a new row finds its place leaves the order sorted")
{
    Make(kPlainStyle | LBS_SORT);
    for (const LPCSTR text : {"b", "d", "f", "h"})
        Send(list, LB_ADDSTRING, 0, text);
    bool deleted = false;
    parent.OnNotify<QCNotify>(QCCNM_GETCELLINFO, [&](QCNotify& block) {
        if (!std::exchange(deleted, true))
            Send(list, LB_DELETESTRING, 0);
        QCNotify_Cell(&block)->pszVal = const_cast<LPSTR>("e");
        QCNotify_Cell(&block)->cchTextMax = 1;
        return 1;
    });
    CellItemA callback = TextCell(LPSTR_TEXTCALLBACKA);
    callback.nItem = -2;
    CHECK(Send(list, QLBM_INSERTITEM, 0, &callback) == 1);
    CHECK(Texts() == std::vector<std::string>{"d", "e", "f", "h"});
}

TEST_CASE_FIXTURE(OrderFixture, "moving an item takes its selection along")
{
    Fill(4);
    Send(list, LB_SETSEL, TRUE, 2);
    CHECK(Send(list, QCCM_MOVEITEMDOWN, 2) == 3);
    CHECK(SelectedData() == std::vector<int>{2});
    CHECK(Send(list, LB_GETSEL, 3) > 0);
    CHECK(Send(list, QCCM_MOVEITEMUP, 1) == 1);
    CHECK(Send(list, LB_GETITEMDATA, 0) == 1);
    CHECK(Send(list, QCCM_MOVEITEMDOWN, 3) == -1);
    CheckRowsWhole(4);

    Send(list, LB_SETSEL, TRUE, 0);
    CHECK(Send(list, QCCM_DELETEALLSELECTEDITEMS) == 2);
    CHECK(Send(list, LB_GETCOUNT) == 2);
    CHECK(SelectedData().empty());
    CheckRowsWhole(4);

    Fill(3, kPlainStyle);
    CHECK(Send(list, QCCM_DELETEALLSELECTEDITEMS) == 1);
    CHECK(Send(list, LB_GETCOUNT) == 3);
}

TEST_CASE_FIXTURE(OrderFixture, "a search compares values by type, and texts by what the cells show")
{
    Make();
    AddRow({LongCell(7)});
    AddRow({TextCell("7")});
    AddRow({DoubleCell(7)});
    AddRow({LongCell(7)});
    FindInfo value{.flags = QCCFI_VALUE | QCCFI_ITEM, .iStart = 1, .nType = QCCIT_LONG, .lVal = 7};
    CHECK(Send(list, QLBM_FINDITEM, 0, &value) == 3);
    value.flags |= QCCFI_WRAP;
    value.iStart = 0;
    CHECK(Send(list, QLBM_FINDITEM, 0, &value) == 0);
    FindInfo text{.flags = QCCFI_VALUE | QCCFI_ITEM, .iStart = 1, .nType = QCCIT_STRING, .pszVal = "7"};
    CHECK(Send(list, QLBM_FINDITEM, 0, &text) == 1);
    text.iStart = 2;
    CHECK(Send(list, QLBM_FINDITEM, 0, &text) == 3);
    text.pszVal = "7.0";
    text.flags |= QCCFI_PARTIAL;
    CHECK(Send(list, QLBM_FINDITEM, 0, &text) == 2);
    FindInfo badType{.flags = QCCFI_VALUE, .nType = 3};
    CHECK(Send(list, QLBM_FINDITEM, 0, &badType) == -1);
}

TEST_CASE_FIXTURE(OrderFixture, "a search from a position goes back or on, and wraps when asked")
{
    Fill(8);
    std::vector<int> looked;
    parent.OnNotify<QCNotify>(QCCNM_GETCELLINFO, [&](QCNotify& block) {
        looked.push_back(QCNotify_Cell(&block)->nItem);
        return 0;
    });
    for (int item = 0; item < 8; ++item) {
        CellItemA callback = TextCell(LPSTR_TEXTCALLBACKA);
        callback.nItem = item;
        Send(list, QLBM_SETITEM, 0, &callback);
    }
    PumpMessages();
    looked.clear();
    const RECT five = ItemRect(5);
    FindInfo search{.flags = QCCFI_VALUE | QCCFI_POSITION,
                    .nType = QCCIT_STRING,
                    .pszVal = "x",
                    .pt = {5, (five.top + five.bottom) / 2},
                    .vkDir = VK_UP};
    CHECK(Send(list, QLBM_FINDITEM, 0, &search) == -1);
    CHECK(looked == std::vector<int>{4, 3, 2, 1, 0});
    looked.clear();
    search.flags |= QCCFI_WRAP;
    Send(list, QLBM_FINDITEM, 0, &search);
    CHECK(looked == std::vector<int>{4, 3, 2, 1, 0, 7, 6, 5});
    search.vkDir = VK_F1;
    CHECK(Send(list, QLBM_FINDITEM, 0, &search) == -1);
}

TEST_CASE_FIXTURE(OrderFixture, "typing selects by the beginning of the text, until a pause")
{
    Make();
    for (const char* name : {"apple", "Brown", "bread", "brick", "cherry"})
        AddRow({TextCell(name)});
    Send(list, QLBM_SETTYPESELTIMEOUT, 1000);
    SetFocus(child);
    Send(list, LB_SETCURSEL, 0);
    TypeText("br");
    CHECK(Send(list, LB_GETCURSEL) == 2);
    CHECK(std::string{As<LPCSTR>(Send(list, QLBM_GETTYPESELSTRING))} == "br");
    Sleep(1100);
    PumpMessages();
    CHECK(std::string{As<LPCSTR>(Send(list, QLBM_GETTYPESELSTRING))} == "");
    TypeText("c");
    CHECK(Send(list, LB_GETCURSEL) == 4);
    TypeText("z");
    CHECK(std::string{As<LPCSTR>(Send(list, QLBM_GETTYPESELSTRING))} == "");
}
