#include "fixture.h"

TEST_CASE("the shared state goes with a NULL module, and comes back with the next initialisation")
{
    const HINSTANCE module = GetModuleHandleA(nullptr);
    ParentWindow parent;
    // The state that the program's other tests have used may have grown, so the count is taken without it.
    REQUIRE(InitialiseBars() > 0);
    CHECK(InitialiseZoEditBarA(nullptr) == 1);
    const int withoutState = LiveBlocks();
    {
        const DebugOutput output;
        CHECK(InitialiseZoEditBarA(nullptr) == 1);
        CHECK(output.Contains("One or both of editbar image-lists is null!"));
    }
    REQUIRE(InitialiseZoEditBarA(module) > 0);
    CHECK(LiveBlocks() > withoutState);
    CHECK(InitialiseZoEditBarA(nullptr) == 1);
    CHECK(LiveBlocks() == withoutState);

    REQUIRE(InitialiseZoEditBarA(module) > 0);
    const HWND bar = parent.Add(WC_ZOEDITBARA, kAllButtons, "", {10, 10, 210, 30}, kBarId);
    CHECK(Send(bar, QCCM_GETIMAGELIST) == QEB_STOCKFACES);
    DestroyWindow(bar);
}
