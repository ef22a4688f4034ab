/*
 * These tests bind an edit bar to the library's list view and check that it behaves as it does
 * with a list box. The list view is a window around an inner list view, so selections go to the
 * outer window while a mouse click must go to its child. MakeListView and SelectRows set the
 * scene; its result is stored in the fixture's list member, which Bind reads. The last test needs
 * no bar and asks the list for a row's state image directly.
 */
#include "fixture.h"

#include <lumret/list_view.h>

namespace {

using Buttons = std::array<bool, 5>;

// A list view in report view, with one column of these rows.
HWND MakeListView(const ParentWindow& parent, std::initializer_list<LPCSTR> rows, DWORD style = LVS_SHOWSELALWAYS)
{
    // The initialisation runs for each list made, so it must also succeed when the class is
    // registered already.
    REQUIRE(InitialiseZoListViewA(GetModuleHandleA(nullptr)) > 0);
    const HWND list = parent.Add(ZO_LISTVIEW_CLASSA, LVS_REPORT | WS_BORDER | style, "", {10, 40, 210, 240}, kListId);
    REQUIRE(list);
    // Report view shows its rows in columns, so one has to exist before rows are inserted. The
    // casts are needed because the structures hold non-const pointers; the texts are only input
    // here.
    ColumnItemA column{.mask = QCCCF_TITLE | QCCCF_WIDTH, .cx = 150, .pszTitle = const_cast<LPSTR>("Crop")};
    Send(list, QLVM_INSERTCOLUMNA, 0, &column);
    for (const LPCSTR row : rows) {
        CellItemA cell{.mask = QCCIF_TYPE, .nItem = -1, .type = QCCIT_STRING, .pszVal = const_cast<LPSTR>(row)};
        Send(list, QLVM_INSERTITEMA, 0, &cell);
    }
    return list;
}

// Makes exactly these rows selected. The focus ends on the last of them, since one row at a time
// can have it.
void SelectRows(HWND list, std::initializer_list<int> rows)
{
    // The state is left at 0 under a mask of both bits, which clears them, and the index -1
    // applies that to every row.
    LVITEMA none{.stateMask = LVIS_SELECTED | LVIS_FOCUSED};
    Send(list, LVM_SETITEMSTATE, -1, &none);
    for (const int row : rows) {
        LVITEMA selected{.state = LVIS_SELECTED | LVIS_FOCUSED, .stateMask = LVIS_SELECTED | LVIS_FOCUSED};
        Send(list, LVM_SETITEMSTATE, row, &selected);
    }
}

// The search starts before the first row, so every row is considered; the result is -1 when none
// has the focus.
int FocusedRow(HWND list) { return Send(list, LVM_GETNEXTITEM, -1, LVNI_FOCUSED); }

} // namespace

TEST_CASE_FIXTURE(BarFixture, "a bar bound to a list view follows its selection")
{
    // The same rules as for a list box: the first row cannot move up, the last cannot move down,
    // and two rows leave add and delete.
    const struct {
        std::initializer_list<int> selected;
        Buttons enabled; // add, edit, delete, up, down
    } rows[] = {
        {{}, {true, false, false, false, false}},    {{0}, {true, true, true, false, true}},
        {{1}, {true, true, true, true, true}},       {{2}, {true, true, true, true, false}},
        {{0, 2}, {true, false, true, false, false}},
    };
    MakeBar();
    list = MakeListView(parent, {"Wheat", "Barley", "Oats"});
    Bind();
    for (const auto& [selected, enabled] : rows) {
        CAPTURE(selected.size());
        SelectRows(list, selected);
        CHECK(Enabled() == enabled);
        Send(bar, QEBM_SETBTNSTATE, QEBBID_ADD, kDisabled);
        // Add was just disabled, so the update has something to repair. The null window means the
        // bound list.
        CHECK(EditBar_UpdateButtonsFromWindow(bar, nullptr));
        CHECK(Enabled() == enabled);
    }

    // The export reads the system's list view alike.
    const HWND system = parent.Add(WC_LISTVIEWA, LVS_REPORT, "", {220, 40, 400, 200}, kListId + 1);
    for (const LPCSTR text : {"Rye", "Millet", "Spelt"}) {
        // An index past the end appends, so 9 keeps the rows in the order given and "Spelt"
        // becomes row 2, the last one.
        LVITEMA row{.mask = LVIF_TEXT, .iItem = 9, .pszText = const_cast<LPSTR>(text)};
        Send(system, LVM_INSERTITEMA, 0, &row);
    }
    SelectRows(system, {2});
    CHECK(EditBar_UpdateButtonsFromWindow(bar, system));
    CHECK(Enabled() == Buttons{true, true, true, true, false});
    DestroyWindow(system);

    // A click on another row refreshes the bar as well.
    SelectRows(list, {});
    // LVM_GETITEMRECT reads from the left field which part is wanted and then overwrites it with
    // the answer.
    RECT row{.left = LVIR_BOUNDS};
    Send(GetWindow(list, GW_CHILD), LVM_GETITEMRECT, 1, &row);
    // The click goes to the inner list view, whose client coordinates the rectangle is in. Row 1
    // lies in the middle, so all five buttons come on.
    Click(GetWindow(list, GW_CHILD), CentreOf(row));
    CHECK(Enabled() == Buttons{true, true, true, true, true});
}

