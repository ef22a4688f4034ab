#include "fixture.h"

TEST_CASE("the start-up loads the list-box module and the stock checks, and the end releases them")
{
    const HINSTANCE module = GetModuleHandleA(nullptr);
    const int before = LiveGdiObjects();
    REQUIRE(CheckListBox_LoadModule(module));
    CHECK(GetModuleHandleA("Haldorid.dll"));
    CHECK(LiveGdiObjects() > before);
    CHECK(InitialiseZoCheckListBoxA(module) == 1);
    CHECK(InitialiseZoCheckListBoxW(module) == 1);

    {
        const ParentWindow parent;
        const HWND box = parent.Add(WC_ZOCHECKLISTBOXA, LBS_NOTIFY);
        REQUIRE(box);
        CHECK(Send(box, QCCM_GETIMAGELIST) == As<LRESULT>(QCLB_STOCKOPAQUE));
    }

    const int loaded = LiveGdiObjects();
    CHECK(CheckListBox_LoadModule(nullptr));
    CHECK_FALSE(GetModuleHandleA("Haldorid.dll"));
    CHECK(LiveGdiObjects() < loaded);
    {
        const ExpectAssertions expected{"sg_hilOpaque && sg_hilTransparent && sg_hilTransparent98"};
        CheckListBox_LoadModule(nullptr);
    }
}
