#include <brenvik/path.h>
#include <tests/support/char_sets.h>
#include <tests/support/debug_output.h>

TEST_CASE_TEMPLATE("a separator is given to a path's end, or taken from it", Char, char, WCHAR)
{
    using Function = Char*(WINAPI*)(Char*);
    const struct {
        std::string path, ensured, removed;
    } rows[] = {
        {"C:\\a", "C:\\a\\", "C:\\a"},
        {"C:\\a\\", "C:\\a\\", "C:\\a"},
        {"a/", "a/", "a"},
        {"", "", ""},
        {"\\", "\\", ""},
    };
    const Function ensure[] = {ZO_AW(Char, Path_EnsureTrailingSeparator), ZO_AW(Char, EnsureFolderEnd),
                               ZO_AW(Char, File_EnsureFolderEnd)};
    const Function remove[] = {ZO_AW(Char, Path_RemoveTrailingSeparator), ZO_AW(Char, RemoveFolderEnd)};
    for (const auto& [path, ensured, removed] : rows) {
        for (const Function function : ensure) {
            std::basic_string<Char> text{path.begin(), path.end()};
            text.resize(MAX_PATH);
            CHECK(function(text.data()) == text.data());
            CHECK(Ascii(text.c_str()) == ensured);
        }
        for (const Function function : remove) {
            std::basic_string<Char> text{path.begin(), path.end()};
            CHECK(function(text.data()) == text.data());
            CHECK(Ascii(text.c_str()) == removed);
        }
    }
}

TEST_CASE_TEMPLATE("any delimiter is given to a text's end, or taken from it", Char, char, WCHAR)
{
    const struct {
        std::string text, ensured;
        int ensuredAt;
        std::string removed;
        int removedAt;
    } rows[] = {
        {"ab", "ab;", 3, "ab", 1},
        {"ab;", "ab;", 2, "ab", 2},
        {"", "", 0, "", 0},
        {";", ";", 0, "", 0},
    };
    for (const auto& [text, ensured, ensuredAt, removed, removedAt] : rows) {
        CAPTURE(text);
        Char buffer[8] = {};
        std::copy(text.begin(), text.end(), buffer);
        CHECK(ZO_AW(Char, EnsureFolderEndDelim)(buffer, ';') - buffer == ensuredAt);
        CHECK(Ascii(buffer) == ensured);

        std::fill(std::begin(buffer), std::end(buffer), 0);
        std::copy(text.begin(), text.end(), buffer);
        CHECK(ZO_AW(Char, RemoveFolderEndDelim)(buffer, ';') - buffer == removedAt);
        CHECK(Ascii(buffer) == removed);
    }
}

TEST_CASE_TEMPLATE("a name is told to be a dots entry, by the flags", Char, char, WCHAR)
{
    const struct {
        LPCSTR name;
        UINT flags;
        BOOL dots;
    } rows[] = {
        {".", 0, TRUE},
        {"..", 0, TRUE},
        {"...", 0, FALSE},
        {"...", ZODOTSF_PREFIX, TRUE},
        {".x", ZODOTSF_PREFIX, TRUE},
        {"..", ZODOTSF_NOT_PARENT, FALSE},
        {"..x", ZODOTSF_NOT_PARENT | ZODOTSF_PREFIX, FALSE},
        {".", ZODOTSF_NOT_PARENT, TRUE},
        {".", ZODOTSF_NOT_CURRENT, FALSE},
        {"..", ZODOTSF_NOT_CURRENT, TRUE},
        {".", ZODOTSF_NOT_PARENT | ZODOTSF_NOT_CURRENT, TRUE},
        {"..", ZODOTSF_NOT_PARENT | ZODOTSF_NOT_CURRENT, TRUE},
        {"a.", ZODOTSF_PREFIX, FALSE},
        {"", 0, FALSE},
        {nullptr, ZODOTSF_PREFIX, FALSE},
    };
    for (const auto& [name, flags, dots] : rows) {
        CAPTURE(name ? name : "NULL");
        CAPTURE(flags);
        CHECK(ZO_AW(Char, File_IsDots)(TextIn<Char>{name}, flags) == dots);
    }
}
