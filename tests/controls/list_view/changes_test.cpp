// A parent that changes the list inside the notifications of a deletion, a sort, a sorted insert or a move: what it
// asks is carried out where a system list view would survive it, and refused where the child is in the middle of its
// own work on the rows; the control's own work lands on the rows it meant.
#include "fixture.h"

#include <algorithm>
#include <functional>

using Texts = std::vector<std::string>;

namespace {

// Compares the item data and not the texts. The values in these tests are small, so the difference
// fits in an int.
int CALLBACK Descending(LPARAM first, LPARAM second, LPARAM) { return second - first; }

// A change that the parent makes, and what the control answers it with where it refuses it.
struct Change {
    const char* name;
    std::function<LRESULT(HWND)> make;
    LRESULT refused;
    // True for a change that keeps all the rows but alters their order. A running move refuses
    // just these, and a sorted insert may find its neighbours out of order after them.
    bool reorders = false;
};

// The tests run through the whole table, but one takes the insertion by its position, 3, and
// another knows it by its name, so keep both when adding entries. A refused message answers FALSE
// where it reports success and -1 where it reports an index.
const Change kChanges[] = {
    {"delete item 0", [](HWND list) { return Send(list, LVM_DELETEITEM, 0); }, FALSE},
    {"delete item 1", [](HWND list) { return Send(list, LVM_DELETEITEM, 1); }, FALSE},
    {"delete all", [](HWND list) { return Send(list, LVM_DELETEALLITEMS); }, FALSE},
    {"insert at 0",
     [](HWND list) {
         CellItemA cell = TextCell("x");
         return Send(list, QLVM_INSERTITEMA, 0, &cell);
     },
     -1},
    {"sort", [](HWND list) { return Send(list, LVM_SORTITEMS, 0, Descending); }, FALSE, true},
    {"move", [](HWND list) { return Send(list, QCCM_MOVEITEMDOWN, 0); }, -1, true},
    {"delete a column", [](HWND list) { return Send(list, LVM_DELETECOLUMN, 1); }, FALSE},
};

// Rows a to e, each with its index as its data and image, in two columns.
struct RowsFixture : ListFixture {
    explicit RowsFixture(DWORD style = LVS_REPORT | LVS_SHOWSELALWAYS) : ListFixture{style}
    {
        AddColumn("Name");
        AddColumn("Data");
        for (int row = 0; row < 5; ++row) {
            const char text[] = {static_cast<char>('a' + row), 0};
            CellItemA cell{.mask = QCCIF_TYPE | QCCIF_PARAM,
                           .nItem = row,
                           .lParam = row,
                           .type = QCCIT_STRING,
                           .pszVal = const_cast<LPSTR>(text)};
            REQUIRE(Send(list, QLVM_INSERTITEMA, 0, &cell) == row);
            CellItemA data = LongCell(row);
            data.nItem = row;
            data.nSubItem = 1;
            REQUIRE(Send(list, QLVM_SETITEMA, 0, &data));
            Send(list, QLVM_SETITEMIMAGE, row, row);
        }
        // Filling the list has sent notifications too; the counts in the tests start from here.
        parent.Clear();
    }

    void Select(int item) const
    {
        LVITEMA state{.state = LVIS_FOCUSED | LVIS_SELECTED, .stateMask = LVIS_FOCUSED | LVIS_SELECTED};
        Send(list, LVM_SETITEMSTATE, item, &state);
    }

    // Every row's text agrees with its data, its image and its second cell; the parent's "x" has none of them.
    void CheckWhole() const
    {
        // The parent's change may have deleted the second column, in which case there is nothing
        // to compare in it.
        const bool second = Send(list, QLVM_GETCOLUMNCOUNT) > 1;
        for (int item = 0; item < Count(); ++item) {
            CAPTURE(item);
            if (Text(item, 0) == "x")
                continue;
            // The data is the key to the rest: a row with data 2 must read c, have image 2 and
            // show 2 in its second cell. A row put together from two others fails at least one of
            // these.
            const LRESULT data = Send(list, QLVM_GETITEMDATA, item);
            CHECK(Text(item, 0) == std::string(1, static_cast<char>('a' + data)));
            CHECK(Send(list, QLVM_GETITEMIMAGE, item) == data);
            if (second)
                CHECK(Text(item, 1) == std::to_string(data));
        }
    }

