/*
 * Runs the folder and short-name queries on paths in a real temporary tree, once per character
 * width, and compares the results as ANSI. The folder query falls back on the process's current
 * directory, so those expected values are read from Windows while the test runs. One scope object
 * moves that directory and puts it back before the tree goes.
 */
#include <brenvik/path.h>
#include <tests/support/char_sets.h>
#include <tests/support/debug_output.h>
#include <tests/support/memory.h>
#include <tests/support/temp_directory.h>

namespace {

template <class Char>
std::string CurrentDirectory()
{
    Char directory[MAX_PATH];
    ZO_AW(Char, GetCurrentDirectory)(MAX_PATH, directory);
    return Ascii(directory);
}

// Makes a directory current while it lives.
class CurrentDirectoryScope {
public:
    explicit CurrentDirectoryScope(const std::string& directory)
    {
        GetCurrentDirectoryA(MAX_PATH, previous);
        REQUIRE(SetCurrentDirectoryA(directory.c_str()));
    }
    ~CurrentDirectoryScope() { SetCurrentDirectoryA(previous); }

private:
    char previous[MAX_PATH];
};

} // namespace

TEST_CASE_TEMPLATE("the folder of a path is the path's own, its parent's, or the current directory", Char, char, WCHAR)
{
    const TempDirectory tree{{"a\\b.txt"}};
    const struct {
        std::string path, folder;
        // The expected return value. The FALSE rows still expect the destination to be filled,
        // with the current directory.
        BOOL exists;
    } rows[] = {
        {tree / "a\\b.txt", tree / "a\\", TRUE},
        {tree / "a", tree / "a", TRUE},
        {tree / "a\\", tree / "a\\", TRUE},
        {tree / "a\\missing.txt", tree / "a\\", TRUE},
        {tree / "missing\\b.txt", CurrentDirectory<Char>(), FALSE},
        {"", CurrentDirectory<Char>(), FALSE},
    };
    for (const auto& [path, folder, exists] : rows) {
        CAPTURE(path);
        Char destination[MAX_PATH];
        CHECK(ZO_AW(Char, File_GetFolder)(TextIn<Char>{path}, destination) == exists);
        CHECK(Ascii(destination) == folder);
    }

    // A folder that does not fit in the destination is not found, and nothing is written past it.
    const std::string tooLong = tree.AddDirectory(std::string(200, 'l') + "\\" + std::string(100, 'l'));
    // The relative part alone is 200 + 1 + 100 = 301 characters, over MAX_PATH (260), and the
    // block holds exactly MAX_PATH.
    const GuardedBlock destination{MAX_PATH * sizeof(Char)};
    CHECK(!ZO_AW(Char, File_GetFolder)(TextIn<Char>{tooLong + "\\x"}, destination.Data<Char>()));
    CHECK(Ascii(destination.Data<Char>()) == CurrentDirectory<Char>());

    // A current directory longer than 256 characters is given whole.
    const std::string longCurrent = tree.AddDirectory(std::string(256 - tree.Path().size(), 'c'));
    REQUIRE(longCurrent.size() > 256);
    // Declared after the tree, so it is destroyed first: Windows does not remove a directory that
    // is still current.
    const CurrentDirectoryScope current{longCurrent};
    CHECK(!ZO_AW(Char, File_GetFolder)(TextIn<Char>{tree / "missing\\b.txt"}, destination.Data<Char>()));
    CHECK(Ascii(destination.Data<Char>()) == longCurrent);
}

TEST_CASE_TEMPLATE("a path has a short form when it exists", Char, char, WCHAR)
{
    const TempDirectory tree{{"a long name.text"}};
    Char expected[MAX_PATH];
    const TextIn<Char> path{tree / "a long name.text"};
    // Windows supplies the expected name, because a volume may have no 8.3 names and then the long
    // name comes back.
    REQUIRE(ZO_AW(Char, GetShortPathName)(path, expected, MAX_PATH));

    Char destination[MAX_PATH];
    CHECK(ZO_AW(Char, Path_GetShortName)(path, destination));
    CHECK(Ascii(destination) == Ascii(expected));
    CHECK(!ZO_AW(Char, Path_GetShortName)(TextIn<Char>{tree / "missing"}, destination));
}
