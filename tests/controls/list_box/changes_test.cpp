// A parent may change the list inside any notification: what it asks for happens, and the list box goes on with the
// rows that it held wherever they are then, or gives up what it was doing with one that has gone.
#include "fixture.h"

#include <tests/support/temp_directory.h>

#include <algorithm>
#include <functional>

namespace {

// The callback texts of rows that carry a letter as their data.
struct LetterFixture : ListFixture {
    void AnswerLetters(std::function<void()> change = {})
    {
        parent.OnNotify<QCNotify>(QCCNM_GETCELLINFO, [this, change](QCNotify& block) {
            if (change && std::exchange(pending, false))
                change();
            return AnswerWithLetter(block, letters);
        });
    }

    static CellItemA LetterCell(char letter)
    {
        CellItemA cell = TextCell(LPSTR_TEXTCALLBACKA);
        cell.mask |= QCCIF_PARAM;
        cell.lParam = letter;
        return cell;
    }

    int AddLetter(char letter, int item = -1) const
    {
        CellItemA cell = LetterCell(letter);
        cell.nItem = item;
        return Send(list, QLBM_INSERTITEM, 0, &cell);
    }

    std::string Letters() const
    {
        std::string all;
        for (const std::string& text : Texts())
            all += text;
        return all;
    }

    bool pending = false;
    char letters[26][2] = {};
};

// Rows whose data is 100 and up, in order.
void AddNumbered(HWND list, std::initializer_list<const char*> texts)
{
    int data = 100;
    for (const char* text : texts)
        Send(list, LB_SETITEMDATA, Send(list, LB_ADDSTRING, 0, text), data++);
}

std::vector<ULONG_PTR> DataOf(HWND list)
{
    std::vector<ULONG_PTR> data;
    for (int item = 0; item < Send(list, LB_GETCOUNT); ++item)
        data.push_back(Send(list, LB_GETITEMDATA, item));
    return data;
}

// Each row's first three cells, between bars: a number as its digits, and "-" for a cell that the row lacks.
std::vector<std::string> CellsOf(HWND list)
{
    std::vector<std::string> rows;
    for (int item = 0; item < Send(list, LB_GETCOUNT); ++item) {
        std::string row;
        for (int column = 0; column < 3; ++column) {
            char text[2 * MAX_PATH] = "";
            CellItemA cell{
                .mask = QCCIF_TYPE | QCCIF_TEXT, .nItem = item, .nSubItem = column, .pszVal = text, .cchTextMax = 400};
            row += column ? "|" : "";
            if (!Send(list, QLBM_GETITEM, 0, &cell))
                row += "-";
            else if (cell.type == QCCIT_LONG)
                row += std::to_string(cell.lVal);
            else if (cell.type == QCCIT_STRING)
                row += cell.pszVal;
        }
        rows.push_back(row);
    }
    return rows;
}

std::function<void()> g_change;
int WINAPI ChangingCompare(HWND, const CellItemA* first, const CellItemA* second)
{
    if (g_change)
        std::exchange(g_change, {})();
    return first->lVal - second->lVal;
}

// Compares by the texts, once it has had the parent set every row's text anew; the texts that it was given must be
// the ones that it reads.
HWND g_sorted = nullptr;
int WINAPI TextSettingCompare(HWND, const CellItemA* first, const CellItemA* second)
{
    const std::string firstGiven = first->pszVal;
    const std::string secondGiven = second->pszVal;
    for (int item = 0; item < Send(g_sorted, LB_GETCOUNT); ++item) {
        char text[64] = "";
        Send(g_sorted, LB_GETTEXT, item, text);
        CellItemA cell = TextCell(text);
        cell.nItem = item;
        Send(g_sorted, QLBM_SETITEM, 0, &cell);
    }
    CHECK(std::string{first->pszVal} == firstGiven);
    CHECK(std::string{second->pszVal} == secondGiven);
    return lstrcmpiA(first->pszVal, second->pszVal);
}

} // namespace

TEST_CASE_FIXTURE(ListFixture, "a compare function reads the texts that it was given, though the parent sets them anew")
{
    g_sorted = Make();
    for (const char* text : {"fig", "cherry", "apple", "elder", "banana", "date"})
        AddRow({TextCell(text)});
    CHECK(Send(list, QLBM_SORTITEMS, 0, TextSettingCompare) == 6);
    CHECK(Texts() == std::vector<std::string>{"apple", "banana", "cherry", "date", "elder", "fig"});
    g_sorted = nullptr;
}

