// An edit holds its row from the moment it is asked for: a parent that asks for another edit, ends this one, or
// changes the list meanwhile finds the edit where it was, and each QLBN_BEGINEDITCELL has one QLBN_ENDEDITCELL.
#include "fixture.h"

#include <algorithm>
#include <functional>

using Texts = std::vector<std::string>;

namespace {

// Rows a, b and c, each with its index as its data, in one column; closing an edit stores it.
struct RowsFixture : ListFixture {
    // With callbacks, the rows hold LPSTR_TEXTCALLBACKA in place of a name, so their text has to
    // be asked for with LVN_GETDISPINFO. That gives a test a moment inside the start of an edit at
    // which to act.
    explicit RowsFixture(bool callbacks = false) : ListFixture{LVS_REPORT | LVS_EDITLABELS | LVS_SHOWSELALWAYS}
    {
        AddColumn("Name", 150);
        for (int row = 0; row < 3; ++row) {
            // The data equals the row's first index and travels with the row, so a test can still
            // tell which row it has after a sort or a deletion.
            CellItemA cell{.mask = QCCIF_TYPE | QCCIF_PARAM,
                           .nItem = row,
                           .lParam = row,
                           .type = QCCIT_STRING,
                           .pszVal = callbacks ? LPSTR_TEXTCALLBACKA : const_cast<LPSTR>(kNames[row])};
            REQUIRE(Send(list, QLVM_INSERTITEMA, 0, &cell) == row);
        }
        SetFlags(QLVF_COMMITONCLOSE, QLVF_COMMITONCLOSE);
        SetFocus(child);
        // Drops what the setup itself sent, so that a test sees only the notices of its own steps.
        parent.Clear();
    }

    HWND EditCell() const { return As<HWND>(Send(list, QLVM_GETEDITCELL)); }

    // Gives the edit a new text and closes it, which stores it.
    void Store(LPCSTR text) const
    {
        SetWindowTextA(EditCell(), text);
        // The index -1 ends the edit without opening another. The text is stored because the
        // constructor has set QLVF_COMMITONCLOSE.
        Send(list, QLVM_EDITCELL, -1, 0);
    }

    // The codes of the edit's notices, in order.
    Codes Notices() const
    {
        Codes notices;
        for (const UINT code : parent.Commands()) {
            if (code == QLBN_BEGINEDITCELL || code == QLBN_ENDEDITCELL)
                notices.push_back(code);
        }
        return notices;
    }

    static constexpr LPCSTR kNames[] = {"a", "b", "c"};
};

// A code arrives either in the NMHDR of a WM_NOTIFY or in the high word of a WM_COMMAND's wParam.
// The message is tested first because lParam points to an NMHDR only under WM_NOTIFY.
bool IsCode(UINT message, WPARAM wParam, LPARAM lParam, UINT code)
{
    return (message == WM_NOTIFY && As<NMHDR*>(lParam)->code == code) ||
           (message == WM_COMMAND && HIWORD(wParam) == code);
}

} // namespace

TEST_CASE("an edit asked for while another is starting is refused, and the one starting opens whole")
{
    // Inside the text request that the starting edit sends, and inside the selection of its row.
    const struct {
        const char* name;
        UINT code;
        bool callbacks;
    } places[] = {{"LVN_GETDISPINFO", LVN_GETDISPINFOA, true}, {"LVN_ITEMCHANGING", LVN_ITEMCHANGING, false}};
    for (const auto& [name, code, callbacks] : places) {
        CAPTURE(name);
        RowsFixture f{callbacks};
        f.parent.OnNotify<NMLVDISPINFOA>(LVN_GETDISPINFOA, [](NMLVDISPINFOA& block) {
            // A request without room for a character and its terminator is passed over. The
            // remainder keeps the index within the three names.
            if ((block.item.mask & LVIF_TEXT) && block.item.pszText && block.item.cchTextMax > 1)
                lstrcpynA(block.item.pszText, RowsFixture::kNames[block.item.iItem % 3], block.item.cchTextMax);
            return 0;
        });
        std::vector<LRESULT> nested;
        bool asking = false;
        f.parent.onMessage = [&](UINT message, WPARAM wParam, LPARAM lParam) -> Answer {
            // The nested requests name rows 1 and 2, not row 0 whose edit is starting, so a
            // request that got through would show as another row or text. No more are made once
            // two answers are in.
            if (asking && IsCode(message, wParam, lParam, code) && nested.size() < 2)
                nested.push_back(Send(f.list, QLVM_EDITCELL, nested.size() + 1, 0));
            return std::nullopt;
        };
        // The flag is up only during this one call, so the same notifications sent by the later
        // checks ask for nothing.
        asking = true;
        const HWND edit = As<HWND>(Send(f.list, QLVM_EDITCELL, 0, 0));
        asking = false;
        REQUIRE(!nested.empty());
        // An answer of 0 means that no edit window was made, so every nested request has to give
        // 0.
        CHECK(std::ranges::count(nested, 0) == static_cast<int>(nested.size()));
        REQUIRE(edit);
        CHECK(f.EditCell() == edit);
        CHECK(Send(f.list, QLVM_GETEDITCELLAXIS, TRUE) == 0);
        CHECK(TextOf(edit) == "a");
        f.Store("typed");
        f.parent.onMessage = nullptr;
        CHECK(f.Notices() == Codes{QLBN_BEGINEDITCELL, QLBN_ENDEDITCELL});
        if (!callbacks)
            CHECK(f.Column(0) == Texts{"typed", "b", "c"});
    }
}

