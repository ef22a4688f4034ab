#include <controls/core/holders.h>
#include <tests/support/memory.h>

#include <bit>

namespace {

using Colours = std::vector<COLORREF>;

Colours ColoursOf(HCOLOURHOLDER holder)
{
    Colours colours;
    for (int index = 0; index < ColourHolder_GetCount(holder); ++index)
        colours.push_back(ColourHolder_GetColour(holder, index));
    return colours;
}

OwnedColourHolder Holding(const Colours& colours)
{
    OwnedColourHolder holder{ColourHolder_Create(colours.size())};
    for (UINT index = 0; index < colours.size(); ++index)
        CHECK(ColourHolder_SetColour(holder, index, colours[index]) == CLR_INVALID);
    return holder;
}

} // namespace

TEST_CASE("slots start unset, exchange their colours, and end at the count")
{
    const LeakCheck leaks;
    const auto holder = Holding({1, 2, 3});
    CHECK(ColourHolder_SetColour(holder, 1, 20) == 2);
    for (const UINT index : {3u, ~0u}) {
        CHECK(ColourHolder_SetColour(holder, index, 9) == CLR_INVALID);
        CHECK(ColourHolder_GetColour(holder, index) == CLR_INVALID);
    }
    CHECK(ColoursOf(holder) == Colours{1, 20, 3});
}

TEST_CASE("slots that come back after shrinking are unset, and a clone is independent")
{
    const LeakCheck leaks;
    const auto holder = Holding({1, 2, 3});
    const OwnedColourHolder clone{ColourHolder_Clone(holder)};
    CHECK(ColourHolder_Resize(holder, 1) == 3);
    CHECK(ColourHolder_Resize(holder, 4) == 1);
    CHECK(ColoursOf(holder) == Colours{1, CLR_INVALID, CLR_INVALID, CLR_INVALID});
    CHECK(ColoursOf(clone) == Colours{1, 2, 3});

    const OwnedColourHolder empty{ColourHolder_Clone(Holding({}))};
    CHECK(ColourHolder_GetCount(empty) == 0);
}

TEST_CASE("a count whose size would wrap is a refused allocation")
{
    for (const UINT count : {0x40000000u, 0x40000001u, ~0u}) {
        CHECK(ColourHolder_GetCount(OwnedColourHolder{ColourHolder_Create(count)}) == 0);
        const auto holder = Holding({7});
        CHECK(ColourHolder_Resize(holder, count) == -1);
        CHECK(ColoursOf(holder) == Colours{7});
    }
}

TEST_CASE("a shortage of memory loses no colours")
{
    const LeakCheck leaks;
    const auto holder = Holding({1, 2});
    {
        const FailingAllocation failure;
        CHECK(!ColourHolder_Create(2));
        CHECK(GetLastError() == ERROR_NOT_ENOUGH_MEMORY);
    }
    {
        const FailingAllocation failure{1};
        CHECK(ColourHolder_GetCount(OwnedColourHolder{ColourHolder_Create(2)}) == 0);
    }
    {
        const FailingAllocation failure;
        CHECK(ColourHolder_Resize(holder, 1000) == -1);
    }
    for (const int successes : {0, 1}) {
        const FailingAllocation failure{successes};
        CHECK(!ColourHolder_Clone(holder));
    }
    CHECK(ColoursOf(holder) == Colours{1, 2});
}

TEST_CASE("a bad handle gets the failure results")
{
    const auto handleOf = [](const void* address) { return As<HCOLOURHOLDER>(std::rotl(As<DWORD>(address), 16)); };
    DWORD impostor[3]{};
    const GuardedBlock cutShort{4};
    const HCOLOURHOLDER destroyed = ColourHolder_Create(1);
    CHECK(ColourHolder_Destroy(destroyed) == 1);

    for (const HCOLOURHOLDER bad : {HCOLOURHOLDER{}, handleOf(impostor), handleOf(cutShort.Data()), destroyed}) {
        SetLastError(ERROR_SUCCESS);
        CHECK(ColourHolder_GetCount(bad) == -1);
        CHECK(GetLastError() == (bad ? ERROR_INVALID_HANDLE : ERROR_SUCCESS));
        CHECK(ColourHolder_Resize(bad, 1) == -1);
        CHECK(ColourHolder_GetColour(bad, 0) == CLR_INVALID);
        CHECK(ColourHolder_SetColour(bad, 0, 0) == CLR_INVALID);
        CHECK(!ColourHolder_Clone(bad));
        CHECK(!ColourHolder_Destroy(bad));
    }
}
