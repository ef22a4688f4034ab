#include "fixture.h"

#include <functional>
#include <string>

using Values = std::vector<LRESULT>;
using Change = CheckFixture::Change;

TEST_CASE_FIXTURE(CheckFixture, "the class stands on the list box of the module that it loads")
{
    Make({"Oats"});
    CHECK(GetClassLongA(box, GCL_STYLE) == 0x400B);
    CHECK(Send(box, QCCM_P_GETQCLASS) == QWC_ZoCheckListBox);
    CHECK(Send(box, QCCM_P_GETQCLASS, QWC_ZoCheckListBox) == QWC_ZoCheckListBox);
    CHECK(Send(box, QCCM_P_GETQCLASS, QWC_ZoListBox) == QWC_ZoListBox);
    CHECK(Send(box, QCCM_P_GETQCLASS, QWC_ZoEditBar) == 0);
    CHECK(Send(box, QCCM_P_GETQCLASSVERSION) == 0x20001);
    CHECK(Send(box, QCCM_P_GETQCCDEPTH) == 1);
    CHECK(Send(box, QCCM_P_GETBUILDTYPE) == 0x11);
    CHECK(Send(box, QCLBM_GETCHECKSTYLE) == QCLBS_CHECKBOX);
    CHECK(Send(box, QCCM_GETIMAGELIST) == As<LRESULT>(QCLB_STOCKOPAQUE));
    CHECK(GetModuleHandleA("Haldorid.dll"));

    // Only whole sets of check images are taken, and the stock ones by their names.
    const OwnedImageList two{ImageList_Create(13, 13, ILC_COLOR24, 2, 1)};
    ImageList_SetImageCount(two, 2);
    CHECK(Send(box, QCCM_SETIMAGELIST, 0, two.Get()) == As<LRESULT>(two.Get()));
    CHECK(Send(box, QCCM_GETIMAGELIST) == As<LRESULT>(QCLB_STOCKOPAQUE));
    CHECK(Send(box, QCCM_SETIMAGELIST, 0, QCLB_STOCKTRANSPARENT) == As<LRESULT>(QCLB_STOCKOPAQUE));
    CHECK(Send(box, QCCM_GETIMAGELIST) == As<LRESULT>(QCLB_STOCKTRANSPARENT));

    // The image of an item is its check.
    CHECK(Send(box, QLBM_SETITEMIMAGE, 0, 1) == -2);
    CHECK(Send(box, QLBM_GETITEMIMAGE, 0) == -2);
    CellItemA cell{.mask = QCCIF_IMAGE, .nItem = 0, .image = 1};
    Send(box, QLBM_GETITEM, 0, &cell);
    CHECK(cell.image == QCCIV_NO_IMAGE);

    DestroyWindow(std::exchange(box, nullptr));
    const auto road = [&] {
        Make({"Barley", "Rye"});
        Send(box, QCLBM_CHECKALL, QCLB_CHECKED);
        UpdateWindow(box);
        DestroyWindow(std::exchange(box, nullptr));
    };
    CheckNoGdiLeak(road);
    const LeakCheck leaks;
    road();
}

