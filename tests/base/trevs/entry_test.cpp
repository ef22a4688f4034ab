#include "fixture.h"

#include <base/trevs/directory_queries.h>

#include <cctype>

namespace {

// The one entry that the pattern matches.
struct Found : Entry {
    Found(const std::string& root, LPCSTR pattern, UINT flags = TREVS_F_FILES | TREVS_F_DIRECTORIES)
    {
        const Search search{root, pattern, flags};
        REQUIRE(search.result == TREVS_RC_OK);
        REQUIRE(Trevs_GetEntry(search, Put()) == TREVS_RC_OK);
    }
};

WIN32_FIND_DATAA SystemData(const std::string& path)
{
    WIN32_FIND_DATAA found;
    FindClose(FindFirstFileA(path.c_str(), &found));
    return found;
}

bool operator==(const FILETIME& first, const FILETIME& second)
{
    return first.dwLowDateTime == second.dwLowDateTime && first.dwHighDateTime == second.dwHighDateTime;
}

} // namespace

TEST_CASE("an entry's path is taken apart")
{
    const TempDirectory tree{{"sub\\name.tar.gz", "sub\\README", "sub\\.profile"}};
    const std::string directory = tree.Path().substr(2) + "\\sub\\";
    const struct {
        LPCSTR pattern;
        std::string fileName, stem, extension;
    } rows[] = {
        {"name*", "name.tar.gz", "name.tar", "gz"},
        {"READ*", "README", "README", ""},
        {".pro*", ".profile", "", "profile"},
    };
    for (const auto& [pattern, fileName, stem, extension] : rows) {
        const Found entry{tree / "sub", pattern};
        CHECK(Property(Trevs_GetEntryPath, entry) == tree / "sub\\" + fileName);
        CHECK(Property(Trevs_GetEntryDirectory, entry) == directory);
        CHECK(Property(Trevs_GetEntryDirectoryPath, entry) == tree / "sub\\");
        CHECK(Property(Trevs_GetEntryFileName, entry) == fileName);
        CHECK(Property(Trevs_GetEntryStem, entry) == stem);
        CHECK(Property(Trevs_GetEntryExtension, entry) == extension);
        CHECK(*entry->path.end == '\0');
        CHECK(entry->directory.end == entry->fileName.begin);

        CHAR drive = '#';
        Trevs_GetEntryDrive(entry, &drive);
        CHECK(drive == static_cast<char>(toupper(tree.Path()[0])));
        CHECK(entry->drive == tree.Path()[0]);
    }
}

TEST_CASE("directory parts are the directories of the path, each with its backslash")
{
    const TempDirectory tree{{"dir\\sub\\f.txt"}};
    const Found entry{tree / "dir\\sub", "f.txt", TREVS_F_FILES | TREVS_F_DIRECTORY_PARTS};
    Strings parts;
    const int count = Trevs_GetEntryDirectoryPart(entry, -1, nullptr, 0);
    for (int part = 0; part < count; ++part) {
        std::string text(Trevs_GetEntryDirectoryPart(entry, part, nullptr, 0), '\0');
        Trevs_GetEntryDirectoryPart(entry, part, text.data(), text.size());
        parts.push_back(text);
    }
    std::string joined;
    for (const std::string& part : parts)
        joined += part;
    CHECK(joined == Property(Trevs_GetEntryDirectory, entry));
    CHECK(parts.front() == "\\");
    CHECK(parts.size() >= 3);
    CHECK(parts.end()[-2] == "dir\\");
    CHECK(parts.back() == "sub\\");

    const ExpectAssertions expected{"static_cast<size_t>(part) < cParts"};
    CHECK(Trevs_GetEntryDirectoryPart(entry, count, nullptr, 0) == 0);
    const Found plain{tree / "dir\\sub", "f.txt"};
    CHECK(Trevs_GetEntryDirectoryPart(plain, -1, nullptr, 0) == 0);
}

TEST_CASE("a property is copied padded, or cut without a terminator")
{
    const TempDirectory tree{{"abcdef.txt"}};
    const Found entry{tree.Path(), "*.txt"};
    const struct {
        UINT size;
        UINT result;
        std::string buffer;
    } rows[] = {
        {10, 10, "abcdef.txt##"},
        {11, 10, std::string{"abcdef.txt\0#", 12}},
        {12, 10, std::string{"abcdef.txt\0\0", 12}},
        {4, 4, "abcd########"},
        {0, 0, "############"},
    };
    CHECK(Trevs_GetEntryFileName(entry, nullptr, 3) == 10);
    for (const auto& [size, result, buffer] : rows) {
        std::string copy(12, '#');
        CHECK(Trevs_GetEntryFileName(entry, copy.data(), size) == result);
        CHECK(copy == buffer);
    }
}

TEST_CASE("an entry has the attributes, times, size and short name that the system gives")
{
    const TempDirectory tree{{"long file name.text", "sub\\"}};
    tree.AddFile("long file name.text", std::string(5000, 'x'));
    SetFileAttributesA((tree / "long file name.text").c_str(), FILE_ATTRIBUTE_READONLY);
    for (const std::string name : {"long file name.text", "sub"}) {
        const WIN32_FIND_DATAA system = SystemData(tree / name);
        const Found entry{tree.Path(), name.c_str()};
        CHECK(entry->attributes == system.dwFileAttributes);
        CHECK(Trevs_IsReadOnlyEntry(entry) == (system.dwFileAttributes & FILE_ATTRIBUTE_READONLY));
        CHECK(Trevs_IsFileDirectory(entry) == (system.dwFileAttributes & FILE_ATTRIBUTE_DIRECTORY));
        CHECK(!Trevs_IsLinkEntry(entry));
        CHECK(Property(Trevs_GetEntryShortName, entry) == system.cAlternateFileName);
        ULONGLONG size = 1;
        Trevs_GetEntrySize(entry, &size);
        CHECK(size == (name == "sub" ? 0 : 5000));
        CHECK(Trevs_GetEntryCreationTime(entry) == system.ftCreationTime);
        CHECK(Trevs_GetEntryWriteTime(entry) == system.ftLastWriteTime);
        CHECK(Trevs_GetEntryAccessTime(entry) == system.ftLastAccessTime);
        CHECK(Trevs_GetEntryChangeTime(entry) == system.ftLastWriteTime);
    }
}

TEST_CASE("a directory entry is asked whether it is empty and what its files weigh")
{
    const TempDirectory tree{{"empty\\", "full\\inner\\"}};
    tree.AddFile("full\\a", "12345");
    tree.AddFile("full\\inner\\b", "123");
    const Found empty{tree.Path(), "empty"};
    const Found full{tree.Path(), "full"};
    const Found inner{tree / "full", "inner"};
    CHECK(Trevs_IsEmptyDirectory(empty));
    CHECK(!Trevs_IsEmptyDirectory(full));
    CHECK(Trevs_SumDirectorySize(full) == 8);
    CHECK(Trevs_SumDirectorySize(inner) == 3);
    CHECK(Trevs_SumDirectorySize(empty) == 0);

    // What a link leads to is not summed, though the link is something in its directory.
    const DirectoryLinks links{tree, {{"empty\\big", "..\\full"}}};
    CHECK(Trevs_SumDirectorySize(empty) == 0);
    CHECK(!Trevs_IsEmptyDirectory(empty));

    const Found file{tree / "full", "a"};
    const ExpectAssertions expected{"Trevs_IsFileDirectory(hEntry)"};
    CHECK(!Trevs_IsEmptyDirectory(file));
}
