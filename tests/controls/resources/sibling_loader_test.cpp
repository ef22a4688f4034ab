/*
 * Tests how a module is looked for under names that differ in one letter. GetModuleName supplies
 * the letter for each try until it refuses, and LoadLibraryTry is run on real modules, copied
 * under other names into a temporary directory.
 */
#include <incpriv/owner.h>
#include <lumret/sibling_loader.h>
#include <tests/support/char_sets.h>
#include <tests/support/temp_directory.h>

namespace {

// Modules of the given names that LoadLibrary finds.
class Siblings {
public:
    explicit Siblings(const Strings& names)
    {
        char model[MAX_PATH];
        GetModuleFileNameA(GetModuleHandleA("Kelvar.dll"), model, MAX_PATH);
        for (const std::string& name : names)
            REQUIRE(CopyFileA(model, (directory / (name + ".dll")).c_str(), TRUE));
        // The search directory holds for the whole process, so the destructor has to reset it.
        SetDllDirectoryA(directory.Path().c_str());
    }
    ~Siblings() { SetDllDirectoryA(nullptr); }

private:
    // Declared first and so loaded before the constructor's body, which asks for this module's
    // path.
    LoadedModule loadedModel{LoadLibraryA("Kelvar.dll")};
    TempDirectory directory;
};

} // namespace

TEST_CASE_TEMPLATE("the tries run through every other letter", Char, char, WCHAR)
{
    const struct {
        UINT variant;
        char own;
        std::string letters;
    } rows[] = {{0, 'd', "DORW"}, {0, 'x', "DOxW"}, {17, 'x', "dorw"}, {5, 'x', "rw"}, {8, 'x', ""}};
    for (const auto& row : rows) {
        std::string letters;
        for (int attempt = 0;; ++attempt) {
            // The call overwrites the letter, so each try starts again from the module's own.
            Char letter = row.own;
            if (!ZO_AW(Char, GetModuleName)(row.variant, &letter, 0, attempt))
                break;
            letters += letter;
        }
        CHECK(letters == row.letters);
    }
    Char letter = 'x';
    CHECK(!ZO_AW(Char, GetModuleName)(0, &letter, 0, -1));
}

TEST_CASE_TEMPLATE("the first variant that loads is written over the stem", Char, char, WCHAR)
{
    const Siblings siblings{{"Siblingx", "Siblingw"}};
    // Both modules exist, so the variant decides. With x as own letter, variant 0 tries D, O, x, W
    // and meets Siblingx before Siblingw.
    for (const auto& [variant, loaded] : {std::pair{0, "Siblingx+"}, {1, "Siblingw+"}}) {
        Char stem[10];
        rt::Copy(stem, ZO_TEXT(Char, "Siblingx+"));
        const LoadedModule module{ZO_AW(Char, LoadLibraryTry)(variant, stem)};
        CHECK(module);
        CHECK(Ascii(stem) == loaded);
    }
}

TEST_CASE("every failed try is traced, and the stem is left alone")
{
    const DebugOutput output;
    char stem[] = "Missingx";
    CHECK(!LoadLibraryTryA(1, stem));
    CHECK(Ascii(stem) == "Missingx");

    const Strings lines = output.Lines();
    // Tries 0 to 3 trace an error each, try 4 is reported as invalid, and one more error follows.
    REQUIRE(lines.size() == 6);
    const std::string error = lines[0];
    CHECK(error.starts_with(" Win32 Error: 126 "));
    CHECK(lines == Strings{error, error, error, error, "Invalid try parameter (4) to GetModuleName!\n", error});
}
