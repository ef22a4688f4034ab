/*
 * These tests drive an edit bar that is bound to a list box, and check which buttons it enables,
 * which commands it sends, where it lies and how the bond ends. The fixture holds the parent, the
 * bar and the list: a test makes both windows, binds them with Bind, then acts on the list and
 * reads the bar through Enabled or the parent through Taken. Taken empties the parent's record as
 * it reads it, so a call whose result is ignored discards what the setup caused. Several tests
 * bind, unbind and destroy in a deliberate order, as each step relies on the bond that the
 * previous one left.
 */
#include "fixture.h"

namespace {

using Buttons = std::array<bool, 5>;

// Selects exactly these items, by message. A list box sends its parent no LBN_SELCHANGE for such a
// change, so a bar that follows it must have noticed the message itself. With a single-selection
// list the first item counts and the rest are ignored.
void Select(HWND list, std::initializer_list<int> items)
{
    const bool multiple = GetWindowLongA(list, GWL_STYLE) & (LBS_MULTIPLESEL | LBS_EXTENDEDSEL);
    if (!multiple) {
        // The index -1 removes the selection, which is how an empty list of items is honoured
        // here.
        Send(list, LB_SETCURSEL, items.size() ? *items.begin() : -1);
        return;
    }
    // For LB_SETSEL the index -1 means every item, so the selection is cleared before the wanted
    // items are added to it.
    Send(list, LB_SETSEL, FALSE, -1);
    for (const int item : items)
        Send(list, LB_SETSEL, TRUE, item);
}

} // namespace

TEST_CASE_FIXTURE(BarFixture, "a bound bar enables its buttons from the list's selection")
{
    // With three items, item 0 cannot move up and item 2 cannot move down, while item 1 can do
    // both. Two selected items leave delete but neither edit nor a move, and add stays enabled
    // throughout.
    const struct {
        DWORD listStyle;
        std::initializer_list<int> selected;
        Buttons enabled; // add, edit, delete, up, down
    } rows[] = {
        {LBS_NOTIFY, {}, {true, false, false, false, false}},
        {LBS_NOTIFY, {0}, {true, true, true, false, true}},
        {LBS_NOTIFY, {1}, {true, true, true, true, true}},
        {LBS_NOTIFY, {2}, {true, true, true, true, false}},
        {LBS_MULTIPLESEL, {0, 1}, {true, false, true, false, false}},
    };
    MakeBar();
    for (const auto& [listStyle, selected, enabled] : rows) {
        CAPTURE(selected.size());
        MakeList({"Alder", "Birch", "Cedar"}, listStyle);
        Bind();
        Select(list, selected);
        CHECK(Enabled() == enabled);

        // The export comes to the same, for our list and for the system's.
        Send(bar, QEBM_SETBTNSTATE, QEBBID_ADD, kDisabled);
        // Add was disabled just before, so the call must restore it for the next check to hold.
        // The null window stands for the list that the bar is bound to.
        CHECK(EditBar_UpdateButtonsFromWindow(bar, nullptr));
        CHECK(Enabled() == enabled);
        // This list is never bound to the bar, so the bar learns its selection from the explicit
        // call alone.
        const HWND system = parent.Add("LISTBOX", listStyle, "", {220, 40, 300, 200}, 301);
        for (const LPCSTR item : {"Alder", "Birch", "Cedar"})
            Send(system, LB_ADDSTRING, 0, item);
        Select(system, selected);
        // Edit is put into the wrong state for the row: disabled when one item is selected,
        // enabled otherwise. A call that did nothing would therefore fail the check.
        Send(bar, QEBM_SETBTNSTATE, QEBBID_EDIT, selected.size() == 1 ? kDisabled : 0);
        CHECK(EditBar_UpdateButtonsFromWindow(bar, system));
        CHECK(Enabled() == enabled);
        DestroyWindow(system);
        DestroyWindow(list);
    }

    // The output must be captured before the call that writes it. The parent is a valid window but
    // no kind of list, so the call fails and says so.
    const DebugOutput output;
    CHECK_FALSE(EditBar_UpdateButtonsFromWindow(bar, parent));
    CHECK(output.Contains("cannot work with window"));
}