    // Reads the texts anew at each call, so the answer holds only until the rows change again; -1
    // means that the row has gone.
    int IndexOf(const std::string& text) const
    {
        const Texts texts = Column(0);
        const auto found = std::ranges::find(texts, text);
        return found != texts.end() ? static_cast<int>(found - texts.begin()) : -1;
    }

    // The parent makes the change at the first arrival of the code, and notes the answer.
    void ChangeAt(UINT code, const Change& change)
    {
        // Starts afresh, so that one fixture can be armed several times.
        answer.reset();
        made = false;
        // Holds the change by reference, which is fine for entries of kChanges but would not be
        // for a temporary.
        const auto make = [this, &change] {
            // Marked before the change is made, because the change sends notifications of its own,
            // often with the same code.
            if (!std::exchange(made, true))
                answer = change.make(list);
        };
        parent.onMessage = [this, code, make](UINT message, WPARAM wParam, LPARAM lParam) -> Answer {
            // The code may come as a WM_NOTIFY, as a WM_COMMAND or as the message WM_COMPAREITEM
            // itself. Notifications must come from the list, so that those of its child windows do
            // not set the change off.
            if ((message == WM_NOTIFY && As<NMHDR*>(lParam)->code == code && As<NMHDR*>(lParam)->hwndFrom == list) ||
                (message == WM_COMMAND && HIWORD(wParam) == code) || (message == code && code == WM_COMPAREITEM))
                make();
            // The parent only acts and never answers, so the control goes on as it would with a
            // parent that has no opinion.
            return std::nullopt;
        };
    }

    // Empty until the change has been made, so requiring a value also proves that the notification
    // came.
    std::optional<LRESULT> answer;
    bool made = false;
};

} // namespace

TEST_CASE("a deletion goes to the row that the parent is told of, wherever the parent moves it meanwhile")
{
    for (const UINT code : {UINT{LVN_ITEMCHANGING}, UINT{QLVN_DELETINGITEM}, UINT{LVN_DELETEITEM}}) {
        for (const Change& change : kChanges) {
            for (const bool selected : {false, true}) {
                CAPTURE(code);
                const std::string name = change.name;
                CAPTURE(name);
                CAPTURE(selected);
                // A new list for each combination, as the change leaves the rows in a different
                // state each time.
                RowsFixture f;
                f.Select(1);
                // Only after Select, which changes an item's state and would itself send
                // LVN_ITEMCHANGING.
                f.ChangeAt(code, change);
                // The 1 is success for the single deletion and the number of rows deleted for the
                // other. The index 1 names b, and b must go even if the parent's change has put
                // another row there.
                CHECK(Send(f.list, selected ? QCCM_DELETEALLSELECTEDITEMS : LVM_DELETEITEM, 1) == 1);
                REQUIRE(f.answer);
                CHECK(*f.answer != change.refused);
                f.parent.onMessage = nullptr;
                CHECK(f.IndexOf("b") == -1);
                f.CheckWhole();
                // Every row that went was told of, once each; the one asked for also when the parent deleted it.
                const int inserted = name == "insert at 0";
                // The rows that there ever were, less those left. With the insertion that is 5 + 1
                // - 5 = 1, for b alone; after delete all it is 5 - 0 = 5.
                CHECK(f.parent.Count(LVN_DELETEITEM) == 5 + inserted - f.Count());
                // At least as many, since b can be announced twice: by the deletion under test and
                // by the parent's own.
                CHECK(f.parent.Count(QLVN_DELETINGITEM) >= f.parent.Count(LVN_DELETEITEM));
            }
        }
    }
}

TEST_CASE("a sort by the caller's comparison finishes on the rows it began with")
{
    // Static, so that the comparison can use it without a capture; a lambda with captures does not
    // convert to the function pointer that the message needs.
    static std::function<void()> inside;
    const auto compare = [](LPARAM first, LPARAM second, LPARAM) -> int {
        // Emptied before the call, so the change is tried during the first comparison only.
        if (inside)
            std::exchange(inside, nullptr)();
        return first - second;
    };
    for (const Change& change : kChanges) {
        const std::string name = change.name;
        CAPTURE(name);
        RowsFixture f;
        // Turns the rows to e, d, c, b, a, so that the sort under test has work to do and the
        // final order proves that it was finished.
        Send(f.list, LVM_SORTITEMS, 0, Descending);
        std::optional<LRESULT> answer;
        inside = [&] { answer = change.make(f.list); };
        // The plus turns the lambda into a plain function pointer.
        CHECK(Send(f.list, LVM_SORTITEMS, 0, +compare));
        REQUIRE(answer);
        // Unlike in a deletion, even the changes that only remove or add a row are refused while
        // the rows are being compared.
        CHECK(*answer == change.refused);
        CHECK(f.Column(0) == Texts{"a", "b", "c", "d", "e"});
        f.CheckWhole();
    }
}

