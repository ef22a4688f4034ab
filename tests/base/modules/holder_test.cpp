#include <base/modules/module_holder.h>
#include <tests/support/debug_output.h>

namespace {

constexpr char kLibrary[] = "msimg32.dll";

bool IsLoaded() { return GetModuleHandleA(kLibrary) != nullptr; }

std::string FullPath()
{
    const HMODULE module = LoadLibraryA(kLibrary);
    char path[MAX_PATH];
    GetModuleFileNameA(module, path, MAX_PATH);
    FreeLibrary(module);
    return path;
}

} // namespace

TEST_CASE("a module holder loads its module while loads outnumber unloads")
{
    REQUIRE(!IsLoaded());
    ModuleHolder holder{kLibrary, 0};
    CHECK(std::string{holder.Name()} == kLibrary);
    CHECK(!IsLoaded());
    CHECK(holder.Load());
    CHECK(holder.Load());
    holder.Unload();
    CHECK(IsLoaded());
    holder.Unload();
    CHECK(!IsLoaded());

    // Asking for an entry point loads the module, unless the holder is told not to.
    CHECK(static_cast<bool>(holder.GetEntryPoint("AlphaBlend")));
    CHECK(IsLoaded());
    holder.ReleaseAll();
    CHECK(!IsLoaded());
    CHECK(std::string{holder.Name()}.empty());
    ModuleHolder passive{kLibrary, ModuleHolder::kNoAutoLoad};
    CHECK(!passive.GetEntryPoint("AlphaBlend"));
    CHECK(!IsLoaded());
}

TEST_CASE("a module holder may take the module's full path, and keep that first load")
{
    const std::string path = FullPath();
    {
        ModuleHolder holder{kLibrary, ModuleHolder::kUseFullPath};
        CHECK(std::string{holder.Name()} == path);
        CHECK(!IsLoaded());
    }
    {
        ModuleHolder holder{kLibrary, ModuleHolder::kUseFullPath | ModuleHolder::kKeepLoaded};
        CHECK(IsLoaded());
        holder.Close();
        CHECK(!IsLoaded());
    }
    // A name too long to be kept inside the holder.
    const std::string longName = path.substr(0, path.rfind('\\')) + "\\..\\system32\\.\\.\\" + kLibrary;
    REQUIRE(longName.size() >= 36);
    ModuleHolder holder{longName.c_str(), ModuleHolder::kKeepLoaded};
    CHECK(std::string{holder.Name()} == longName);
    CHECK(holder.Load());
    CHECK(IsLoaded());
    holder.Unload();
    CHECK(!IsLoaded());

    ModuleHolder missing{"missing.dll", ModuleHolder::kUseFullPath};
    CHECK(std::string{missing.Name()} == "missing.dll");
    CHECK(!missing.Load());
    CHECK(!missing.GetEntryPoint("AlphaBlend"));
}
