#include "fixtures.h"

#include <hoskel/version_text.h>
#include <tests/support/char_sets.h>

TEST_CASE_TEMPLATE("a version comes from the module's export, or else from its resource", Char, char, WCHAR)
{
    char program[MAX_PATH];
    GetModuleFileNameA(nullptr, program, MAX_PATH);
    const struct {
        LPCSTR file;
        int size;
        std::string product, fileVersion;
    } rows[] = {
        {kHoskel, 32, "2.18.1213.0001", "2.18.1213.0001"}, {kHoskel, 5, "2.18", "2.18"}, {kHoskel, 1, "", ""},
        {program, 32, "1.0.00.0001", "4.5.06.0007"},       {program, 4, "1.0", "4.5"},   {"missing.dll", 32, "", ""}};

    for (const auto& [file, size, product, fileVersion] : rows) {
        Char text[32] = {'x'};
        CHECK(ZO_AW(Char, GetProductVersionString)(TextIn<Char>{file}, text, size) == product.size());
        CHECK(Ascii(text) == product);
        CHECK(ZO_AW(Char, GetFileVersionString)(TextIn<Char>{file}, text, size) == fileVersion.size());
        CHECK(Ascii(text) == fileVersion);
    }
}

TEST_CASE("without room for a terminator nothing is written")
{
    char text[] = "untouched";
    CHECK(GetProductVersionStringA(kHoskel, text, 0) == 0);
    CHECK(GetFileVersionStringA(kHoskel, text, -1) == 0);
    CHECK(GetFileVersionStringA(kHoskel, nullptr, 32) == 0);
    CHECK(text == std::string{"untouched"});
}
