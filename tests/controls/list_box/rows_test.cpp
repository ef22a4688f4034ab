// Rows that the list box holds across a call out: an edit, a message's index, a move, a sort and a search each find
// their row again wherever the parent has put it meanwhile.
#include "fixture.h"

#include <tests/support/thread.h>

#include <algorithm>
#include <atomic>
#include <functional>

namespace {

// Tests that need single selection call Make again with their own style, and have to set the edit
// style again if they edit.
struct RowsFixture : ListFixture {
    RowsFixture()
    {
        Make(kPlainStyle | LBS_EXTENDEDSEL);
        Send(list, QLBM_SETEDITCELLSTYLE, QLBECS_EDITCELL);
    }

    void Add(std::initializer_list<const char*> texts) const
    {
        // Item data runs from 100 in the order of adding, so B in A, B, C has 101. The index comes
        // from LB_ADDSTRING's answer, which ties the data to the right row wherever the text was
        // put.
        int data = 100;
        for (const char* text : texts)
            Send(list, LB_SETITEMDATA, Send(list, LB_ADDSTRING, 0, text), data++);
    }

    // The search starts from the top and gives LB_ERR, which is -1, when no row has the text.
    int IndexOf(const char* text) const { return Send(list, LB_FINDSTRINGEXACT, -1, text); }

    // Stores the open edit with the text.
    void Commit(const char* text) const
    {
        REQUIRE(EditCell());
        SetWindowTextA(EditCell(), text);
        // Row -1 closes the edit. Column 0 stores its text, where the tests that just want it
        // closed pass -1 for both.
        CHECK(Send(list, QLBM_EDITCELL, -1, 0) >= 0);
    }

    // Once no edit is open, the number of begins must equal the number of ends; a difference means
    // that the parent was told of one without the other.
    int Begun() const { return parent.Count(QLBN_BEGINEDITCELL); }
    int Ended() const { return parent.Count(QLBN_ENDEDITCELL); }

    // Rows whose texts the parent gives, each its letter; `onAsk` runs as the parent is asked, until it is cleared.
    void AddLetters(std::initializer_list<char> added)
    {
        for (const char letter : added) {
            CellItemA cell = TextCell(LPSTR_TEXTCALLBACKA);
            cell.mask |= QCCIF_PARAM;
            cell.nItem = -1;
            // The letter travels as the row's item data, so the parent can tell which text is
            // wanted even after the rows have moved.
            cell.lParam = letter;
            Send(list, QLBM_INSERTITEM, 0, &cell);
        }
        parent.OnNotify<QCNotify>(QCCNM_GETCELLINFO, [this](QCNotify& block) {
            // Emptied before it runs, since what it does may make the control ask again and would
            // otherwise start it once more.
            if (onAsk)
                std::exchange(onAsk, {})();
            return AnswerWithLetter(block, letters);
        });
    }

    // Lets the list box have its timers until the edit has closed, for a while at most.
    void WaitForEditToEnd() const
    {
        // The unsigned subtraction stays right when the tick count wraps: from 0xFFFFFFF0 to 0x10
        // is 32. After a second the loop gives up, so callers still have to check that the edit
        // has gone.
        for (const DWORD start = GetTickCount(); EditCell() && GetTickCount() - start < 1000; Sleep(10))
            PumpMessages();
    }

    std::function<void()> onAsk;
    char letters[26][2] = {};
};

using Rows = std::vector<std::string>;

// A global, because the comparison is a plain function with no room for a context pointer.
std::function<void()> g_inCompare;
int WINAPI CompareOnce(HWND, const CellItemA* first, const CellItemA* second)
{
    if (g_inCompare)
        std::exchange(g_inCompare, {})();
    return lstrcmpA(first->pszVal, second->pszVal);
}

} // namespace

TEST_CASE_FIXTURE(RowsFixture, "an edit opened while rows move is stored into its own row wherever it has gone")
{
    SUBCASE("opened in a sort's compare")
    {
        Add({"A", "B", "C"});
        // Runs inside the first comparison, while the sort is still under way. C stands at 2 then
        // and ends at 0, and the text stored later must follow it.
        g_inCompare = [this] { Send(list, QLBM_EDITCELL, IndexOf("C"), 0); };
        // The high byte 1 asks for descending order, as the expected C2, B, A shows.
        CHECK(Send(list, QLBM_SORTITEMS, MAKEWORD(0, 1), CompareOnce) == 3);
        Commit("C2");
        CHECK(Texts() == Rows{"C2", "B", "A"});
    }
    SUBCASE("opened as the first of the selected rows is deleted")
    {
        Add({"A", "B", "C", "D", "E", "F"});
        Send(list, LB_SETSEL, TRUE, 0);
        Send(list, LB_SETSEL, TRUE, 2);
        bool first = true;
        parent.onMessage = [&](UINT message, WPARAM, LPARAM) -> Answer {
            // A and C are selected. D is at 3 when the edit opens during A's deletion and at 1
            // once both have gone, where D2 must arrive.
            if (message == WM_DELETEITEM && std::exchange(first, false))
                Send(list, QLBM_EDITCELL, IndexOf("D"), 0);
            return message == WM_DELETEITEM ? Answer{TRUE} : std::nullopt;
        };
        CHECK(Send(list, QCCM_DELETEALLSELECTEDITEMS) == 2);
        parent.onMessage = {};
        Commit("D2");
        CHECK(Texts() == Rows{"B", "D2", "E", "F"});
    }
    CHECK(Begun() == Ended());
}

