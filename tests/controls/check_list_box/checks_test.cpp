#include "fixture.h"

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