TEST_CASE_FIXTURE(BarFixture, "the parent decides before the list, and a hidden bar waits unless forced")
{
    MakeBar();
    MakeList({"Alder", "Birch"});
    // The parent answers for delete alone: 1 says that it has filled in the state, and state 0 is
    // enabled. For the other buttons it returns 0, which leaves the decision to the list.
    parent.OnNotify<EditBarBtnState>(QEBNM_GETBTNSTATE, [](EditBarBtnState& block) {
        if (block.button != QEBBID_DEL)
            return 0;
        block.state = 0;
        return 1;
    });
    Bind();
    // Nothing is selected, so delete would be disabled if the list decided. It is enabled because
    // the parent's answer comes first.
    CHECK(Enabled() == Buttons{true, false, true, false, false});

    ShowWindow(bar, SW_HIDE);
    Select(list, {0});
    // Ids start at 1 and the array at 0, hence the subtraction. Item 0 is selected by now, so edit
    // would be enabled had the hidden bar refreshed.
    CHECK_FALSE(Enabled()[QEBBID_EDIT - 1]);
    // The last argument is the force flag. With FALSE a hidden bar keeps its old states; with TRUE
    // it refreshes in spite of being hidden.
    Send(bar, QEBM_INVALIDATEBUTTONS, list, FALSE);
    CHECK_FALSE(Enabled()[QEBBID_EDIT - 1]);
    Send(bar, QEBM_INVALIDATEBUTTONS, list, TRUE);
    CHECK(Enabled()[QEBBID_EDIT - 1]);

    // A bar shown later refreshes, although its style was stored while it was hidden.
    Select(list, {});
    ShowWindow(bar, SW_SHOW);
    Select(list, {1});
    CHECK(Enabled() == Buttons{true, true, true, true, false});

    // A disabled bar asks only its parent.
    EnableWindow(bar, FALSE);
    // Item 1 is still selected, yet add, edit and move up go off. Delete stays on because the
    // parent still answers for it.
    CHECK(Enabled() == Buttons{false, false, true, false, false});
}

TEST_CASE_FIXTURE(BarFixture, "a bar acts by button and by key, and a key it takes never reaches the list")
{
    MakeBar();
    MakeList({"Alder", "Birch", "Cedar"});
    Bind();
    // The middle item leaves both moves enabled, so the keys below have something to trigger.
    Select(list, {1});
    SetFocus(list);
    Taken();

    Click(Button(QEBBID_ADD), {8, 8});
    CHECK(Taken() == Codes{QEBN_NEWCLICKED});
    CHECK(GetFocus() != bar);

    SetFocus(list);
    PressKey(VK_CONTROL, VK_UP);
    CHECK(Taken() == Codes{QEBN_MOVEUPCLICKED});
    // The selection has not moved, which shows that the list never saw Ctrl+Up. The plain Down
    // that follows is no accelerator and does move it, from 1 to 2.
    CHECK(Send(list, LB_GETCURSEL) == 1);
    PressKey(VK_DOWN);
    CHECK(Taken().empty());
    CHECK(Send(list, LB_GETCURSEL) == 2);
    PressKey(VK_CONTROL, VK_DOWN); // move down is disabled for the last item
    CHECK(Taken().empty());

    // Item 2 is still selected, so edit and delete are enabled. The first pair is spelt out to
    // give the type of the other two.
    for (const auto& [key, code] :
         {std::pair{VK_INSERT, QEBN_NEWCLICKED}, {VK_F2, QEBN_EDITCLICKED}, {VK_DELETE, QEBN_DELCLICKED}}) {
        PressKey(BYTE(key));
        CHECK(Taken() == Codes{UINT(code)});
    }

    const ACCEL backspace{FVIRTKEY, VK_BACK, 0};
    // The new accelerator replaces the button's old one, and the stored copy must read back
    // unchanged.
    CHECK(Send(bar, QEBM_SETBTNACCELERATOR, QEBBID_DEL, &backspace));
    ACCEL stored{};
    CHECK(Send(bar, QEBM_GETBTNACCELERATOR, QEBBID_DEL, &stored));
    CHECK((stored.fVirt == FVIRTKEY && stored.key == VK_BACK && stored.cmd == 0));
    PressKey(VK_BACK);
    CHECK(Taken() == Codes{QEBN_DELCLICKED});
    // Button ids run from 1 to 5, so 6 is refused.
    CHECK_FALSE(Send(bar, QEBM_SETBTNACCELERATOR, 6, &backspace));

    // Without FVIRTKEY an accelerator is a character.
    const ACCEL letter{0, 'e', 0};
    Send(bar, QEBM_SETBTNACCELERATOR, QEBBID_EDIT, &letter);
    TypeText("e");
    CHECK(Taken() == Codes{QEBN_EDITCLICKED});
    // F2 was the edit key until the letter took its place, and a button has one accelerator at a
    // time.
    PressKey(VK_F2);
    CHECK(Taken().empty());

    // The commands can go to the list instead.
    const MessageSpy spy{list};
    // The return value is the previous setting, here off. From now on the list gets the WM_COMMAND
    // and the parent gets none.
    CHECK(Send(bar, QEBM_SETNOTIFYASSOCIATE, TRUE) == 0);
    PressKey(VK_INSERT);
    CHECK(Taken().empty());
    CHECK(spy.Count(WM_COMMAND) == 1);
}