TEST_CASE("a sort by an owner-drawn column compares the rows it began with, and a sorted insert finds its place again")
{
    const auto byData = [](COMPAREITEMSTRUCT& pair) {
        return static_cast<LRESULT>(pair.itemData1) - static_cast<LRESULT>(pair.itemData2);
    };
    for (const Change& change : kChanges) {
        const std::string name = change.name;
        CAPTURE(name);
        ListFixture f{LVS_REPORT | LVS_SORTASCENDING};
        f.AddColumn("Drawn");
        f.AddColumn("Other");
        f.SetFlags(QLVF_HEADERSORT, QLVF_HEADERSORT);
        std::optional<LRESULT> answer;
        // Off while the list is filled, since each of those inserts makes comparisons as well.
        bool armed = false;
        f.parent.onMessage = [&](UINT message, WPARAM, LPARAM lParam) -> Answer {
            if (message != WM_COMPAREITEM)
                return std::nullopt;
            if (std::exchange(armed, false))
                answer = change.make(f.list);
            return byData(*As<COMPAREITEMSTRUCT*>(lParam));
        };
        const auto insert = [&](LPARAM data) {
            // An owner-drawn cell has no text to sort by, so the control has to ask the parent
            // with WM_COMPAREITEM.
            CellItemA cell{.mask = QCCIF_TYPE | QCCIF_PARAM, .nItem = -1, .lParam = data, .type = QCCIT_OWNERDRAW};
            return Send(f.list, QLVM_INSERTITEMA, 0, &cell);
        };
        for (const LPARAM data : {50, 10, 40, 20, 30})
            insert(data);
        const auto data = [&] {
            std::vector<LRESULT> values;
            for (int item = 0; item < f.Count(); ++item)
                values.push_back(Send(f.list, QLVM_GETITEMDATA, item));
            return values;
        };
        REQUIRE(data() == std::vector<LRESULT>{10, 20, 30, 40, 50});

        // The parent's change is carried out, and the search for the new row's place begins again.
        armed = true;
        // With item 0 deleted in the meantime the rows are 20, 30, 40, 50, and 35 has to land at
        // 2. A place worked out before the deletion would be one too far.
        const int at = insert(35);
        REQUIRE(answer);
        CHECK(*answer != change.refused);
        const std::vector<LRESULT> values = data();
        REQUIRE(at >= 0);
        CHECK(values[at] == 35);
        std::vector<LRESULT> drawn = values; // the parent's "x" has no data
        std::erase(drawn, 0);
        const bool ascending = std::ranges::is_sorted(drawn);
        // After the parent's own sort or move the list is no longer ascending, so no place for 35
        // could make it so.
        CHECK((ascending || change.reorders));
        // Beginning the search again must not insert the row twice.
        CHECK(std::ranges::count(values, 35) == 1);
        // The header sort below starts from the rows as they were.
        for (int item = f.Count() - 1; item >= 0; --item)
            Send(f.list, LVM_DELETEITEM, item);
        for (const LPARAM value : {10, 20, 30, 35, 40, 50})
            insert(value);
        REQUIRE(data() == std::vector<LRESULT>{10, 20, 30, 35, 40, 50});

        // The first click sorts ascending: the parent's comparison reversed makes it descend.
        f.parent.onMessage = [&](UINT message, WPARAM, LPARAM lParam) -> Answer {
            if (message != WM_COMPAREITEM)
                return std::nullopt;
            if (std::exchange(armed, false))
                answer = change.make(f.list);
            return -byData(*As<COMPAREITEMSTRUCT*>(lParam));
        };
        armed = true;
        answer.reset();
        // Imitates the child reporting a click on the header of column 0, which the list takes as
        // a request to sort.
        NMLISTVIEW click{.hdr = {f.child, 0, LVN_COLUMNCLICK}, .iItem = -1, .iSubItem = 0};
        CHECK(Send(f.list, WM_NOTIFY, 0, &click));
        REQUIRE(answer);
        // The same change that the insert let through is refused here, because a sort holds on to
        // all the rows and not just to one place.
        CHECK(*answer == change.refused);
        // All six values in full order show that the refused change has left no trace.
        CHECK(data() == std::vector<LRESULT>{50, 40, 35, 30, 20, 10});
    }
}

