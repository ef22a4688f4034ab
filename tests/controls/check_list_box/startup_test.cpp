/*
 * Checks how the list-box module and the stock check images are loaded and released, which is
 * state of the whole process. Each test first releases what earlier tests left, and ends with a
 * release of its own, so a later CheckFixture loads everything again.
 */
#include "fixture.h"

TEST_CASE("the start-up loads the list-box module and the stock checks, and the end releases them")
{
    UnloadCheckListBox();
    const HINSTANCE module = GetModuleHandleA(nullptr);
    const int before = LiveGdiObjects();
    REQUIRE(CheckListBox_LoadModule(module));
    CHECK(GetModuleHandleA(kListBoxModule));
    CHECK(LiveGdiObjects() > before);
    CHECK(InitialiseZoCheckListBoxA(module) == 1);
    CHECK(InitialiseZoCheckListBoxW(module) == 1);

    {
        // The window has a scope of its own, so that it is destroyed before the module is released
        // below.
        const ParentWindow parent;
        const HWND box = parent.Add(WC_ZOCHECKLISTBOXA, LBS_NOTIFY);
        REQUIRE(box);
        CHECK(Send(box, QCCM_GETIMAGELIST) == As<LRESULT>(QCLB_STOCKOPAQUE));
    }

    const int loaded = LiveGdiObjects();
    CHECK(CheckListBox_LoadModule(nullptr));
    CHECK_FALSE(GetModuleHandleA(kListBoxModule));
    CHECK(LiveGdiObjects() < loaded);
    {
        const ExpectAssertions expected{"sg_hilOpaque && sg_hilTransparent && sg_hilTransparent98"};
        CheckListBox_LoadModule(nullptr);
    }
}

TEST_CASE("without its list-box module the class is not registered, and the user is told once")
{
    UnloadCheckListBox();
    char program[MAX_PATH];
    // The returned length becomes the string's length. Erasing from one past the last backslash
    // keeps the folder with its separator, ready for a file name.
    std::string folder{program, GetModuleFileNameA(nullptr, program, MAX_PATH)};
    folder.erase(folder.rfind('\\') + 1);
    const std::string module = folder + "Haldorid.dll";
    const std::string away = folder + "Haldorid.away";
    REQUIRE(MoveFileA(module.c_str(), away.c_str()));
    // A failed REQUIRE leaves the test by an exception, and the module is still moved back for the
    // tests that follow.
    const ScopeExit restore{[&] { MoveFileA(away.c_str(), module.c_str()); }};

    const MessageBoxUser user;
    const DebugOutput output;
    CHECK_FALSE(CheckListBox_LoadModule(GetModuleHandleA(nullptr)));
    CHECK(output.Contains("Failed to load the QListBox library!"));
    REQUIRE(user.shown.size() == 1);
    CHECK(user.shown[0].text.find("ZoListBox32") != std::string::npos);
    CHECK(InitialiseZoCheckListBoxA(GetModuleHandleA(nullptr)) == 0);
    CheckListBox_LoadModule(nullptr);
}
