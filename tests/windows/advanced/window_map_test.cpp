#include <hoskel/window_map.h>
#include <tests/support/memory.h>
#include <tests/support/window.h>

namespace {

struct Entry {
    HWND window;
    int first;
    int second;
};

using Map = Owner<WndMap*, WndMap_Destroy>;

struct ThreeWindows {
    // -1 when the window has no entry.
    int ValueOf(HWND window) const
    {
        Entry entry{window, 0, -1};
        const bool found = WndMap_GetEntry(map, &entry);
        CHECK(found == (entry.second != -1));
        return entry.second;
    }

    BOOL Add(HWND window, int value) const
    {
        const Entry entry{window, 0, value};
        return WndMap_AddEntry(map, &entry);
    }

    LeakCheck leaks;
    ParentWindow parent{{.style = WS_POPUP}};
    HWND a = parent.Add("Static"), b = parent.Add("Static"), c = parent.Add("Static");
    Map map{WndMap_Create(sizeof(Entry), nullptr)};
};

} // namespace

TEST_CASE_FIXTURE(ThreeWindows, "entries are added, replaced and removed by their window")
{
    CHECK(ValueOf(a) == -1);
    CHECK((Add(a, 1) && Add(b, 2) && Add(c, 3)));

    const Entry changed{c, 0, 30};
    const Entry middle{b};
    CHECK(WndMap_SetEntry(map, &changed));
    CHECK(WndMap_RemoveEntry(map, &middle));
    CHECK(std::vector{ValueOf(a), ValueOf(b), ValueOf(c)} == std::vector{1, -1, 30});

    const DebugOutput output;
    const ExpectAssertions assertions{"0", "0"};
    CHECK_FALSE(WndMap_SetEntry(map, &middle));
    CHECK_FALSE(WndMap_RemoveEntry(map, &middle));
    CHECK(output.Contains("Attempt to set window map entry failed - entry does not exist!\n"));
    CHECK(output.Contains("Attempt to delete window map entry failed - entry does not exist!\n"));
    CHECK(ValueOf(b) == -1);
}

TEST_CASE_FIXTURE(ThreeWindows, "a window that is added twice is reported, and its second entry waits behind the first")
{
    Add(a, 1);
    {
        const ExpectAssertions assertions{"SimpleContainer_IsEndOrError(m_sc,SimpleContainer_FindItem(m_sc, NULL, NULL,"
                                          "(PVoid)pentry,(PFnVContCompare)m_pfnComp))"};
        CHECK(Add(a, 2) == TRUE);
    }
    CHECK(ValueOf(a) == 1);
    const Entry entry{a};
    WndMap_RemoveEntry(map, &entry);
    CHECK(ValueOf(a) == 2);
}

TEST_CASE_FIXTURE(ThreeWindows, "a dead window is reported, and still found")
{
    Add(a, 1);
    DestroyWindow(a);
    const ExpectAssertions assertions{"IsWindow(pcItem1->hwnd)", "IsWindow(pcItem2->hwnd)"};
    CHECK(ValueOf(a) == 1);
}

TEST_CASE("a compare function gets the stored entry, the searched one and the size")
{
    const Map map{WndMap_Create(sizeof(Entry), [](const void* stored, const void* searched, UINT size) WINAPI -> int {
        CHECK(size == sizeof(Entry));
        return static_cast<const Entry*>(stored)->first != -static_cast<const Entry*>(searched)->second;
    })};
    for (const Entry entry : {Entry{nullptr, 1, 10}, Entry{nullptr, 2, 20}})
        WndMap_AddEntry(map, &entry);

    Entry entry{nullptr, 0, -2};
    CHECK(WndMap_GetEntry(map, &entry));
    CHECK(entry.second == 20);
}

TEST_CASE_FIXTURE(ThreeWindows, "a map is refused for a small entry, and fails cleanly when memory is short")
{
    {
        const DebugOutput output;
        const ExpectAssertions assertions{"0"};
        CHECK_FALSE(WndMap_Create(11, nullptr));
        CHECK(output.Contains("Attempt to create window map with invalid entry size 11!\n"));
    }
    for (int successes = 0;; ++successes) {
        const FailingAllocation failure{successes};
        map.Reset(WndMap_Create(sizeof(Entry), nullptr));
        const bool added = map && Add(a, 1);
        CHECK((added || failure.Struck()));
        CHECK(ValueOf(a) == (added ? 1 : -1));
        if (!failure.Struck())
            break;
    }
    WndMap_Destroy(nullptr);
}

TEST_CASE("many entries are found by their window after others are removed before them")
{
    // Enough windows for the map's index to grow several times and for removals to move many entries.
    constexpr int kWindows = 300;
    const ParentWindow parent{{.style = WS_POPUP}};
    std::vector<HWND> windows;
    for (int index = 0; index < kWindows; ++index)
        windows.push_back(parent.Add("Static"));
    const Map map{WndMap_Create(sizeof(Entry), nullptr)};
    for (int index = 0; index < kWindows; ++index) {
        const Entry entry{windows[index], index, index};
        REQUIRE(WndMap_AddEntry(map, &entry));
    }
    for (int index = 0; index < kWindows; index += 3) {
        const Entry entry{windows[index]};
        REQUIRE(WndMap_RemoveEntry(map, &entry));
    }
    for (int index = 1; index < kWindows; index += 3) {
        const Entry entry{windows[index], index, -index};
        REQUIRE(WndMap_SetEntry(map, &entry));
    }

    std::vector<int> found, expected;
    for (int index = 0; index < kWindows; ++index) {
        Entry entry{windows[index], -1, -1};
        WndMap_GetEntry(map, &entry);
        found.push_back(entry.second);
        expected.push_back(index % 3 == 0 ? -1 : index % 3 == 1 ? -index : index);
    }
    CHECK(found == expected);
}
