#include "fixture.h"

TEST_CASE("the shared state goes with a NULL module, and comes back with the next initialisation")
{
    const HINSTANCE module = GetModuleHandleA(nullptr);
    ParentWindow parent;
    REQUIRE(InitialiseZoEditBarA(module) > 0);
    const int withState = LiveBlocks();
    CHECK(InitialiseZoEditBarA(nullptr) == 1);
    CHECK(LiveBlocks() < withState);
    {
        const DebugOutput output;
        CHECK(InitialiseZoEditBarA(nullptr) == 1);
        CHECK(output.Contains("One or both of editbar image-lists is null!"));
    }

    REQUIRE(InitialiseZoEditBarA(module) > 0);
    CHECK(LiveBlocks() == withState);
    const HWND bar = parent.Add(WC_ZOEDITBARA, kAllButtons, "", {10, 10, 210, 30}, kBarId);
    CHECK(Send(bar, QCCM_GETIMAGELIST) == QEB_STOCKFACES);
    DestroyWindow(bar);
}