TEST_CASE_FIXTURE(ListFixture, "a sort answers the number of rows that it leaves, whatever the parent does as it ends")
{
    AddNumbered(Make(), {"two", "zero", "one"});
    parent.OnCommand(QLBN_ENDSORT, [this] { Send(list, LB_DELETESTRING, 0); });
    CHECK(Send(list, QLBM_SORTITEMS) == 2);
    CHECK(Texts() == std::vector<std::string>{"two", "zero"});
}

TEST_CASE_FIXTURE(LetterFixture,
                  "a sort leaves every row in order, though the parent changes the rows as it gives texts")
{
    const struct {
        const char* change;
        std::function<void(LetterFixture&, int item)> act;
    } changes[] = {
        {"delete the row asked about", [](LetterFixture& f, int item) { Send(f.list, LB_DELETESTRING, item); }},
        {"delete the first row", [](LetterFixture& f, int) { Send(f.list, LB_DELETESTRING, 0); }},
        {"insert a row first", [](LetterFixture& f, int) { f.AddLetter('m', 0); }},
    };
    // The parent changes the rows at two requests in a row, from each request of the sort on.
    for (const auto& [change, act] : changes) {
        for (int first = 1; first <= 20; ++first) {
            INFO(std::string{change}, " from request ", first);
            Make();
            for (const char letter : {'e', 'b', 'h', 'a', 'g', 'c', 'f', 'd'})
                AddLetter(letter);
            int asked = 0;
            bool sorting = true;
            parent.OnNotify<QCNotify>(QCCNM_GETCELLINFO, [&, act = act](QCNotify& block) {
                const int item = QCNotify_Cell(&block)->nItem;
                if (sorting && (++asked == first || asked == first + 1))
                    act(*this, item);
                return AnswerWithLetter(block, letters);
            });
            const LRESULT answer = Send(list, QLBM_SORTITEMS, MAKEWORD(0, 0));
            sorting = false;
            CHECK(answer == Send(list, LB_GETCOUNT));
            const std::string sorted = Letters();
            CHECK_MESSAGE(std::ranges::is_sorted(sorted), sorted);
        }
    }
}

TEST_CASE_FIXTURE(LetterFixture, "a row deleted while its tabbed text is read is read no further")
{
    Make(kPlainStyle | LBS_USETABSTOPS);
    Columns({40, 40});
    AddLetter('x');
    CellItemA second = TextCell("y");
    second.nItem = 0;
    second.nSubItem = 1;
    Send(list, QLBM_SETITEM, 0, &second);
    const std::string longText(3000, 'L');
    AddRow({TextCell("a"), TextCell(longText.c_str())});
    AnswerLetters([this] { Send(list, LB_DELETESTRING, 0); });

    const LRESULT length = Send(list, LB_GETTEXTLEN, 0);
    REQUIRE(length == 4);
    const GuardedBlock buffer{static_cast<size_t>(length) + 1};
    pending = true;
    CHECK(Send(list, LB_GETTEXT, 0, buffer.Data<char>()) == LB_ERR);
    CHECK(Send(list, LB_GETCOUNT) == 1);
}

TEST_CASE_FIXTURE(LetterFixture,
                  "a text asked for twice is the row's own, though the parent moves it at the first asking")
{
    const struct {
        const char* change;
        std::function<void(HWND)> make;
        LRESULT answer;
        std::string text;
    } rows[] = {
        {"deletes the row", [](HWND list) { Send(list, LB_DELETESTRING, 1); }, LB_ERR, ""},
        {"inserts before it", [](HWND list) { Send(list, LB_INSERTSTRING, 0, "n"); }, 1, "b"},
    };
    for (const auto& [change, make, answer, text] : rows) {
        CAPTURE(change);
        Make();
        for (const char letter : {'a', 'b', 'c'})
            AddLetter(letter);
        // The first asking gives only the length; the text comes at the second, for the row that it names.
        parent.OnNotify<QCNotify>(QCCNM_GETCELLINFO, [&, list = list](QCNotify& block) {
            CellItemA& cell = *QCNotify_Cell(&block);
            if (!(cell.mask & QCCIF_TEXT)) {
                if (std::exchange(pending, false))
                    make(list);
                cell.cchTextMax = 1;
                return 1;
            }
            const LRESULT data = Send(list, LB_GETITEMDATA, cell.nItem);
            cell.pszVal[0] = data == LB_ERR ? '?' : static_cast<char>(data);
            cell.pszVal[1] = 0;
            return 1;
        });
        char buffer[8] = "";
        pending = true;
        CHECK(Send(list, LB_GETTEXT, 1, buffer) == answer);
        CHECK(std::string{answer == LB_ERR ? "" : buffer} == text);
    }
}

