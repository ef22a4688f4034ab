/*
 * Registers file classes, asks RegFile_GetType in its ANSI and wide forms for the description of
 * an extension, and compares the text. A ClassKey holds one key under HKEY_CLASSES_ROOT and
 * removes it at the end of its scope, so the order and nesting of these objects decide what a
 * lookup can find. TypeOf carries each lookup through a buffer large enough for the expected
 * texts, while the last case hands over short and missing buffers itself.
 */
#include <galdry/file_type.h>
#include <tests/support/char_sets.h>
#include <tests/support/debug_output.h>

#include <incpriv/cast.h>
#include <incpriv/owner.h>

namespace {

// A key of HKEY_CLASSES_ROOT. Its default value is stored without a terminator.
class ClassKey {
public:
    ClassKey(LPCSTR name, std::string_view value, DWORD type = REG_SZ) : name{name}
    {
        RegKey key;
        REQUIRE(RegCreateKeyA(HKEY_CLASSES_ROOT, name, key.Put()) == ERROR_SUCCESS);
        // The "!" is not counted in the size passed below. It makes the character after the stored
        // ones something other than a null: "Short" is stored as 10 bytes and nothing ends it.
        const std::wstring wide = std::wstring{value.begin(), value.end()} + L"!";
        RegSetValueExW(key, nullptr, 0, type, As<BYTE*>(wide.data()), value.size() * sizeof(WCHAR));
    }
    ~ClassKey() { RegDeleteKeyA(HKEY_CLASSES_ROOT, name); }

private:
    LPCSTR name;
};

template <class Char>
std::string TypeOf(const std::string& extension)
{
    Char buffer[400] = {};
    DWORD size = std::size(buffer);
    CHECK(ZO_AW(Char, RegFile_GetType)(TextIn<Char>{extension}, buffer, &size));
    // Success leaves the size as it was passed in, here 400.
    CHECK(size == std::size(buffer));
    return Ascii(buffer);
}

} // namespace

TEST_CASE_TEMPLATE("a type is described by its class, else by the class's name", Char, char, WCHAR)
{
    const ClassKey extension{".galdry1", "Galdry.Test.Document"};
    CHECK(TypeOf<Char>(".galdry1") == "Galdry.Test.Document");
    {
        const ClassKey description{"Galdry.Test.Document", "Short"};
        CHECK(TypeOf<Char>(".galdry1") == "Short");
    }
    {
        // These 300 characters would fit the caller's 400, yet so long a description is passed
        // over for the class's name.
        const ClassKey description{"Galdry.Test.Document", std::string(300, 'x')};
        CHECK(TypeOf<Char>(".galdry1") == "Galdry.Test.Document");
    }
    const ClassKey otherType{".galdry2", "Galdry.Other", REG_EXPAND_SZ};
    const ExpectAssertions expect{"dwType == REG_SZ"};
    CHECK(TypeOf<Char>(".galdry2") == "Galdry.Other");
}

TEST_CASE_TEMPLATE("an unregistered type takes the recorded module's string, else Galdry's", Char, char, WCHAR)
{
    const ClassKey empty{".galdry3", ""};
    CHECK(TypeOf<Char>(".galdry3") == "GALDRY3 File");
    // The extension is cut to 259 characters and put in capitals before " File" is added.
    CHECK(TypeOf<Char>("." + std::string(1000, 'x')) == std::string(259, 'X') + " File");
    RegFile_Initialise(GetModuleHandleA(nullptr));
    CHECK(TypeOf<Char>(".xyz") == "Kind XYZ");
    CHECK(TypeOf<Char>("") == "File");
    RegFile_Uninitialise();
    CHECK(TypeOf<Char>(".xyz") == "XYZ File");
}

TEST_CASE("a missing or short buffer is told the size, and bad arguments are reported")
{
    char buffer[] = "old";
    DWORD size = 0;
    CHECK(!RegFile_GetTypeA(".xyz", buffer, &size));
    CHECK(Ascii(buffer) == "old");
    size = 3;
    CHECK(!RegFile_GetTypeA(".xyz", buffer, &size));
    CHECK(Ascii(buffer) == "");
    // "XYZ File" has 8 characters, and the terminator makes 9.
    CHECK(size == 9);
    CHECK(RegFile_GetTypeA("", nullptr, &size));
    CHECK(size == 5);

    const ExpectAssertions expect{"0", "0", "0"};
    CHECK(!RegFile_GetTypeA("xyz", buffer, &size));
    CHECK(!RegFile_GetTypeA(nullptr, buffer, &size));
    CHECK(!RegFile_GetTypeA(".xyz", buffer, nullptr));
}