TEST_CASE_FIXTURE(BarFixture, "a list keeps one bar, and a bar one list")
{
    MakeBar();
    MakeList({"Alder", "Birch"});
    // Binding puts a procedure of the bar's in front of the list's. The original is kept here to
    // show later that unbinding restores it.
    const auto listProcedure = GetWindowLongA(list, GWL_WNDPROC);
    Bind();
    CHECK(Send(bar, QEBM_GETASSOCIATE) == As<LRESULT>(list));
    {
        const ExpectAssertions expected{"0"};
        // A bar cannot be its own list. The attempt asserts and returns -1, and the existing bond
        // survives it.
        CHECK(Send(bar, QEBM_SETASSOCIATE, bar) == -1);
    }
    CHECK(Send(bar, QEBM_GETASSOCIATE) == As<LRESULT>(list));

    // The second bar has an id of its own, so Taken, which filters by kBarId, never counts its
    // commands.
    const HWND second = parent.Add(WC_ZOEDITBARA, kAllButtons, "", {220, 10, 400, 30}, kBarId + 1);
    {
        const DebugOutput output;
        const ExpectAssertions expected{"!WndMap_GetEntry(sg_wndMap, &assoc)"};
        // The list already has an entry in the shared map, so the second bar fails to bind and
        // remains without a list.
        CHECK(Send(second, QEBM_SETASSOCIATE, list) == 0);
        CHECK_FALSE(output.Contains("bound"));
    }
    CHECK(Send(second, QEBM_GETASSOCIATE) == 0);
    // Asked directly, the list refuses as well, since it still holds the first bar.
    CHECK(Send(list, QCCM_P_CONTROL_03, second) == -1);
    SetFocus(list);
    Taken();
    PressKey(VK_INSERT);
    CHECK(Taken() == Codes{QEBN_NEWCLICKED});

    // Bound elsewhere, the bar lets the first list go.
    const HWND other = parent.Add(WC_ZOLISTBOXA, LBS_NOTIFY, "", {220, 40, 400, 200}, kListId + 1);
    // The message returns the former list. Moving to another one also gives the first its own
    // procedure back.
    CHECK(Send(bar, QEBM_SETASSOCIATE, other) == As<LRESULT>(list));
    CHECK(GetWindowLongA(list, GWL_WNDPROC) == listProcedure);
    // The list is free again and accepts the second bar, answering with its handle. This sets the
    // list's side alone: the second bar itself is still bound to nothing, which the last block
    // below depends on.
    CHECK(Send(list, QCCM_P_CONTROL_03, second) == As<LRESULT>(second));
    SetFocus(list);
    Taken();
    PressKey(VK_INSERT);
    CHECK(Taken().empty());
    // Without a window the message unbinds the bar and returns the list it had.
    CHECK(Send(bar, QEBM_SETASSOCIATE) == As<LRESULT>(other));

    // The list holds a bar that never bound to it, so it refuses this one, whose keys it still hands on.
    {
        const DebugOutput output;
        // The 0 here is the former list, as the bar had none, and not a failure: the next query
        // shows the new bond.
        CHECK(Send(bar, QEBM_SETASSOCIATE, list) == 0);
        CHECK_FALSE(output.Contains("bound"));
    }
    CHECK(Send(bar, QEBM_GETASSOCIATE) == As<LRESULT>(list));
    SetFocus(list);
    Taken();
    PressKey(VK_INSERT);
    CHECK(Taken() == Codes{QEBN_NEWCLICKED});
    DestroyWindow(second);
}

TEST_CASE_FIXTURE(BarFixture, "either window may go first, and nothing is left behind")
{
    MakeList({"Alder"});
    const auto listProcedure = GetWindowLongA(list, GWL_WNDPROC);
    // InEitherOrder runs this twice for each order, the second time under leak checks. When the
    // bar goes first the list stays and serves the next run; otherwise the road makes a new list
    // before it ends, so there is always one to bind to.
    const auto road = [&](bool barFirst) {
        MakeBar();
        Bind();
        Send(bar, QEBM_SETITEMDATA, QEBBID_DEL, 7);
        SetFocus(list);
        PressKey(VK_INSERT);
        if (barFirst) {
            DestroyWindow(bar);
            CHECK(GetWindowLongA(list, GWL_WNDPROC) == listProcedure);
            return;
        }
        // MakeList overwrites the member below, so the handle is kept for the later comparisons.
        const HWND doomed = list;
        DestroyWindow(doomed);
        // The bar still remembers a list that no longer exists. Taking the focus and refreshing
        // must both cope with that dead handle.
        SendMessageA(bar, WM_SETFOCUS, 0, 0);
        CHECK(Send(bar, QEBM_INVALIDATEBUTTONS, doomed, TRUE) == 0);
        MakeList({"Alder"});
        // The dead handle is still reported as the former list, and the bar binds to the new one
        // all the same.
        CHECK(Send(bar, QEBM_SETASSOCIATE, list) == As<LRESULT>(doomed));
        DestroyWindow(bar);
    };
    InEitherOrder(road);

    // A list whose bar went away takes another.
    MakeBar();
    Bind();
    SetFocus(list);
    Taken();
    PressKey(VK_DELETE);
    CHECK(Taken().empty()); // nothing is selected
    Send(list, LB_SETCURSEL, 0);
    PressKey(VK_DELETE);
    CHECK(Taken() == Codes{QEBN_DELCLICKED});
}