TEST_CASE_FIXTURE(LetterFixture,
                  "emptying only the active column empties every row it began with, though the parent adds rows")
{
    Make();
    Columns({60, 60});
    for (const char letter : {'a', 'b', 'c'}) {
        const int item = AddRow({LongCell(letter)});
        CellItemA cell = LetterCell(letter);
        cell.nItem = item;
        cell.nSubItem = 1;
        Send(list, QLBM_SETITEM, 0, &cell);
    }
    UpdateWindow(list);

    // Each emptied row repaints, and the parent adds a row first and one last as it gives the first letter.
    AnswerLetters([this] {
        AddRow({LongCell('n')});
        Send(list, LB_INSERTSTRING, 0, "top");
    });
    Send(list, QCCM_P_CONTROL_01, QLBKEEPROWS_SET, TRUE);
    pending = true;
    CHECK(Send(list, LB_RESETCONTENT) == 0);
    CHECK(!pending);
    CHECK(Texts(1) == std::vector<std::string>{"", "a", "b", "c", ""});
    CHECK(Texts() == std::vector<std::string>{"top", "0", "0", "0", std::to_string('n')});
}

TEST_CASE_FIXTURE(LetterFixture, "a search answers where the row that matched is once the parent has given its text")
{
    Make();
    for (const char letter : {'a', 'b', 'c'})
        AddLetter(letter);
    AnswerLetters([this] { Send(list, LB_INSERTSTRING, 0, "n"); });
    pending = true;
    CHECK(Send(list, LB_FINDSTRINGEXACT, -1, "a") == 1);
    CHECK(Texts() == std::vector<std::string>{"n", "a", "b", "c"});
}

TEST_CASE_FIXTURE(ListFixture, "an edit is stored in the row that it was opened on, wherever the parent has put it")
{
    const struct {
        const char* change;
        std::function<void(HWND)> act;
        std::vector<std::string> texts;
    } cases[] = {
        {"delete the row, add another",
         [](HWND list) {
             Send(list, LB_DELETESTRING, 1);
             Send(list, LB_ADDSTRING, 0, "fresh");
         },
         {"old0", "old2", "fresh"}},
        {"delete the row, insert at its index",
         [](HWND list) {
             Send(list, LB_DELETESTRING, 1);
             Send(list, LB_INSERTSTRING, 1, "fresh");
         },
         {"old0", "fresh", "old2"}},
        {"insert at its index",
         [](HWND list) { Send(list, LB_INSERTSTRING, 1, "fresh"); },
         {"old0", "fresh", "edited", "old2"}},
        {"delete an earlier row", [](HWND list) { Send(list, LB_DELETESTRING, 0); }, {"edited", "old2"}},
    };
    for (const auto& [change, act, texts] : cases) {
        INFO(change);
        Make();
        for (const char* text : {"old0", "old1", "old2"})
            Send(list, LB_ADDSTRING, 0, text);
        Send(list, QLBM_SETEDITCELLSTYLE, QLBECS_EDITCELL);
        parent.OnNotify<QCNotify>(QCCNM_CELLCHANGED, [&, act](QCNotify&) {
            act(list);
            return 0;
        });
        SetFocus(list);
        REQUIRE(Send(list, QLBM_EDITCELL, 1, 0) == 1);
        parent.Clear();
        TypeText("edited");
        PressKey(VK_RETURN);
        CHECK(Texts() == texts);
        CHECK(parent.Count(QLBN_ENDEDITCELL) == 1);
        CHECK(!EditCell());
    }
}

