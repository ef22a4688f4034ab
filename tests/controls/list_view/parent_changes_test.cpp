// Ordinary parent code that changes the list from inside a notification, run on the control and on the system's list
// view in the same parent: the control carries the change out where the system's list view does, and its own work
// lands on the rows it meant.
#include "fixture.h"

#include <functional>
#include <map>

using Texts = std::vector<std::string>;

namespace {

constexpr UINT_PTR kRefreshTimer = 7;
constexpr UINT kCancelEditLabelMessage = LVM_FIRST + 179;

// The names that a sort compares, by each row's data.
std::map<LPARAM, std::string> names;

// The names are looked up when the sort runs, so a test that renames a row must change the map
// before it sorts. The sign of compare is the answer the list view wants: negative puts first
// ahead of second.
int CALLBACK ByName(LPARAM first, LPARAM second, LPARAM) { return names[first].compare(names[second]); }

// The control and a system list view, each filled with the same rows of one column.
struct BothFixture : ListFixture {
    BothFixture() : ListFixture{LVS_REPORT | LVS_EDITLABELS | LVS_SHOWSELALWAYS}
    {
        system = parent.Add(WC_LISTVIEWA, LVS_REPORT | LVS_EDITLABELS | LVS_SHOWSELALWAYS, "", {10, 270, 410, 460},
                            ParentWindow::kControlId + 1);
        // The map outlives the fixture, so it is emptied here: Insert takes the next key from its
        // size, and a new fixture must start again at 1.
        names.clear();
    }

    std::array<HWND, 2> Lists() const { return {system, list}; }

    static void Fill(HWND window, const Texts& texts)
    {
        LVCOLUMNA column{.mask = LVCF_WIDTH, .cx = 100};
        Send(window, LVM_INSERTCOLUMNA, 0, &column);
        for (const std::string& text : texts)
            Insert(window, static_cast<int>(Send(window, LVM_GETITEMCOUNT)), text);
    }

    static LRESULT Insert(HWND window, int at, const std::string& text)
    {
        // Both lists draw their keys from the one map. Nothing erases an entry, so size plus one
        // is unused: five rows in the system's list view get 1 to 5, and the control's next five
        // get 6 to 10.
        const LPARAM data = static_cast<LPARAM>(names.size()) + 1;
        names[data] = text;
        LVITEMA item{
            .mask = LVIF_TEXT | LVIF_PARAM, .iItem = at, .pszText = const_cast<LPSTR>(text.c_str()), .lParam = data};
        return Send(window, LVM_INSERTITEMA, 0, &item);
    }

    static Texts Of(HWND window)
    {
        Texts texts;
        for (int item = 0; item < Send(window, LVM_GETITEMCOUNT); ++item)
            texts.push_back(ListViewText(window, item, 0));
        return texts;
    }

    // The parent's code, run for whichever list sends the code.
    void At(UINT code, std::function<void(HWND, NMHDR&)> action)
    {
        // The handler keeps its own copy of action, but the actions refer to local variables of
        // the tests, which therefore clear onMessage before those go out of scope. With nullopt
        // the parent gives no answer of its own to the notification.
        parent.onMessage = [code, action](UINT message, WPARAM, LPARAM lParam) -> Answer {
            if (message == WM_NOTIFY && As<NMHDR*>(lParam)->code == code)
                action(As<NMHDR*>(lParam)->hwndFrom, *As<NMHDR*>(lParam));
            return std::nullopt;
        };
    }

    HWND system = nullptr;
};

// A modal loop of the parent's, in which a refresh timer replaces every row with "x" and "y".
struct RefreshLoop {
    explicit RefreshLoop(HWND parent) : parent{parent} {}

    void Run(HWND window)
    {
        // This is both the list to refill and the sign that the refresh is still due: Refresh sets
        // it to null, which ends the loop.
        refreshed = window;
        SetTimer(parent, kRefreshTimer, 1, nullptr);
        // After two seconds the loop gives up, so a timer that never arrives fails the test on
        // empty answers instead of hanging it. The unsigned difference stays right when the tick
        // count wraps.
        const DWORD start = GetTickCount();
        while (refreshed && GetTickCount() - start < 2000) {
            MSG message;
            if (PeekMessageA(&message, nullptr, 0, 0, PM_REMOVE))
                DispatchMessageA(&message);
            else
                Sleep(1);
        }
        // SetTimer repeats until it is killed. A WM_TIMER that is already queued may still arrive
        // later, and Refresh then finds no list and returns.
        KillTimer(parent, kRefreshTimer);
    }

