// This program does not import Lumret, so that it can load and unload it.
#include <incpriv/cast.h>
#include <incpriv/owner.h>
#include <tests/support/memory.h>
#include <tests/support/pixels.h>
#include <tests/support/window.h>

namespace {

constexpr char kLumret[] = "Lumret.dll";
constexpr int kLoads = 20;

using Initialise = int(WINAPI*)(HINSTANCE);

// The class initialisers by ordinal, and the class that each registers.
constexpr std::pair<int, LPCSTR> kClasses[] = {
    {4, "ZoButtonBox32"},    {5, "ZoEditBar32"},  {7, "ZoEditCell32"},  {8, "ZoHexView32"},   {9, "ZoHyperlink32"},
    {10, "ZoImageButton32"}, {12, "ZoListBox32"}, {13, "ZoListView32"}, {14, "ZoProgress32"}, {15, "ZoStatusBar32"},
};

// Loads Lumret, registers every class, makes, paints and destroys one of each, and unloads it.
void Round(const ParentWindow& parent)
{
    LoadedModule lumret{LoadLibraryA(kLumret)};
    REQUIRE(lumret);
    for (const auto& [ordinal, className] : kClasses) {
        CAPTURE(className);
        const auto initialise = As<Initialise>(GetProcAddress(lumret, MAKEINTRESOURCEA(ordinal)));
        REQUIRE(static_cast<bool>(initialise));
        CHECK(initialise(GetModuleHandleA(nullptr)) > 0);
        const HWND control = parent.Add(className, 0, "text");
        CHECK(control);
        UpdateWindow(control);
        CaptureClient(control);
        DestroyWindow(control);
    }
    PumpMessages();
    lumret.Reset();
    CHECK(!GetModuleHandleA(kLumret));
}

} // namespace

TEST_CASE("Lumret loads and unloads many times, and leaves nothing behind")
{
    REQUIRE(!GetModuleHandleA(kLumret));
    const ParentWindow parent;
    Round(parent); // the system keeps what it makes on first use
    const int blocks = LiveBlocks(), gdiObjects = LiveGdiObjects();
    const int handles = LiveHandles();
    for (int load = 1; load < kLoads; ++load) {
        CAPTURE(load);
        Round(parent);
    }
    CHECK(LiveBlocks() == blocks);
    CHECK(LiveGdiObjects() == gdiObjects);
    CHECK(LiveHandles() == handles);
}