TEST_CASE_FIXTURE(LetterFixture, "the edit opens on the row that the parent was asked about, wherever it has put it")
{
    const struct {
        const char* change;
        UINT code; // the notification in which the parent changes the list
        std::function<void(HWND)> act;
        LRESULT answer;
    } cases[] = {
        {"delete an earlier row, asked to begin", QLBN_INITEDITCELL, [](HWND list) { Send(list, LB_DELETESTRING, 0); },
         0},
        {"insert before it, asked to begin", QLBN_INITEDITCELL, [](HWND list) { Send(list, LB_INSERTSTRING, 0, "n"); },
         2},
        {"delete the row, asked to begin", QLBN_INITEDITCELL, [](HWND list) { Send(list, LB_DELETESTRING, 1); }, -2},
        {"delete an earlier row, asked for its text", 0, [](HWND list) { Send(list, LB_DELETESTRING, 0); }, 0},
        {"delete the row, asked for its text", 0, [](HWND list) { Send(list, LB_DELETESTRING, 1); }, -2},
        // Moving the caret to the row repaints the list, before the parent is asked anything.
        {"delete an earlier row, asked for colours as the caret moves", WM_CTLCOLORLISTBOX,
         [](HWND list) { Send(list, LB_DELETESTRING, 0); }, 0},
        {"insert before it, asked for colours as the caret moves", WM_CTLCOLORLISTBOX,
         [](HWND list) { Send(list, LB_INSERTSTRING, 0, "n"); }, 2},
        {"delete the row, asked for colours as the caret moves", WM_CTLCOLORLISTBOX,
         [](HWND list) { Send(list, LB_DELETESTRING, 1); }, -2},
    };
    for (const auto& [change, code, act, answer] : cases) {
        INFO(change);
        Make();
        for (const char letter : {'a', 'b', 'c'})
            AddLetter(letter);
        Send(list, QLBM_SETEDITCELLSTYLE, QLBECS_EDITCELL);
        AnswerLetters(code ? std::function<void()>{} : [this, act] { act(list); });
        parent.OnCommand(QLBN_INITEDITCELL, [&, act, code] {
            if (code == QLBN_INITEDITCELL && std::exchange(pending, false))
                act(list);
        });
        parent.onMessage = [&, act, code](UINT message, WPARAM, LPARAM) -> Answer {
            if (message == code && code == WM_CTLCOLORLISTBOX && std::exchange(pending, false))
                act(list);
            return {};
        };
        SetFocus(list);
        pending = true;
        CHECK(Send(list, QLBM_EDITCELL, 1, 0) == answer);
        CHECK(!pending);
        pending = false;
        parent.onMessage = {};
        if (answer >= 0) {
            REQUIRE(EditCell());
            CHECK(Send(list, QLBM_GETEDITCELLAXIS, TRUE) == answer);
            CHECK(TextOf(EditCell()) == "b");
        } else {
            CHECK(!EditCell());
        }
        Send(list, QLBM_EDITCELL, -1, -1);
    }
}

TEST_CASE_FIXTURE(LetterFixture, "a row that the parent adds while a new row finds its place leaves the order sorted")
{
    Make(kPlainStyle | LBS_SORT);
    for (const LPCSTR text : {"b", "d", "f", "h"})
        Send(list, LB_ADDSTRING, 0, text);
    AnswerLetters([this] { Send(list, LB_ADDSTRING, 0, "a"); });
    pending = true;
    CHECK(AddLetter('g', -2) == 4);
    CHECK(Letters() == "abdfgh");
}

TEST_CASE_FIXTURE(ListFixture, "an owner-drawn sorted list stays sorted when the parent changes it while it compares")
{
    // Wine's list box ends out of order when the parent deletes a row, so only our own order is checked there.
    const struct {
        const char* change;
        std::function<void(HWND)> act;
        bool judgedBySystem;
    } cases[] = {
        {"add a row", [](HWND list) { Send(list, LB_ADDSTRING, 0, 15); }, true},
        {"delete the first row", [](HWND list) { Send(list, LB_DELETESTRING, 0); }, false},
    };
    for (const auto& [change, act, judgedBySystem] : cases) {
        INFO(change);
        bool pending = false;
        parent.onMessage = [&, act](UINT message, WPARAM, LPARAM lParam) -> Answer {
            if (message == WM_MEASUREITEM) {
                As<MEASUREITEMSTRUCT*>(lParam)->itemHeight = 16;
                return TRUE;
            }
            if (message == WM_DRAWITEM)
                return TRUE;
            if (message != WM_COMPAREITEM)
                return {};
            const auto& pair = *As<COMPAREITEMSTRUCT*>(lParam);
            if (std::exchange(pending, false))
                act(pair.hwndItem);
            return pair.itemData1 < pair.itemData2 ? -1 : pair.itemData1 > pair.itemData2;
        };
        const DWORD style = LBS_OWNERDRAWFIXED | LBS_SORT | WS_VSCROLL;
        const HWND system = parent.Add(WC_LISTBOXA, style, "", {420, 10, 620, 250}, 101);
        Make(kPlainStyle | style);
        for (const HWND box : {list, system}) {
            for (const ULONG_PTR data : {10, 20, 20, 30, 40, 50})
                Send(box, LB_ADDSTRING, 0, data);
            pending = true;
            Send(box, LB_ADDSTRING, 0, 35);
        }
        const std::vector<ULONG_PTR> ours = DataOf(list);
        CHECK(std::ranges::is_sorted(ours));
        CHECK(std::ranges::count(ours, 35) == 1);
        if (judgedBySystem)
            CHECK(ours == DataOf(system));
        DestroyWindow(system);
        parent.onMessage = {};
    }
}