TEST_CASE_FIXTURE(CheckFixture, "a check changes through its parent, which may refuse it")
{
    Make({"Oats", "Barley", "Rye"});
    Watch();
    CHECK(Send(box, QCLBM_SETCHECK, 1, QCLB_CHECKED) == QCLB_UNCHECKED);
    CHECK(Changes() ==
          std::vector<Change>{{QCLBNM_CHECKCHANGING, 1, QCLBIS_CHECKED}, {QCLBNM_CHECKCHANGED, 1, QCLBIS_CHECKED}});
    CHECK(Send(box, QLBM_GETITEMSTATE, 1, QCLBIS_CHECKMASK) == QCLBIS_CHECKED);

    CHECK(Send(box, QCLBM_SETCHECK, 1, QCLB_CHECKED) == QCLB_CHECKED);
    CHECK(Changes().empty());
    CHECK(Send(box, QCLBM_SETCHECK, 1, 5) == QCLB_CHECKED);
    CHECK(Send(box, QCLBM_GETCHECK, 1) == QCLB_INDETERMINATE);
    Changes();

    veto = true;
    CHECK(Send(box, QCLBM_SETCHECK, 0, QCLB_CHECKED) == QCLB_UNCHECKED);
    CHECK(Send(box, QCLBM_TOGGLE, 1) == QCLB_INDETERMINATE);
    CHECK(Checks() == Values{0, 2, 0});
    CHECK(Changes() == std::vector<Change>{{QCLBNM_CHECKCHANGING, 0, QCLBIS_CHECKED}, {QCLBNM_CHECKCHANGING, 1, 0}});
    veto = false;

    // An item that does not exist has no check, and nobody is told of one.
    for (const UINT message : {QCLBM_SETCHECK, QCLBM_GETCHECK, QCLBM_TOGGLE})
        CHECK(Send(box, message, 7, QCLB_CHECKED) == -1);
    CHECK(Changes().empty());
}

TEST_CASE_FIXTURE(CheckFixture, "toggling follows the check style, alone, for all items or for the selected")
{
    const struct {
        UINT style;
        Values cycle;
    } rows[] = {
        {QCLBS_CHECKBOX, {1, 0, 1}},
        {QCLBS_AUTOCHECKBOX, {1, 0, 1}},
        {QCLBS_3STATE, {1, 2, 0}},
        {QCLBS_AUTO3STATE, {1, 2, 0}},
    };
    Make({"Oats", "Barley", "Rye"}, LBS_EXTENDEDSEL);
    for (const auto& [style, cycle] : rows) {
        CAPTURE(style);
        Send(box, QCLBM_SETCHECKSTYLE, style);
        Send(box, QCLBM_CHECKALL, QCLB_UNCHECKED);
        Values seen;
        for (size_t step = 0; step < cycle.size(); ++step) {
            Send(box, QCLBM_TOGGLE, 0);
            seen.push_back(Send(box, QCLBM_GETCHECK, 0));
        }
        CHECK(seen == cycle);
    }
    for (const UINT ignored : {1, 4, 7})
        CHECK(Send(box, QCLBM_SETCHECKSTYLE, ignored) == QCLBS_AUTO3STATE);
    CHECK(Send(box, QCLBM_GETCHECKSTYLE) == QCLBS_AUTO3STATE);

    Send(box, QCLBM_SETCHECKSTYLE, QCLBS_CHECKBOX);
    CHECK(Send(box, QCLBM_CHECKALL, QCLB_CHECKED) == 3);
    CHECK(Checks() == Values{1, 1, 1});
    Send(box, QCLBM_SETCHECK, 1, QCLB_UNCHECKED);
    CHECK(Send(box, QCLBM_TOGGLEALL) == 3);
    CHECK(Checks() == Values{0, 1, 0});

    Send(box, LB_SETSEL, TRUE, 0);
    Send(box, LB_SETSEL, TRUE, 2);
    CHECK(Send(box, QCLBM_CHECKSELECTED, QCLB_INDETERMINATE) == 2);
    CHECK(Checks() == Values{2, 1, 2});
    CHECK(Send(box, QCLBM_TOGGLESELECTED) == 2);
    CHECK(Checks() == Values{0, 1, 0});

    Send(box, QCLBM_SETCHECK, 2, QCLB_CHECKED);
    CHECK(Send(box, QCLBM_GETCHECKCOUNT) == 2);
    DWORD checked[3] = {9, 9, 9};
    CHECK(Send(box, QCLBM_GETCHECKEDITEMS, 0, checked) == 2);
    CHECK((checked[0] == 1 && checked[1] == 2 && checked[2] == 9));
    Send(box, LB_SETSEL, FALSE, -1);
    CHECK(Send(box, QCLBM_TOGGLESELECTED) == 0);
    CHECK(Checks() == Values{0, 1, 1});
}

