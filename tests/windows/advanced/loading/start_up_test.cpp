#include <tests/support/image.h>
#include <tests/support/memory.h>
#include <tests/support/ostrel/ostrel.h>
#include <tests/windows/advanced/fixtures.h>

namespace {

constexpr WORD kTraceIsRemote = 27;

void* ExportOf(HMODULE module, WORD ordinal) { return As<void*>(GetProcAddress(module, MAKEINTRESOURCEA(ordinal))); }

template <class... Arguments>
int Call(HMODULE module, WORD ordinal, Arguments... arguments)
{
    return As<int(WINAPI*)(Arguments...)>(ExportOf(module, ordinal))(arguments...);
}

} // namespace

TEST_CASE("a whole store is taken up at the start and let go at the end")
{
    CHECK_FALSE(Call(LoadedModule{LoadLibraryA(kHoskel)}, kTraceIsRemote));
    for (const auto& [variant, remote] : {std::pair{"Ostrel", TRUE}, {"OstrelIncomplete", FALSE}}) {
        LoadedModule store = LoadStore(variant);
        REQUIRE(store);
        CHECK(Call(LoadedModule{LoadLibraryA(kHoskel)}, kTraceIsRemote) == remote);
        store.Reset();
        CHECK_FALSE(GetModuleHandleA("Ostrel.mtx"));
    }
}

TEST_CASE("a row that fails refuses the load, and leaves nothing behind")
{
    const LoadedModule galdry{LoadLibraryA("Galdry.dll")};
    const LeakCheck leaks;
    const DebugOutput output;
    const FailingAllocation failure;
    CHECK_FALSE(LoadLibraryA(kHoskel));
    CHECK(output.Contains("Could not initialise the Torvale Software standard dialog library!\n"));
}

TEST_CASE("the painting functions are Galdry's, and the shell is not imported")
{
    const LoadedModule hoskel{LoadLibraryA(kHoskel)};
    WORD galdryOrdinal = 141;
    for (const WORD ordinal : {95, 96, 101, 102, 103, 104, 105, 106, 131}) {
        CHECK(ExportOf(hoskel, ordinal));
        CHECK(ExportOf(hoskel, ordinal) == ExportOf(GetModuleHandleA("Galdry.dll"), galdryOrdinal++));
    }
    for (const IMAGE_IMPORT_DESCRIPTOR& import : ImageImports(hoskel))
        CHECK(lstrcmpiA(AtImageOffset<char>(hoskel, import.Name), "SHELL32.DLL") != 0);
}

TEST_CASE("the reserved ordinals can be called")
{
    const LoadedModule hoskel{LoadLibraryA(kHoskel)};
    const ExpectAssertions assertions{"not_yet_implemented", "not_yet_implemented"};
    Call(hoskel, 81);
    Call(hoskel, 82);
    for (const WORD ordinal : {109, 111, 134, 135})
        CHECK(Call(hoskel, ordinal, 1, 2, 3, 4) == 0);
}