TEST_CASE("an edit stays open while its window paints, whatever asks it to end")
{
    const struct {
        const char* name;
        std::function<void(HWND list, HWND edit)> end;
    } ends[] = {
        {"QLVM_EDITCELL(-1)", [](HWND list, HWND) { Send(list, QLVM_EDITCELL, -1, 0); }},
        {"another edit", [](HWND list, HWND) { Send(list, QLVM_EDITCELL, 1, 0); }},
        {"Escape", [](HWND, HWND edit) { Send(edit, WM_KEYDOWN, VK_ESCAPE, 0); }},
        {"Return", [](HWND, HWND edit) { Send(edit, WM_KEYDOWN, VK_RETURN, 0); }},
        {"a deletion", [](HWND list, HWND) { Send(list, LVM_DELETEITEM, 2); }},
    };
    for (const auto& [name, end] : ends) {
        CAPTURE(name);
        RowsFixture f;
        f.SetFlags(QLVF_CANCELONESCAPE | QLVF_HANDLERETURN, QLVF_CANCELONESCAPE | QLVF_HANDLERETURN);
        const HWND edit = As<HWND>(Send(f.list, QLVM_EDITCELL, 0, 0));
        REQUIRE(edit);
        bool ended = false;
        f.parent.onMessage = [&](UINT message, WPARAM, LPARAM lParam) -> Answer {
            // The colour request names the list as its control, not the edit. The exchange stands
            // last, so only a matching request uses up the single turn, and a repaint caused by
            // the action does not run it again.
            if (message == WM_CTLCOLOREDIT && As<HWND>(lParam) == f.list && !std::exchange(ended, true)) {
                end(f.list, edit);
                // Checked inside the paint, right after the action, because this is where the
                // window has to survive.
                CHECK(IsWindow(edit));
                CHECK(f.EditCell() == edit);
            }
            return std::nullopt;
        };
        // Invalidating and then updating makes the edit paint before UpdateWindow returns, so the
        // action runs inside that paint and not at some later time.
        InvalidateRect(edit, nullptr, TRUE);
        UpdateWindow(edit);
        f.parent.onMessage = nullptr;
        REQUIRE(ended);
        CHECK(f.EditCell() == edit);
        f.Store("typed");
        // Row c is still there in every round, so the deletion asked for during the paint was
        // refused. The edit can still be closed in the usual way and stores its text.
        CHECK(f.Column(0) == Texts{"typed", "b", "c"});
        CHECK(f.Notices() == Codes{QLBN_BEGINEDITCELL, QLBN_ENDEDITCELL});
    }
}

TEST_CASE("an edit opened inside a sort's compare stores into its row where the sort has put it")
{
    RowsFixture f;
    // Static, so that the compare below can use it without a capture and still convert to the
    // plain function pointer that LVM_SORTITEMS takes.
    static std::function<void()> inside;
    const auto compare = [](LPARAM first, LPARAM second, LPARAM) -> int {
        // The action is taken out before it runs, so it happens in the first comparison only, even
        // if it led to further ones.
        if (inside)
            std::exchange(inside, nullptr)();
        // Puts the larger data first: 0, 1, 2 for a, b, c becomes 2, 1, 0, which reads c, b, a.
        return second - first;
    };
    inside = [&] { Send(f.list, QLVM_EDITCELL, 2, 0); };
    CHECK(Send(f.list, LVM_SORTITEMS, 0, +compare));
    REQUIRE(f.Column(0) == Texts{"c", "b", "a"});
    REQUIRE(f.EditCell());
    // The edit was asked for on index 2, which was c. The sort has moved c to index 0, and the
    // edit must report that place.
    CHECK(Send(f.list, QLVM_GETEDITCELLAXIS, TRUE) == 0);
    f.Store("typed");
    CHECK(f.Column(0) == Texts{"typed", "b", "a"});
    // Data 2 belongs to c, so the text went into the right row and not merely into the right
    // index.
    CHECK(Send(f.list, QLVM_GETITEMDATA, 0) == 2);
}