TEST_CASE_FIXTURE(BarFixture, "a list view keeps one bar, and its keys reach the bar first")
{
    const HWND other = parent.Add(WC_ZOEDITBARA, kAllButtons, "", {220, 10, 400, 30}, kBarId + 1);
    list = MakeListView(parent, {"Wheat"});
    // The list has one place for a bar. It answers with the window it accepts, and with -1 while
    // the place is taken, whoever asks. Without a window the place is given up: the list returns
    // its own handle the first time and 0 when there was nothing to give up.
    CHECK(Send(list, QCCM_P_CONTROL_03, other) == As<LRESULT>(other));
    CHECK(Send(list, QCCM_P_CONTROL_03, other) == -1);
    CHECK(Send(list, QCCM_P_CONTROL_03, HWND(parent)) == -1);
    CHECK(Send(list, QCCM_P_CONTROL_03) == As<LRESULT>(list));
    CHECK(Send(list, QCCM_P_CONTROL_03) == 0);
    DestroyWindow(list);

    MakeBar();
    list = MakeListView(parent, {"Wheat", "Barley", "Oats"});
    Bind();
    SelectRows(list, {1});
    SetFocus(list);
    Taken();
    PressKey(VK_CONTROL, VK_UP);
    CHECK(Taken() == Codes{QEBN_MOVEUPCLICKED});
    // Ctrl+Up alone would move the focus in a list view, so the unmoved row shows that the key
    // stopped at the bar.
    CHECK(FocusedRow(list) == 1);
    PressKey(VK_DOWN);
    CHECK(Taken().empty());
    CHECK(FocusedRow(list) == 2);
    PressKey(VK_DELETE);
    CHECK(Taken() == Codes{QEBN_DELCLICKED});
    PressKey(VK_CONTROL, VK_DOWN);
    CHECK(Taken().empty()); // move down is disabled for the last row

    {
        const ExpectAssertions expected{"!WndMap_GetEntry(sg_wndMap, &assoc)"};
        // The second bar is turned away, and the Insert key below still reaches the first.
        CHECK(Send(other, QEBM_SETASSOCIATE, list) == 0);
    }
    PressKey(VK_INSERT);
    CHECK(Taken() == Codes{QEBN_NEWCLICKED});
}

TEST_CASE_FIXTURE(BarFixture, "a bar and its list view may go in either order")
{
    // Both windows are made and destroyed within the road in either order, so nothing is carried
    // from one run to the next.
    const auto road = [&](bool barFirst) {
        MakeBar(kAllButtons | QEBS_ATTACH);
        list = MakeListView(parent, {"Wheat", "Barley"});
        const auto listProcedure = GetWindowLongA(list, GWL_WNDPROC);
        Bind();
        // The list starts at 40 and the attached bar takes a strip as high as itself, 20, from the
        // top.
        CHECK(MapRect(nullptr, parent, WindowRect(list)).top == 60);
        SelectRows(list, {0});
        SetFocus(list);
        PressKey(VK_F2);
        if (barFirst) {
            DestroyWindow(bar);
            CHECK(GetWindowLongA(list, GWL_WNDPROC) == listProcedure);
            // The list accepts another window, so the bar gave up its place there when it was
            // destroyed, besides restoring the procedure.
            CHECK(Send(list, QCCM_P_CONTROL_03, HWND(parent)) == As<LRESULT>(HWND(parent)));
            DestroyWindow(list);
        } else {
            DestroyWindow(list);
            // The bar has outlived its list. Even a forced refresh must find no list and return 0.
            CHECK(Send(bar, QEBM_INVALIDATEBUTTONS, 0, TRUE) == 0);
            DestroyWindow(bar);
        }
    };
    InEitherOrder(road);
}

TEST_CASE_FIXTURE(BarFixture, "a list view tells the state image of a row")
{
    list = MakeListView(parent, {"Wheat"});
    // State images are counted from 1 in the state bits but from 0 in the answer, so the row's
    // image 3 is reported as 2.
    LVITEMA image{.state = INDEXTOSTATEIMAGEMASK(3), .stateMask = LVIS_STATEIMAGEMASK};
    Send(list, LVM_SETITEMSTATE, 0, &image);

    // The cell's state is used if it is flagged as given and its mask covers all the image bits: 5
    // then gives 4. Otherwise the row's 3 gives 2. A cell that says 0 gives -1 and does not fall
    // back to the row.
    const struct {
        UINT mask, state, stateMask;
        LRESULT index;
    } rows[] = {
        {QCCIF_STATE, INDEXTOSTATEIMAGEMASK(5), LVIS_STATEIMAGEMASK, 4}, // the cell's own
        {QCCIF_STATE, INDEXTOSTATEIMAGEMASK(5), 0x3000, 2},              // the row's, as part of the mask is missing
        {0, 0, 0, 2},
        {QCCIF_STATE, 0, LVIS_STATEIMAGEMASK, -1}, // no state image
    };
    for (const auto& [mask, state, stateMask, index] : rows) {
        CellItemA cell{.mask = mask, .nItem = 0, .state = state, .stateMask = stateMask};
        CHECK(Send(list, QCCM_P_CONTROL_02, 0, &cell) == index);
    }
    // The message reads only. Asking it to modify, by TRUE, asserts.
    const ExpectAssertions expected{"!bModify"};
    CellItemA cell{.nItem = 0};
    Send(list, QCCM_P_CONTROL_02, TRUE, &cell);
}