    // From the parent's WM_TIMER.
    void Refresh()
    {
        if (!refreshed)
            return;
        // Cleared before the first message, because deleting the rows sends notifications to the
        // parent, and a timer message handled meanwhile must not start a second refresh.
        const HWND window = std::exchange(refreshed, nullptr);
        answers.push_back(Send(window, LVM_DELETEALLITEMS));
        answers.push_back(BothFixture::Insert(window, 0, "x"));
        answers.push_back(BothFixture::Insert(window, 1, "y"));
    }

    HWND parent;
    HWND refreshed = nullptr;
    std::vector<LRESULT> answers;
};

} // namespace

TEST_CASE("a rename by code is sorted in by the parent's handler of the change, as in the system's list view")
{
    BothFixture f;
    for (const HWND window : f.Lists()) {
        CAPTURE(window == f.list);
        BothFixture::Fill(window, {"apple", "date", "fig", "kiwi", "lime"});
        std::optional<LRESULT> sorted;
        f.At(LVN_ITEMCHANGED, [&](HWND from, NMHDR& header) {
            // The sort runs inside LVM_SETITEMTEXTA, before that message has returned. The empty
            // sorted lets it run once, and the LVIF_TEXT bit leaves out changes of state.
            if (from == window && (reinterpret_cast<NMLISTVIEW&>(header).uChanged & LVIF_TEXT) && !sorted)
                sorted = Send(window, LVM_SORTITEMS, 0, ByName);
        });
        LVITEMA text{.pszText = const_cast<LPSTR>("banana")};
        LVITEMA data{.mask = LVIF_PARAM, .iItem = 4};
        Send(window, LVM_GETITEMA, 0, &data);
        // Must come before the text is set, since the handler sorts by this map during that
        // message. Row 4, "lime", becomes "banana" and moves to index 1.
        names[data.lParam] = "banana";
        CHECK(Send(window, LVM_SETITEMTEXTA, 4, &text) == TRUE);
        REQUIRE(sorted);
        CHECK(*sorted == TRUE);
        CHECK(BothFixture::Of(window) == Texts{"apple", "banana", "date", "fig", "kiwi"});
        f.parent.onMessage = nullptr;
    }
}

TEST_CASE("a selection set with the item's state is followed by the parent's insert or delete, as in the system's "
          "list view")
{
    const struct {
        const char* name;
        bool insert;
        Texts after;
    } changes[] = {{"insert", true, {"new", "a", "b", "c"}}, {"delete", false, {"b", "c"}}};
    for (const auto& [name, insert, after] : changes) {
        for (const bool own : {false, true}) {
            CAPTURE(name);
            CAPTURE(own);
            BothFixture f;
            for (const HWND window : f.Lists()) {
                CAPTURE(window == f.list);
                BothFixture::Fill(window, {"a", "b", "c"});
                std::optional<LRESULT> answer;
                // Set after Fill, so the filling is not taken for the selection. Row 0 is inserted
                // or deleted while row 1 is being selected, which moves that row to 2 or to 0.
                f.At(LVN_ITEMCHANGED, [&](HWND from, NMHDR&) {
                    if (from == window && !answer)
                        answer = insert ? BothFixture::Insert(window, 0, "new") : Send(window, LVM_DELETEITEM, 0);
                });
                if (own && window == f.list) {
                    CHECK(Send(window, QLVM_SETITEMSTATE, 1, MAKELPARAM(LVIS_SELECTED, LVIS_SELECTED)) ==
                          0); // the state before
                } else {
                    LVITEMA state{.mask = LVIF_STATE, .iItem = 1, .state = LVIS_SELECTED, .stateMask = LVIS_SELECTED};
                    CHECK(Send(window, LVM_SETITEMA, 0, &state) == TRUE);
                }
                REQUIRE(answer);
                CHECK(*answer == (insert ? 0 : TRUE));
                CHECK(BothFixture::Of(window) == after);
                f.parent.onMessage = nullptr;
            }
        }
    }
}