TEST_CASE("a move exchanges the rows it was asked to, and a nested sort or move is refused until it has done")
{
    for (const Change& change : kChanges) {
        const std::string name = change.name;
        CAPTURE(name);
        RowsFixture f;
        f.Select(1);
        // Armed for the notification after the exchange, when the selection is reported in its new
        // place.
        f.ChangeAt(LVN_ITEMCHANGED, change);
        CHECK(Send(f.list, QCCM_MOVEITEMDOWN, 1) == 2);
        REQUIRE(f.answer);
        // Refused exactly when the change reorders: a nested sort or move is turned away, while
        // deletions and the insertion are carried out.
        CHECK((*f.answer == change.refused) == change.reorders);
        f.parent.onMessage = nullptr;
        f.CheckWhole();
        const int b = f.IndexOf("b"), c = f.IndexOf("c");
        // Either row may have been deleted by the parent, and then there is no order left to
        // check. Otherwise c stands above b, for instance at 0 and 1 after item 0 was deleted.
        if (b >= 0 && c >= 0)
            CHECK(c < b);
        // The selection must have gone with b, wherever the parent's change has shifted it.
        if (b >= 0)
            CHECK(Send(f.list, LVM_GETNEXTITEM, -1, LVNI_SELECTED) == b);
    }
}

TEST_CASE("a move whose parent blocks every change of an item still leaves every row whole")
{
    RowsFixture f;
    // TRUE forbids the change in a system list view. A move that rewrote its rows one item change
    // at a time would be stopped halfway and leave a mixture of both.
    f.parent.OnNotify<NMLISTVIEW>(LVN_ITEMCHANGING, [](NMLISTVIEW&) { return TRUE; });
    CHECK(Send(f.list, QCCM_MOVEITEMDOWN, 0) == 1);
    CHECK(f.Column(0) == Texts{"b", "a", "c", "d", "e"});
    f.CheckWhole();
}

TEST_CASE("the parent hears of the selection going with a move once both rows are whole")
{
    RowsFixture f;
    f.Select(1);
    std::vector<std::pair<int, std::string>> heard;
    f.parent.onMessage = [&](UINT message, WPARAM, LPARAM lParam) -> Answer {
        if (message == WM_NOTIFY && As<NMHDR*>(lParam)->code == LVN_ITEMCHANGING)
            FAIL_CHECK("a move asks the parent nothing");
        if (message == WM_NOTIFY && As<NMHDR*>(lParam)->code == LVN_ITEMCHANGED) {
            const auto& block = *As<NMLISTVIEW*>(lParam);
            heard.emplace_back(block.iItem, f.Text(block.iItem, 0));
            // The data in the notification must already be that of the row now at the index, and
            // not that of the row that was there before.
            CHECK(block.lParam == Send(f.list, QLVM_GETITEMDATA, block.iItem));
            // Checked from inside the notification, the earliest moment at which the parent could
            // see a row half exchanged.
            f.CheckWhole();
        }
        return std::nullopt;
    };
    CHECK(Send(f.list, QCCM_MOVEITEMDOWN, 1) == 2);
    f.parent.onMessage = nullptr;
    // First c, which has come to 1 without the selection, then b, which has taken it to 2. Both
    // texts are the new ones at the time of each report.
    CHECK(heard == std::vector<std::pair<int, std::string>>{{1, "c"}, {2, "b"}});
}

