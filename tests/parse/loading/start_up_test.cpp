/*
 * Loads Fennor.dll twice in one process, first with an allocation made to fail and then normally,
 * and calls an export to show that a refused load does not stop a later one.
 */
#include <incpriv/cast.h>
#include <incpriv/owner.h>
#include <tests/support/memory.h>

#include <string>

TEST_CASE("Fennor refuses to load without its result buffers, and says which library failed")
{
    // Were the DLL loaded already, LoadLibraryA would only add a reference.
    REQUIRE(!GetModuleHandleA("Fennor.dll"));
    const DebugOutput output;
    {
        const FailingAllocation failure;
        const LoadedModule fennor{LoadLibraryA("Fennor.dll")};
        CHECK(!fennor);
        CHECK(failure.Struck());
    }
    // The message names the other library of the pair, as it always has.
    CHECK(output.Contains("Could not initialise the Torvale Software string to number library!\n"));

    const LoadedModule fennor{LoadLibraryA("Fennor.dll")};
    REQUIRE(fennor);
    const auto toText = As<LPCSTR(WINAPI*)(LONG)>(GetProcAddress(fennor, "LongToStringA"));
    CHECK(std::string{toText(-12)} == "-12");
}
