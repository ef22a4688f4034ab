// The system list box is the judge: given the same messages, the list box gives the same answers.
#include "fixture.h"

namespace {

// One message to be sent to both lists, with a name that tells in a failure report which step it
// was.
struct Step {
    const char* name;
    UINT message;
    WPARAM wParam;
    LPARAM lParam;
};

// The steps keep the bare pointer, so the text must outlive them, as string literals do.
LPARAM Str(const char* text) { return As<LPARAM>(text); }

// Both lists' answers to each step, and their items and selection after it.
void CompareWithSystem(ListFixture& fixture, DWORD style, std::initializer_list<Step> steps)
{
    // Both lists have the same parent and style and differ in position, so an answer that depends
    // on the position must be relative to the client area.
    const HWND system = fixture.parent.Add(WC_LISTBOXA, style | LBS_HASSTRINGS, "", {420, 10, 620, 250}, 101);
    const HWND ours = fixture.Make(style);
    // Gives one string for each item, with a star after the selected ones, so that one comparison
    // covers number, order, texts and selection.
    const auto state = [](HWND window) {
        std::vector<std::string> items;
        for (int item = 0; item < Send(window, LB_GETCOUNT); ++item) {
            // LB_GETTEXT takes no buffer size, so the texts in the steps must stay below 64
            // characters.
            char text[64] = "";
            Send(window, LB_GETTEXT, item, text);
            items.push_back(std::string{text} + (Send(window, LB_GETSEL, item) > 0 ? "*" : ""));
        }
        return items;
    };
    for (const Step& step : steps) {
        INFO(std::string{step.name});
        // Steps build on one another: after a first difference the later ones may differ merely
        // because the lists no longer hold the same.
        CHECK(Send(ours, step.message, step.wParam, step.lParam) ==
              Send(system, step.message, step.wParam, step.lParam));
        CHECK(state(ours) == state(system));
        CHECK(Send(ours, LB_GETCARETINDEX) == Send(system, LB_GETCARETINDEX));
    }
    DestroyWindow(system);
}

} // namespace

TEST_CASE_FIXTURE(ListFixture, "a sorted single-selection list answers as the system's does")
{
    // The insertion ignores the sort and gives Apple, zebra, apricot, fig, figs, pear. A search
    // begins after the index given: AP after 0 finds apricot at 2, and fig after 5 wraps round to
    // 3. Searching for fi selects fig at 3, and again from 3 selects figs at 4. Deleting row 0
    // then moves the selection from 4 to 3. Index 9 is out of range on purpose.
    CompareWithSystem(*this, LBS_NOTIFY | LBS_SORT | WS_VSCROLL,
                      {
                          {"add pear", LB_ADDSTRING, 0, Str("pear")},
                          {"add Apple", LB_ADDSTRING, 0, Str("Apple")},
                          {"add fig", LB_ADDSTRING, 0, Str("fig")},
                          {"add apricot", LB_ADDSTRING, 0, Str("apricot")},
                          {"add figs", LB_ADDSTRING, 0, Str("figs")},
                          {"insert at 1", LB_INSERTSTRING, 1, Str("zebra")},
                          {"count", LB_GETCOUNT, 0, 0},
                          {"length", LB_GETTEXTLEN, 2, 0},
                          {"bad length", LB_GETTEXTLEN, 9, 0},
                          {"find ap", LB_FINDSTRING, As<WPARAM>(-1), Str("ap")},
                          {"find AP after 0", LB_FINDSTRING, 0, Str("AP")},
                          {"find fig wraps", LB_FINDSTRING, 5, Str("fig")},
                          {"find exact fig", LB_FINDSTRINGEXACT, 3, Str("FIG")},
                          {"find none", LB_FINDSTRING, As<WPARAM>(-1), Str("q")},
                          {"select fi", LB_SELECTSTRING, As<WPARAM>(-1), Str("fi")},
                          {"cursel", LB_GETCURSEL, 0, 0},
                          {"select again", LB_SELECTSTRING, 3, Str("fi")},
                          {"set cursel", LB_SETCURSEL, 4, 0},
                          {"delete", LB_DELETESTRING, 0, 0},
                          {"cursel after", LB_GETCURSEL, 0, 0},
                          {"bad delete", LB_DELETESTRING, 9, 0},
                          {"top", LB_SETTOPINDEX, 1, 0},
                          {"top index", LB_GETTOPINDEX, 0, 0},
                          {"reset", LB_RESETCONTENT, 0, 0},
                          {"empty find", LB_FINDSTRING, As<WPARAM>(-1), Str("a")},
                      });
}

TEST_CASE_FIXTURE(ListFixture, "a multiple-selection list answers as the system's does")
{
    // Both lists write here in turn, so the step compares the number of items that they report and
    // not the indices stored; those are covered by the comparison of states.
    int selected[8] = {};
    // The rows are zero, one, two, three. The range selects 1 and 2, LB_SETSEL adds 3, and the
    // search for t finds two at 2. Index -1 with FALSE then clears the whole selection before the
    // last deletion.
    CompareWithSystem(*this, LBS_NOTIFY | LBS_EXTENDEDSEL | WS_VSCROLL,
                      {
                          {"add", LB_ADDSTRING, 0, Str("one")},
                          {"add", LB_ADDSTRING, 0, Str("two")},
                          {"add", LB_ADDSTRING, 0, Str("three")},
                          {"insert", LB_INSERTSTRING, 0, Str("zero")},
                          {"select range", LB_SELITEMRANGEEX, 1, 2},
                          {"selected count", LB_GETSELCOUNT, 0, 0},
                          {"selected items", LB_GETSELITEMS, 8, As<LPARAM>(selected)},
                          {"select one", LB_SETSEL, TRUE, 3},
                          {"anchor", LB_SETANCHORINDEX, 3, 0},
                          {"get anchor", LB_GETANCHORINDEX, 0, 0},
                          {"caret", LB_SETCARETINDEX, 0, 0},
                          {"find string", LB_FINDSTRING, As<WPARAM>(-1), Str("t")},
                          {"deselect all", LB_SETSEL, FALSE, -1},
                          {"item from point", LB_ITEMFROMPOINT, 0, MAKELPARAM(5, 5)},
                          {"delete selected", LB_DELETESTRING, 2, 0},
                      });
}

// Where the system's list with several selected items only adds the item found to them.
TEST_CASE_FIXTURE(ListFixture, "the item that LB_SELECTSTRING finds becomes the only selected one")
{
    Make(kPlainStyle | LBS_EXTENDEDSEL);
    for (const char* text : {"one", "two", "three"})
        Send(list, LB_ADDSTRING, 0, text);
    Send(list, LB_SETSEL, TRUE, 0);
    // The search starts after row 0 and finds three at 2. Row 0 was selected before and must lose
    // its selection, which the count of 1 shows.
    CHECK(Send(list, LB_SELECTSTRING, 0, "th") == 2);
    CHECK(Send(list, LB_GETSELCOUNT) == 1);
    CHECK(Send(list, LB_GETSEL, 2) > 0);
}