TEST_CASE_FIXTURE(BarFixture, "an attached bar takes a strip on its side of the list")
{
    // The list is moved to 10, 10, 210, 110 and the bar is 20 thick. At the top the bar takes 10
    // to 30 and leaves the list 30 to 110; on the far side it takes 90 to 110. The vertical rows
    // do the same across the width.
    const struct {
        DWORD side;
        RECT bar, list; // after the list is moved to (10, 10, 200 x 100)
    } rows[] = {
        {0, {10, 10, 210, 30}, {10, 30, 210, 110}},
        {QEBS_FARSIDE, {10, 90, 210, 110}, {10, 10, 210, 90}},
        {QEBS_VERTICAL, {10, 10, 30, 110}, {30, 10, 210, 110}},
        {QEBS_VERTICAL | QEBS_FARSIDE, {190, 10, 210, 110}, {10, 10, 190, 110}},
    };
    for (const auto& [side, barPlace, listPlace] : rows) {
        CAPTURE(side);
        MakeBar(kAllButtons | QEBS_ATTACH | side, {300, 300, 320, 320});
        // Without LBS_NOINTEGRALHEIGHT the list would round its height to whole items and miss the
        // expected rectangle.
        MakeList({"Alder"}, LBS_NOTIFY | LBS_NOINTEGRALHEIGHT, {20, 20, 100, 100});
        Bind();
        // The move comes after the binding, so the bar has to follow the list and shrink it in
        // response.
        MoveWindow(list, 10, 10, 200, 100, TRUE);
        CHECK(MapRect(nullptr, parent, WindowRect(bar)) == barPlace);
        CHECK(MapRect(nullptr, parent, WindowRect(list)) == listPlace);
        DestroyWindow(bar);
        DestroyWindow(list);
    }

    // Once only: the binding's own move counts.
    MakeBar(kAllButtons | QEBS_ATTACH | QEBS_ATTACHONCE, {300, 300, 320, 320});
    MakeList({"Alder"}, LBS_NOTIFY | LBS_NOINTEGRALHEIGHT, {20, 20, 220, 120});
    Bind();
    CHECK(MapRect(nullptr, parent, WindowRect(bar)) == RECT{20, 20, 220, 40});
    MoveWindow(list, 10, 10, 200, 100, TRUE);
    CHECK(MapRect(nullptr, parent, WindowRect(bar)) == RECT{20, 20, 220, 40});
}

TEST_CASE_FIXTURE(BarFixture,
                  "a list that the parent destroys while the bar binds to it leaves the bar bound to nothing")
{
    MakeBar(kAllButtons | QEBS_ATTACH | QEBS_ATTACHONCE, {300, 300, 320, 320});
    const HWND doomed = MakeList({"Alder", "Birch"});
    bool destroyed = false;
    // Binding asks the parent for the button states, and that is when the list is destroyed under
    // the bar. The flag makes it happen once, so later requests just get no answer.
    parent.OnNotify(QEBNM_GETBTNSTATE, [&](NMHDR&) {
        if (!destroyed && IsWindow(doomed))
            destroyed = DestroyWindow(doomed);
        return 0;
    });
    // The bind has to notice, after the parent's handler returns, that its list is gone.
    CHECK(Send(bar, QEBM_SETASSOCIATE, doomed) == 0);
    CHECK(destroyed);
    CHECK(Send(bar, QEBM_GETASSOCIATE) == 0);

    // The bar binds to the next list as to any, and the destroyed list's last move was not the bind's first.
    MakeList({"Cedar"}, LBS_NOTIFY | LBS_NOINTEGRALHEIGHT, {20, 20, 220, 120});
    Bind();
    // The bar takes the top 20 of the new list's 20 to 120, so the failed bind did not use up the
    // single attachment.
    CHECK(MapRect(nullptr, parent, WindowRect(bar)) == RECT{20, 20, 220, 40});
    SetFocus(list);
    Taken();
    PressKey(VK_INSERT);
    CHECK(Taken() == Codes{QEBN_NEWCLICKED});
}