TEST_CASE_FIXTURE(CheckFixture,
                  "a check goes to the row the parent was told of, wherever the parent moves it meanwhile")
{
    // At the first QCLBNM_CHECKCHANGING the parent changes the list; each check then lands on the rows asked for, and
    // QCLBNM_CHECKCHANGED names where the row is now.
    const struct {
        const char* name;
        std::function<void(HWND)> change;
        std::function<void(HWND)> action;
        std::vector<const char*> checked;
        int changedItem;
    } rows[] = {
        {"Oats deleted while Barley is toggled",
         [](HWND list) { Send(list, LB_DELETESTRING, 0); },
         [](HWND list) { Send(list, QCLBM_TOGGLE, 1); },
         {"Barley"},
         0},
        {"Barley deleted while it is toggled",
         [](HWND list) { Send(list, LB_DELETESTRING, 1); },
         [](HWND list) { Send(list, QCLBM_TOGGLE, 1); },
         {},
         -1},
        {"a row inserted at the top while all are toggled",
         [](HWND list) { Send(list, LB_INSERTSTRING, 0, "Spelt"); },
         [](HWND list) { Send(list, QCLBM_TOGGLEALL); },
         {"Oats", "Barley", "Rye"},
         1},
        {"Oats deleted while all are checked",
         [](HWND list) { Send(list, LB_DELETESTRING, 0); },
         [](HWND list) { Send(list, QCLBM_CHECKALL, QCLB_CHECKED); },
         {"Barley", "Rye"},
         0},
    };
    for (const auto& [name, change, action, checked, changedItem] : rows) {
        INFO(name);
        Make({"Oats", "Barley", "Rye"});
        bool changed = false;
        std::vector<int> told;
        parent.onMessage = [&](UINT message, WPARAM, LPARAM lParam) -> Answer {
            if (message != WM_NOTIFY)
                return std::nullopt;
            const auto* block = As<QCNotify*>(lParam);
            if (block->hdr.code == QCLBNM_CHECKCHANGING && !std::exchange(changed, true))
                change(box);
            if (block->hdr.code == QCLBNM_CHECKCHANGED)
                told.push_back(QCNotify_Cell(block)->nItem);
            return std::nullopt;
        };
        action(box);
        std::vector<std::string> seen;
        for (int item = 0; item < Send(box, LB_GETCOUNT); ++item) {
            char text[32] = "";
            Send(box, LB_GETTEXT, item, text);
            if (Send(box, QCLBM_GETCHECK, item) == QCLB_CHECKED)
                seen.emplace_back(text);
        }
        CHECK(seen == std::vector<std::string>(checked.begin(), checked.end()));
        CHECK(told.empty() == (changedItem < 0));
        if (!told.empty())
            CHECK(told.front() == changedItem);
    }
}

TEST_CASE_FIXTURE(CheckFixture, "checking all or the selected rows fails as a whole when memory is short")
{
    for (const UINT message : {QCLBM_CHECKALL, QCLBM_CHECKSELECTED}) {
        CAPTURE(message);
        for (int successes = 0;; ++successes) {
            Make({"Oats", "Rye", "Spelt"});
            Send(box, LB_SETCURSEL, 1);
            const FailingAllocation failing{successes};
            const LRESULT answer = Send(box, message, QCLB_CHECKED);
            const Values done = message == QCLBM_CHECKALL ? Values{1, 1, 1} : Values{0, 1, 0};
            // A failure elsewhere may leave the checks done; one that the answer counts is never left undone.
            CHECK(Checks() == (answer == 0 ? Values{0, 0, 0} : done));
            if (!failing.Struck()) {
                CHECK(answer == (message == QCLBM_CHECKALL ? 3 : 1));
                break;
            }
        }
    }
}