TEST_CASE("a message's index names the row it named when the message came, whatever the edit's end changes")
{
    const struct {
        const char* name;
        std::function<LRESULT(HWND)> send;
        LRESULT answer;
        Texts after;
        std::vector<LRESULT> data;
    } messages[] = {
        {"LVM_DELETEITEM(1)", [](HWND list) { return Send(list, LVM_DELETEITEM, 1); }, TRUE, {"c"}, {2}},
        {"LVM_SETITEMTEXTA(1)",
         [](HWND list) {
             LVITEMA text{.pszText = const_cast<LPSTR>("B")};
             return Send(list, LVM_SETITEMTEXTA, 1, &text);
         },
         TRUE,
         {"B", "c"},
         {1, 2}},
        {"LVM_SETITEMA(1)",
         [](HWND list) {
             LVITEMA item{.mask = LVIF_TEXT, .iItem = 1, .pszText = const_cast<LPSTR>("B")};
             return Send(list, LVM_SETITEMA, 0, &item);
         },
         TRUE,
         {"B", "c"},
         {1, 2}},
        {"LVM_DELETEITEM(0), the edit's own row",
         [](HWND list) { return Send(list, LVM_DELETEITEM, 0); },
         FALSE,
         {"b", "c"},
         {1, 2}},
    };
    for (const auto& [name, send, answer, after, data] : messages) {
        CAPTURE(name);
        RowsFixture f;
        REQUIRE(Send(f.list, QLVM_EDITCELL, 0, 0));
        // The tested message ends the edit first, and the parent then deletes a. A message for
        // index 1 still means b, now at 0: deleting it leaves c with data 2. A message for index 0
        // finds its row already gone, so it answers FALSE and must not touch b.
        f.parent.OnCommand(QLBN_ENDEDITCELL, [&] { Send(f.list, LVM_DELETEITEM, 0); });
        CHECK(send(f.list) == answer);
        CHECK(f.Column(0) == after);
        std::vector<LRESULT> values;
        for (int item = 0; item < f.Count(); ++item)
            values.push_back(Send(f.list, QLVM_GETITEMDATA, item));
        CHECK(values == data);
    }
}

TEST_CASE("a repaint inside LVN_DELETEITEM draws only the rows that are left")
{
    RowsFixture f;
    f.SetFlags(QLVF_EXTENDEDREPORT, QLVF_EXTENDEDREPORT);
    int painted = 0;
    f.parent.OnNotify<NMLISTVIEW>(LVN_DELETEITEM, [&](NMLISTVIEW&) {
        // The paint is forced while the notification is still being answered, in the middle of the
        // deletion.
        InvalidateRect(f.child, nullptr, TRUE);
        UpdateWindow(f.child);
        ++painted;
        return 0;
    });
    CHECK(Send(f.list, LVM_DELETEITEM, 1));
    CHECK(Send(f.list, LVM_DELETEALLITEMS));
    // One notification for the single deletion and one for each of the two rows left: 1 + 2 = 3.
    CHECK(painted == 3);
}

// A move costs the same among many rows as among few: it reads and writes the two rows, not the list.
TEST_CASE("a move sends the child as many messages among a thousand rows as among ten")
{
    const auto messagesOfMove = [](int rows) {
        ListFixture f{LVS_REPORT};
        f.AddColumn("Name");
        for (int row = 0; row < rows; ++row)
            f.AddRow({TextCell("row")});
        LVITEMA selected{.state = LVIS_SELECTED, .stateMask = LVIS_SELECTED};
        Send(f.list, LVM_SETITEMSTATE, rows / 2, &selected);
        int sent = 0;
        // The spy starts once the rows are in and one is selected, so it counts the messages of
        // the move alone.
        const MessageSpy spy{f.child, [&](UINT, WPARAM, LPARAM) -> Answer {
                                 ++sent;
                                 return std::nullopt;
                             }};
        // The row comes from the middle, 500 of 1000 or 5 of 10, so that shifting the rows behind
        // it one by one would show in the count.
        CHECK(Send(f.list, QCCM_MOVEITEMDOWN, rows / 2) == rows / 2 + 1);
        return sent;
    };
    CHECK(messagesOfMove(1000) == messagesOfMove(10));
}