TEST_CASE_FIXTURE(ListFixture, "once the parent has heard that an item goes, it goes, wherever the parent has put it")
{
    const struct {
        const char* change;
        std::function<void(HWND)> act;
        LRESULT answer;
        std::vector<std::string> texts;
    } cases[] = {
        {"insert before it", [](HWND list) { Send(list, LB_INSERTSTRING, 0, "new"); }, 3, {"new", "zero", "two"}},
        {"delete an earlier item", [](HWND list) { Send(list, LB_DELETESTRING, 0); }, 1, {"two"}},
        {"delete it", [](HWND list) { Send(list, LB_DELETESTRING, 1); }, 2, {"zero", "two"}},
    };
    for (const auto& [change, act, answer, texts] : cases) {
        INFO(change);
        std::vector<ULONG_PTR> deleted;
        parent.onMessage = [&, act](UINT message, WPARAM, LPARAM lParam) -> Answer {
            if (message != WM_DELETEITEM)
                return {};
            deleted.push_back(As<DELETEITEMSTRUCT*>(lParam)->itemData);
            if (deleted.back() == 101 && deleted.size() == 1)
                act(list);
            return TRUE;
        };
        AddNumbered(Make(), {"zero", "one", "two"});
        CHECK(Send(list, LB_DELETESTRING, 1) == answer);
        CHECK(Texts() == texts);
        DestroyWindow(std::exchange(list, nullptr));
        std::ranges::sort(deleted);
        CHECK(deleted == std::vector<ULONG_PTR>{100, 101, 102});
        parent.onMessage = {};
    }

    // The selected items are deleted from the last, by what they are rather than where they were.
    std::vector<ULONG_PTR> deleted;
    parent.onMessage = [&](UINT message, WPARAM, LPARAM lParam) -> Answer {
        if (message == WM_DELETEITEM && deleted.empty())
            Send(list, LB_INSERTSTRING, 0, "new");
        if (message == WM_DELETEITEM)
            deleted.push_back(As<DELETEITEMSTRUCT*>(lParam)->itemData);
        return {};
    };
    AddNumbered(Make(kPlainStyle | LBS_MULTIPLESEL), {"zero", "one", "two"});
    Send(list, LB_SETSEL, TRUE, 1);
    Send(list, LB_SETSEL, TRUE, 2);
    CHECK(Send(list, QCCM_DELETEALLSELECTEDITEMS) == 2);
    CHECK(Texts() == std::vector<std::string>{"new", "zero"});
    CHECK(deleted == std::vector<ULONG_PTR>{102, 101});
    parent.onMessage = {};
}

TEST_CASE_FIXTURE(LetterFixture,
                  "a sort leaves every row in order though the parent changes the rows, and fails without its column")
{
    const auto deleteFirst = [this] { Send(list, LB_DELETESTRING, 0); };
    const auto insertFirst = [this] { AddLetter('g', 0); };
    const struct {
        const char* change;
        std::function<void()> act;
        bool inCompare; // in the comparison function, else while a callback text is asked for
        LRESULT answer;
    } cases[] = {
        {"delete a row, asked for a text", deleteFirst, false, 5},
        {"insert a row, asked for a text", insertFirst, false, 7},
        {"delete a row, comparing", deleteFirst, true, 5},
        {"insert a row, comparing", insertFirst, true, 7},
        {"drop the sort column, comparing", [this] { Send(list, QLBM_SETCOLUMNCOUNT, 1, 2); }, true, -1},
    };
    for (const auto& [change, act, inCompare, answer] : cases) {
        INFO(change);
        Make();
        Columns({40, 40});
        // The comparison function sorts by a second column that holds each row's letter as a number.
        for (const char letter : {'f', 'c', 'a', 'e', 'b', 'd'})
            AddRow({LetterCell(letter), LongCell(letter)});
        AnswerLetters(inCompare ? std::function<void()>{} : act);
        pending = !inCompare;
        g_change = inCompare ? act : std::function<void()>{};
        parent.Clear();
        CHECK(Send(list, QLBM_SORTITEMS, inCompare ? 1 : 0, inCompare ? ChangingCompare : nullptr) == answer);
        g_change = {};
        pending = false;
        CHECK(parent.Count(QLBN_ENDSORT) == (answer >= 0));
        if (answer >= 0) {
            CHECK(Send(list, LB_GETCOUNT) == answer);
            const std::string letters = Letters();
            CHECK(std::ranges::is_sorted(letters));
        }
    }
}