// Each case opens an edit on A and sends a message that ends it; on hearing of the end, the parent
// deletes a row. In the first case it deletes A, so B slides from 1 to 0. The message's index 1
// must still mean B, which leaves C alone and the answer 1 for the rows left. When B itself was
// deleted, the message must fail and not fall on C.
TEST_CASE_FIXTURE(RowsFixture, "a message's index names the row it named when it came, though the edit's end moves it")
{
    const struct {
        const char* name;
        int deleted; // by the parent, as it hears that the edit ends
        UINT message;
        WPARAM wParam;
        LPARAM lParam;
        LRESULT answer;
        Rows texts;
        LRESULT dataOfB;
    } cases[] = {
        {"a row above deleted, then B deleted", 0, LB_DELETESTRING, 1, 0, 1, {"C"}, LB_ERR},
        {"a row above deleted, then B's data set", 0, LB_SETITEMDATA, 1, 99, 0, {"B", "C"}, 99},
        {"a row above deleted, then B moved down", 0, QCCM_MOVEITEMDOWN, 1, 0, 1, {"C", "B"}, 101},
        {"B itself deleted, then deleted again", 1, LB_DELETESTRING, 1, 0, LB_ERR, {"A", "C"}, LB_ERR},
        {"B itself deleted, then moved", 1, QCCM_MOVEITEMUP, 1, 0, -1, {"A", "C"}, LB_ERR},
    };
    for (const auto& [name, deleted, message, wParam, lParam, answer, texts, dataOfB] : cases) {
        CAPTURE(name);
        Make(kPlainStyle);
        Send(list, QLBM_SETEDITCELLSTYLE, QLBECS_EDITCELL);
        Add({"A", "B", "C"});
        REQUIRE(Send(list, QLBM_EDITCELL, 0, 0) == 0);
        parent.OnCommand(QLBN_ENDEDITCELL, [this, row = deleted] { Send(list, LB_DELETESTRING, row); });
        CHECK(Send(list, message, wParam, lParam) == answer);
        // Disarms the parent, so that nothing below can delete another row.
        parent.OnCommand(QLBN_ENDEDITCELL, [] {});
        CHECK(Texts() == texts);
        const int b = IndexOf("B");
        CHECK((b < 0 ? LB_ERR : Send(list, LB_GETITEMDATA, b)) == dataOfB);
    }
}

TEST_CASE_FIXTURE(RowsFixture, "an edit asked for while another is starting is refused, and each begin has one end")
{
    AddLetters({'a', 'b', 'c'});
    LRESULT nested = 0;
    // The edit's start asks for the text it opens with; the parent changes the list there and asks for another edit.
    onAsk = [&] {
        Send(list, LB_SETTOPINDEX, 0);
        // -2 is the answer to an edit request that comes at a bad moment, as opposed to one that
        // names no row.
        nested = Send(list, QLBM_EDITCELL, 2, 0);
    };
    Send(list, QLBM_EDITCELL, 1, 0);
    CHECK(nested == -2);
    Send(list, QLBM_EDITCELL, -1, -1);
    CHECK(Begun() == Ended());
}

TEST_CASE_FIXTURE(RowsFixture, "an edit is not ended while it paints, and ends once it has painted")
{
    Add({"A", "B"});
    REQUIRE(Send(list, QLBM_EDITCELL, 0, 0) == 0);
    bool shownInside = false;
    LRESULT closed = 0;
    int colourRequests = 0;
    parent.onMessage = [&](UINT message, WPARAM, LPARAM) -> Answer {
        // The count goes up for WM_CTLCOLOREDIT alone, and only the first of them acts, so
        // repeated painting does not repeat the requests.
        if (message != WM_CTLCOLOREDIT || colourRequests++)
            return std::nullopt;
        closed = Send(list, QLBM_EDITCELL, -1, -1);
        // Adding a row also calls for the edit to end, yet it has to stay visible until its
        // painting is over.
        Send(list, LB_ADDSTRING, 0, "C");
        shownInside = IsWindowVisible(EditCell());
        return std::nullopt;
    };
    InvalidateRect(EditCell(), nullptr, TRUE);
    // Sends WM_PAINT at once, so the handler has run before the checks below.
    UpdateWindow(EditCell());
    parent.onMessage = {};
    REQUIRE(colourRequests > 0);
    CHECK(closed == -2);
    CHECK(shownInside);
    // The refused end is made up for later from a timer, which needs messages to be pumped.
    WaitForEditToEnd();
    CHECK(!EditCell());
    CHECK(Begun() == Ended());
    CHECK(Send(list, LB_GETCOUNT) == 3);
}