TEST_CASE("an edit asked for on an unselected row lets the selection's handler insert, and opens on the row asked for")
{
    BothFixture f;
    for (const HWND window : f.Lists()) {
        CAPTURE(window == f.list);
        BothFixture::Fill(window, {"a", "b", "c"});
        // Lets the close further down keep what was typed; the final check relies on it.
        f.SetFlags(QLVF_COMMITONCLOSE, QLVF_COMMITONCLOSE);
        // LVM_EDITLABEL needs the list view to have the focus.
        SetFocus(window);
        std::optional<LRESULT> inserted;
        f.At(LVN_ITEMCHANGED, [&](HWND from, NMHDR&) {
            if (from == window && !inserted)
                inserted = BothFixture::Insert(window, 0, "new");
        });
        // Opening the edit selects row 1, "b", first, and the handler then inserts "new" at 0. The
        // edit has to follow "b" to row 2 and not open on "a", which has taken index 1.
        const HWND edit = As<HWND>(Send(window, LVM_EDITLABELA, 1));
        REQUIRE(inserted);
        CHECK(*inserted == 0);
        CHECK(BothFixture::Of(window) == Texts{"new", "a", "b", "c"});
        f.parent.onMessage = nullptr;
        if (window == f.list) {
            REQUIRE(edit);
            CHECK(Send(f.list, QLVM_GETEDITCELLAXIS, TRUE) == 2);
            char text[16] = "";
            GetWindowTextA(edit, text, sizeof text);
            CHECK(std::string(text) == "b");
            SetWindowTextA(edit, "typed");
            // A row of -1 closes the open edit, and the typed text lands in row 2.
            Send(f.list, QLVM_EDITCELL, -1, 0);
            CHECK(BothFixture::Of(window) == Texts{"new", "a", "typed", "c"});
        } else if (edit) {
            Send(window, kCancelEditLabelMessage);
        }
    }
}

TEST_CASE("a refresh timer in a modal loop inside the control's notifications changes the list, as in the system's "
          "list view")
{
    // QLBN_INITEDITCELL is the control's own: the system's list view is judged by LVN_BEGINLABELEDIT there.
    const struct {
        const char* name;
        UINT code;
        UINT systemCode;
        bool deletes;
    } places[] = {
        {"LVN_BEGINLABELEDIT", LVN_BEGINLABELEDITA, LVN_BEGINLABELEDITA, false},
        {"QLBN_INITEDITCELL", QLBN_INITEDITCELL, LVN_BEGINLABELEDITA, false},
        {"LVN_DELETEITEM", LVN_DELETEITEM, LVN_DELETEITEM, true},
    };
    for (const auto& [name, code, systemCode, deletes] : places) {
        CAPTURE(name);
        BothFixture f;
        for (const HWND window : f.Lists()) {
            CAPTURE(window == f.list);
            BothFixture::Fill(window, {"a", "b", "c"});
            SetFocus(window);
            RefreshLoop loop{f.parent};
            bool ran = false;
            const UINT wanted = window == f.list ? code : systemCode;
            f.parent.onMessage = [&](UINT message, WPARAM wParam, LPARAM lParam) -> Answer {
                if (message == WM_TIMER && wParam == kRefreshTimer)
                    loop.Refresh();
                // The codes come in two forms, so both are accepted: WM_NOTIFY carries the code in
                // its header, WM_COMMAND in the high word of wParam with the sender in lParam.
                const bool notified = message == WM_NOTIFY && As<NMHDR*>(lParam)->code == wanted &&
                                      As<NMHDR*>(lParam)->hwndFrom == window;
                const bool commanded = message == WM_COMMAND && HIWORD(wParam) == wanted && As<HWND>(lParam) == window;
                // The flag is set before the loop starts, because the refresh deletes rows and may
                // raise the same notification again; without it LVN_DELETEITEM would start a loop
                // inside the loop.
                if ((notified || commanded) && !std::exchange(ran, true))
                    loop.Run(window);
                return std::nullopt;
            };
            // The refresh has replaced the rows by the time the edit message returns, so it may
            // answer with no edit; one that did open is closed by the message its own list view
            // knows.
            if (deletes)
                Send(window, LVM_DELETEITEM, 1);
            else if (const HWND edit = As<HWND>(Send(window, LVM_EDITLABELA, 1)))
                window == f.list ? Send(f.list, QLVM_EDITCELL, -1, 0) : Send(window, kCancelEditLabelMessage);
            f.parent.onMessage = nullptr;
            REQUIRE(ran);
            CHECK(loop.answers == std::vector<LRESULT>{TRUE, 0, 1});
            // The system's list view goes on to delete the item at the index it had, which is now "y".
            if (window == f.list || !deletes)
                CHECK(BothFixture::Of(window) == Texts{"x", "y"});
        }
    }
}
