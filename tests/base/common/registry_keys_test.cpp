#include <brenvik/registry.h>
#include <tests/support/char_sets.h>
#include <tests/support/debug_output.h>
#include <tests/support/temp_key.h>

#include <functional>

namespace {

// Twelve characters and more, which a small enumeration buffer would not hold.
const std::string kLong = "a subkey with a long name";

const Strings kTree = {"tree\\one\\" + kLong, "tree\\one\\b", "tree\\" + kLong + "\\c", "tree\\d", "empty"};

} // namespace

TEST_CASE_TEMPLATE("a key is deleted with its subkeys, or only when it has none", Char, char, WCHAR)
{
    using Delete = LONG(WINAPI*)(HKEY, const Char*);
    const auto deleteEx = [](BOOL recursive) {
        return [recursive](HKEY parent, const Char* name) {
            return ZO_AW(Char, Reg_DeleteKeyEx)(parent, name, recursive);
        };
    };
    const struct {
        std::function<LONG(HKEY, const Char*)> remove;
        bool recursive;
    } rows[] = {
        {static_cast<Delete>(ZO_AW(Char, Reg_DeleteKeyTree)), true},
        {static_cast<Delete>(ZO_AW(Char, Reg_DeleteKeyIfEmpty)), false},
        {deleteEx(TRUE), true},
        {deleteEx(FALSE), false},
    };
    for (const auto& [remove, recursive] : rows) {
        const TempKey key{kTree};
        CHECK(remove(key, TextIn<Char>{"empty"}) == ERROR_SUCCESS);
        CHECK(!key.Has("empty"));
        CHECK(remove(key, TextIn<Char>{"missing"}) == ERROR_FILE_NOT_FOUND);

        CHECK(remove(key, TextIn<Char>{"tree"}) == (recursive ? ERROR_SUCCESS : ERROR_KEY_HAS_CHILDREN));
        CHECK(key.Has("tree") == !recursive);
        CHECK(key.Has("tree\\one\\" + kLong) == !recursive);
    }
}

TEST_CASE_TEMPLATE("an open key is opened once more", Char, char, WCHAR)
{
    const TempKey key;
    const HKEY again = Pick<Char>(Reg_OpenKeyAgain, Reg_OpenKeyAgainW)(key, KEY_READ);
    REQUIRE(again);
    CHECK(again != static_cast<HKEY>(key));
    const DWORD value = 42;
    REQUIRE(RegSetValueExA(key, "value", 0, REG_DWORD, reinterpret_cast<const BYTE*>(&value), sizeof value) == 0);
    DWORD read = 0, size = sizeof read;
    CHECK(RegQueryValueExA(again, "value", nullptr, nullptr, reinterpret_cast<BYTE*>(&read), &size) == 0);
    CHECK(read == 42);

    // The new handle has only the rights that were asked for, and is closed on its own.
    CHECK(RegSetValueExA(again, "other", 0, REG_DWORD, reinterpret_cast<const BYTE*>(&value), sizeof value) ==
          ERROR_ACCESS_DENIED);
    CHECK(RegCloseKey(again) == ERROR_SUCCESS);
    CHECK(RegQueryValueExA(key, "value", nullptr, nullptr, nullptr, nullptr) == ERROR_SUCCESS);

    CHECK(!Pick<Char>(Reg_OpenKeyAgain, Reg_OpenKeyAgainW)(reinterpret_cast<HKEY>(0x1234), KEY_READ));
    CHECK(Registry_Initialise() == 0);
    Registry_Uninitialise();
}