TEST_CASE_FIXTURE(RowsFixture, "a move refuses a sort that the parent asks for while the rows repaint")
{
    Make(kPlainStyle);
    Add({"b", "a", "d", "c"});
    Send(list, LB_SETCURSEL, 3);
    LRESULT sorted = 0;
    bool once = true;
    parent.onMessage = [&](UINT message, WPARAM, LPARAM) -> Answer {
        if (message == WM_CTLCOLORLISTBOX && std::exchange(once, false))
            sorted = Send(list, QCCM_SORTITEMS);
        return std::nullopt;
    };
    // The answer is the higher index of the two rows exchanged, 3, although c itself ends at 2.
    CHECK(Send(list, QCCM_MOVEITEMUP, 3) == 3);
    parent.onMessage = {};
    CHECK(!once);
    CHECK(sorted == -1);
    // Had the nested sort run, a would stand before b.
    CHECK(Texts() == Rows{"b", "a", "c", "d"});
    CHECK(Send(list, LB_GETCURSEL) == 2);
}

TEST_CASE_FIXTURE(RowsFixture, "a move takes the selection, the caret and the anchor with its two rows")
{
    Add({"a", "b", "c", "d", "e"});
    Send(list, LB_SETSEL, TRUE, 1);
    Send(list, LB_SETSEL, TRUE, 4);
    Send(list, LB_SETANCHORINDEX, 1);
    Send(list, LB_SETCARETINDEX, 2);
    // Moving b down gives a, c, b, d, e: b takes its selection and the anchor to 2, and c takes
    // the caret to 1. Moving e up then puts it at 3, so 2 and 3 are selected.
    CHECK(Send(list, QCCM_MOVEITEMDOWN, 1) == 2);
    CHECK(Send(list, QCCM_MOVEITEMUP, 4) == 4);
    CHECK(Texts() == Rows{"a", "c", "b", "e", "d"});
    std::vector<int> selected(5);
    selected.resize(Send(list, LB_GETSELITEMS, 5, selected.data()));
    CHECK(selected == std::vector<int>{2, 3});
    CHECK(Send(list, LB_GETANCHORINDEX) == 2);
    CHECK(Send(list, LB_GETCARETINDEX) == 1);
}

TEST_CASE_FIXTURE(ListFixture, "a sort ends while another thread keeps adding rows, and leaves every row in order")
{
    Make(kPlainStyle | WS_VISIBLE);
    constexpr int kRows = 3000;
    for (int row = 0; row < kRows; ++row) {
        // 7919 and 3000 have no common factor, so the numbers 3000 to 5999 occur once each in
        // scattered order; row 1 gets 4919. All have four digits, which makes text order the same
        // as number order.
        const std::string text = std::to_string((row * 7919) % kRows + kRows);
        Send(list, LB_ADDSTRING, 0, text.c_str());
    }
    std::atomic<bool> done = false;
    std::atomic<int> added = 0;
    const DWORD start = GetTickCount();
    constexpr DWORD kStreamLength = 8000;
    Thread stream{[&] {
        for (int row = 0; !done && GetTickCount() - start < kStreamLength; ++row) {
            // Odd rows count down from 5998 and even ones up from 3000, so new texts belong near
            // both ends of the sorted list.
            const std::string text = std::to_string(row % 2 ? 5999 - row : 3000 + row);
            // A message sent to another thread's window waits until that thread takes messages, so
            // this thread stands still unless the main one pumps or the sort lets messages in.
            SendMessageA(list, LB_ADDSTRING, 0, As<LPARAM>(text.c_str()));
            ++added;
            Sleep(5);
        }
    }};
    // Makes sure that the stream is running before the sort begins.
    while (added < 3)
        PumpMessages();
    const LRESULT count = Send(list, QCCM_SORTITEMS);
    const DWORD took = GetTickCount() - start;
    done = true;
    // Waiting without pumping would hang, as the stream may be inside SendMessageA.
    while (WaitForSingleObject(stream.Handle(), 10) == WAIT_TIMEOUT)
        PumpMessages();

    // Half the stream's length, so a sort that merely waited for the stream to run dry fails.
    CHECK(took < kStreamLength / 2);
    REQUIRE(count >= kRows);
    const Rows texts = Texts();
    // The count covers the rows that were sorted; those added afterwards follow them in any order.
    CHECK(std::is_sorted(texts.begin(), texts.begin() + count));
}

TEST_CASE_FIXTURE(RowsFixture, "a search answers where the matching row now is, though asking for a text adds a row")
{
    AddLetters({'a', 'b', 'c'});
    // c is at 2 when the search asks for its first text. The z put in at 0 moves it to 3, and 3
    // has to be the answer.
    onAsk = [this] { Send(list, LB_INSERTSTRING, 0, "z"); };
    CHECK(Send(list, LB_FINDSTRINGEXACT, -1, "c") == 3);
}