TEST_CASE_FIXTURE(ListFixture, "a new row's later cells go to it wherever the parent puts it while the first is drawn")
{
    const TempDirectory folder;
    const std::string file = folder.AddFile("a.txt", "alpha");
    const std::string container = folder.Path() + "\\";
    const auto insertFirst = [](HWND list) { Send(list, LB_INSERTSTRING, 0, "n"); };
    const struct {
        const char* change;
        DWORD style;
        int activeColumn; // -1 for a directory listing of the file
        std::function<void(HWND)> act;
        LRESULT answer;
        std::vector<std::string> rows;
    } cases[] = {
        {"a tabbed text, a row inserted before it", LBS_USETABSTOPS, 0, insertFirst, 2, {"n|-|-", "p|q|r", "a|b|c"}},
        {"a tabbed text, the row deleted",
         LBS_USETABSTOPS,
         0,
         [](HWND list) { Send(list, LB_DELETESTRING, 1); },
         LB_ERR,
         {"p|q|r"}},
        {"a text in the second column, a row inserted before it", 0, 1, insertFirst, 2, {"|n|-", "p|q|r", "|a|-"}},
        {"a file listed, a row inserted before it", 0, -1, insertFirst, 0, {"n|-|-", "p|q|r", "a.txt|5|" + container}},
    };
    for (const auto& [change, style, activeColumn, act, answer, rows] : cases) {
        INFO(change);
        Make(kPlainStyle | style);
        if (activeColumn < 0) {
            Send(list, QLBM_SETDIRSTYLE, QDIRS_SIZE | QDIRS_FOLDER);
            REQUIRE(Send(list, LB_DIR, 0, (folder.Path() + "\\none").c_str()) == 0);
        }
        Columns({60, 60, 200});
        AddRow({TextCell("p"), TextCell("q"), TextCell("r")});
        Send(list, QLBM_SETACTIVECOLUMN, std::max(activeColumn, 0));
        UpdateWindow(child);
        bool pending = true;
        parent.onMessage = [&, act](UINT message, WPARAM, LPARAM) -> Answer {
            if (message == WM_CTLCOLORLISTBOX && std::exchange(pending, false))
                act(list);
            return {};
        };
        if (activeColumn < 0)
            CHECK(Send(list, LB_ADDFILE, 0, file.c_str()) == answer);
        else
            CHECK(Send(list, LB_ADDSTRING, 0, activeColumn ? "a" : "a\tb\tc") == answer);
        parent.onMessage = {};
        CHECK(!pending);
        CHECK(CellsOf(list) == rows);
    }
}

TEST_CASE_FIXTURE(ListFixture,
                  "an edit moved down shows the number of the row that it moved to, though the caret repaints")
{
    Make();
    Columns({60, 60});
    for (const char* name : {"a", "b", "c"})
        AddRow({TextCell(name), LongCell(name[0] == 'a' ? 10 : name[0] == 'b' ? 20 : 30)});
    Send(list, QLBM_SETEDITCELLSTYLE, QLBECS_MOVEABLE);
    SetFocus(list);
    REQUIRE(Send(list, QLBM_EDITCELL, 1, 1) == 1);
    // The caret follows the edit to its new row, and the list repaints its old and new place.
    bool pending = true;
    parent.onMessage = [&](UINT message, WPARAM, LPARAM) -> Answer {
        if (message == WM_CTLCOLORLISTBOX && Send(child, LB_GETCARETINDEX) == 2 && std::exchange(pending, false))
            Send(list, LB_INSERTSTRING, 0, "n");
        return {};
    };
    PressKey(VK_DOWN);
    parent.onMessage = {};
    CHECK(!pending);
    REQUIRE(EditCell());
    CHECK(Send(list, QLBM_GETEDITCELLAXIS, TRUE) == 3);
    CHECK(TextOf(EditCell()) == "30");
    PressKey(VK_RETURN);
    CHECK(CellsOf(list) == std::vector<std::string>{"n|-|-", "a|10|-", "b|20|-", "c|30|-"});
}
