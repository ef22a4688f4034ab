#include <brenvik/module.h>
#include <tests/support/debug_output.h>

TEST_CASE("a module is given one more reference, which keeps it loaded")
{
    REQUIRE(!GetModuleHandleA("msimg32.dll"));
    const HMODULE module = LoadLibraryA("msimg32.dll");
    REQUIRE(module);
    CHECK(Module_AddRef(module) == module);
    FreeLibrary(module);
    CHECK(GetModuleHandleA("msimg32.dll") == module);
    Module_Release(module);
    CHECK(!GetModuleHandleA("msimg32.dll"));

    // Nothing to take a reference on.
    HMODULE notModule = reinterpret_cast<HMODULE>(&notModule);
    CHECK(!Module_AddRef(notModule));
    CHECK(!Module_AddRef(nullptr));
    Module_Release(nullptr);
    Module_Initialise();
    Module_Uninitialise();
}