TEST_CASE("an edit opens on the row and column asked for, wherever the parent moves it as the child selects it")
{
    for (const Change& change : kChanges) {
        const std::string name = change.name;
        CAPTURE(name);
        RowsFixture f{LVS_REPORT | LVS_SHOWSELALWAYS | LVS_EDITLABELS};
        // The first argument names the bits to change and the second gives their new values.
        f.SetFlags(QLVF_EXTENDEDREPORT | QLVF_EDITCELLSTYLE, QLVF_EXTENDEDREPORT | QLVECS_EDITCELL);
        // Opening the edit selects the row first, and that is when the parent's change strikes.
        f.ChangeAt(LVN_ITEMCHANGING, change);
        const HWND edit = As<HWND>(Send(f.list, QLVM_EDITCELL, 2, 1));
        REQUIRE(f.answer);
        CHECK(*f.answer != change.refused);
        f.parent.onMessage = nullptr;
        f.CheckWhole();
        // The edit opens on c, unless c or the column asked for has gone.
        const bool columnGone = Send(f.list, QLVM_GETCOLUMNCOUNT) < 2;
        // Deleting item 0 moves c from 2 to 1, and the edit must open there. Deleting all the rows
        // or column 1 leaves it nowhere to open, and the answer is null.
        CHECK((edit != nullptr) == (f.IndexOf("c") >= 0 && !columnGone));
        if (!edit)
            continue;
        CHECK(edit == As<HWND>(Send(f.list, QLVM_GETEDITCELL)));
        CHECK(Send(f.list, QLVM_GETEDITCELLAXIS, TRUE) == f.IndexOf("c"));
        CHECK(Send(f.list, QLVM_GETEDITCELLAXIS, FALSE) == 1);
        // The second cell of c holds 2, whatever its index is now.
        CHECK(TextOf(edit) == "2");
    }
}

TEST_CASE("a read of a callback text keeps the rows in hand, and a set that the child reports lands on its row")
{
    for (const Change& change : kChanges) {
        const std::string name = change.name;
        CAPTURE(name);
        RowsFixture f;
        LVITEMA callback{.iSubItem = 0, .pszText = LPSTR_TEXTCALLBACKA};
        // From now on row 2 has no text of its own, and each read of it asks the parent.
        REQUIRE(Send(f.list, LVM_SETITEMTEXTA, 2, &callback));
        std::optional<LRESULT> answer;
        f.parent.OnNotify<NMLVDISPINFOA>(LVN_GETDISPINFOA, [&](NMLVDISPINFOA& block) {
            // The change is tried once; later questions find an answer here and just get the text.
            if (!answer)
                answer = change.make(f.list);
            // The question may be for other fields than the text, and the buffer belongs to the
            // one who asks, so the copy keeps to its size.
            if ((block.item.mask & LVIF_TEXT) && block.item.pszText && block.item.cchTextMax > 1)
                lstrcpynA(block.item.pszText, "c", block.item.cchTextMax);
            return 0;
        });
        CHECK(f.Text(2, 0) == "c");
        REQUIRE(answer);
        CHECK(*answer == change.refused);
        // Since the change was refused, reading a text has altered nothing.
        CHECK(f.Column(0) == Texts{"a", "b", "c", "d", "e"});

        f.ChangeAt(LVN_ITEMCHANGING, change);
        // State and colour in one message: setting the state notifies the parent, which then
        // shifts the rows before the colour has been stored.
        CellItemA state{.mask = QCCIF_STATE | QCCIF_TEXTCLR,
                        .nItem = 3,
                        .state = LVIS_SELECTED,
                        .stateMask = LVIS_SELECTED,
                        .clrText = RGB(1, 2, 3)};
        CHECK(Send(f.list, QLVM_SETITEMA, 0, &state));
        REQUIRE(f.answer);
        CHECK(*f.answer != change.refused);
        f.parent.onMessage = nullptr;
        const int d = f.IndexOf("d");
        // Looks at all the rows, since a colour on a neighbour is as wrong as none on d. If d has
        // been deleted, no row may have it.
        for (int item = 0; item < f.Count(); ++item)
            CHECK((Send(f.list, QCCM_GETTEXTCLR, item) == RGB(1, 2, 3)) == (item == d));
        f.CheckWhole();
    }
}

TEST_CASE("a deletion of every row tells the parent of each, also of one that it adds while it hears of another")
{
    RowsFixture f;
    f.ChangeAt(QLVN_DELETINGITEM, kChanges[3]); // insert at 0
    CHECK(Send(f.list, LVM_DELETEALLITEMS));
    REQUIRE(f.answer);
    // The index of the new row: an insertion is carried out even while the list is being emptied.
    CHECK(*f.answer == 0);
    f.parent.onMessage = nullptr;
    CHECK(f.Count() == 0);
    // Five rows of the fixture and the one added on the way.
    CHECK(f.parent.Count(QLVN_DELETINGITEM) == 6);
    CHECK(f.parent.Count(LVN_DELETEITEM) == 6);
}
