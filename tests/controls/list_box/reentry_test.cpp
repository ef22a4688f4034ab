// A parent may destroy the list box, or change its rows, from inside any notification.
#include "fixture.h"

namespace {

// A moment at which to destroy the list box. The code counts for WM_COMMAND and WM_NOTIFY; other
// messages have 0, which is also what the handler works out for them.
struct Trigger {
    const char* name;
    UINT message;
    UINT code;
};

} // namespace

TEST_CASE_FIXTURE(ListFixture, "the parent may destroy the list box from inside a notification")
{
    const Trigger triggers[] = {
        {"init edit", WM_COMMAND, QLBN_INITEDITCELL}, {"begin edit", WM_COMMAND, QLBN_BEGINEDITCELL},
        {"set edit", WM_COMMAND, QLBN_SETEDITCELL},   {"cell changed", WM_NOTIFY, QCCNM_CELLCHANGED},
        {"end edit", WM_COMMAND, QLBN_ENDEDITCELL},   {"init sort", WM_COMMAND, QLBN_INITSORT},
        {"end sort", WM_COMMAND, QLBN_ENDSORT},       {"active column", WM_COMMAND, QLBN_ACTIVECOLCHANGED},
        {"cell info", WM_NOTIFY, QCCNM_GETCELLINFO},  {"selection", WM_COMMAND, LBN_SELCHANGE},
        {"deleted item", WM_DELETEITEM, 0},
    };
    // Takes one list box through selecting, editing, sorting, a key press and a deletion, so that
    // each trigger comes up somewhere on the way. Any step may be the one that destroys the
    // window, hence the IsWindow test before the later ones. Returns whether the trigger came.
    const auto road = [&](const Trigger& trigger) {
        Make();
        Columns({80, 80});
        for (int i = 0; i < 60; ++i) {
            // A callback text makes the control ask the parent, without which the cell info
            // trigger would not arise.
            CellItemA name = TextCell(LPSTR_TEXTCALLBACKA);
            name.mask |= QCCIF_PARAM;
            // Counts from 1, so that no row has item data 0: the system's list box sends
            // WM_DELETEITEM only for nonzero data.
            name.lParam = i + 1;
            name.nItem = -1;
            const int item = Send(list, QLBM_INSERTITEM, 0, &name);
            CellItemA number = LongCell(60 - i);
            number.nItem = item;
            number.nSubItem = 1;
            Send(list, QLBM_SETITEM, 0, &number);
        }
        Send(list, QLBM_SETEDITCELLSTYLE, QLBECS_MOVEABLE);
        bool destroyed = false;
        parent.onMessage = [&](UINT message, WPARAM wParam, LPARAM lParam) -> Answer {
            const UINT code = message == WM_COMMAND  ? HIWORD(wParam)
                              : message == WM_NOTIFY ? As<NMHDR*>(lParam)->code
                                                     : 0;
            // Names the rows for as long as the list lives, except when this very question is the
            // trigger and has to reach the code below.
            if (message == WM_NOTIFY && code == QCCNM_GETCELLINFO && !destroyed && trigger.code != code) {
                CellItemA& cell = *QCNotify_Cell(As<QCNotify*>(lParam));
                cell.pszVal = const_cast<LPSTR>("name");
                cell.cchTextMax = 4;
                return 1;
            }
            if (destroyed || message != trigger.message || code != trigger.code || !IsWindow(list))
                return {};
            // Set before the call, because destroying the window sends further notifications, such
            // as WM_DELETEITEM, which must not destroy it a second time.
            destroyed = true;
            DestroyWindow(list);
            return 0;
        };
        SetFocus(list);
        UpdateWindow(list);
        Send(list, LB_SETCURSEL, 1);
        Send(list, QLBM_SETACTIVECOLUMN, 1);
        if (IsWindow(list))
            Send(list, QLBM_EDITCELL, 1, 1);
        if (IsWindow(list) && EditCell()) {
            TypeText("7");
            PressKey(VK_RETURN);
        }
        if (IsWindow(list))
            Send(list, QLBM_SORTITEMS, 0);
        if (IsWindow(list)) {
            SetFocus(child);
            PressKey(VK_DOWN);
        }
        if (IsWindow(list))
            Send(list, LB_DELETESTRING, 0);
        // The handler refers to locals of this call, so it must not outlive them.
        parent.onMessage = {};
        return destroyed;
    };

    // The first time round makes what the process keeps.
    CHECK(!road({"nothing", WM_NULL, 0}));
    DestroyWindow(list);
    for (const Trigger& trigger : triggers) {
        INFO(std::string{trigger.name});
        // One check for each trigger, so that a leak is laid to the notification that caused it.
        const LeakCheck leaks;
        CHECK(road(trigger));
        CHECK(!IsWindow(list));
        // The window is gone, and Windows may give the same handle value to another.
        list = nullptr;
    }
}

TEST_CASE_FIXTURE(ListFixture, "rows deleted while the parent is asked about an edit take the edit with them")
{
    Make();
    Columns({80, 80});
    for (int i = 0; i < 3; ++i)
        AddRow({TextCell("row"), LongCell(i)});
    Send(list, QLBM_SETEDITCELLSTYLE, QLBECS_EDITCELL);
    parent.OnNotify<QCNotify>(QCCNM_CELLCHANGED, [&](QCNotify&) {
        // Deletes the row being edited, just as its new value is about to be stored.
        Send(list, LB_DELETESTRING, 1);
        return 0;
    });
    SetFocus(list);
    Send(list, QLBM_EDITCELL, 1, 1);
    TypeText("9");
    PressKey(VK_RETURN);
    CHECK(Send(list, LB_GETCOUNT) == 2);
    CHECK(Cell(0, 1).lVal == 0);
    // The row with 2 has moved up to index 1, the index that the edit was opened on. A 9 here
    // would mean that the value was stored by a stale index.
    CHECK(Cell(1, 1).lVal == 2);
    CHECK(!EditCell());
}
