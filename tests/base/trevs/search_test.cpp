/*
 * Runs the Trevs search functions over temporary directory trees and compares their reports with
 * the system's own enumeration or with lists written out here. A started search already stands on
 * its first match, so the cases read that entry before they advance, and a search without a match
 * has no handle at all. The search also keeps a last result that later calls replace, which makes
 * the order of the checks matter. Entries are counted references that can outlive their search, so
 * counts of live entries are compared with one taken at the start of the case.
 */
#include "fixture.h"

#include <tests/support/memory.h>
#include <tests/support/thread.h>

#include <algorithm>

namespace {

// A trailing backslash makes a directory with nothing in it. The names differ where patterns do:
// `noext` and `s\deep\e` have no dot, `t\.profile` begins with one, and `d*` fits both the
// directory `deep` and the file `d.txt`.
const Strings kTree = {"a.txt",      "b.txt",      "c.dat",       "s\\c.txt",    "s\\deep\\d.txt",
                       "s\\deep\\e", "s\\empty\\", "t\\u\\f.txt", "t\\.profile", "noext"};

// Returning 0 cancels the walk, so a walk adds at most one to the counter however many entries
// match.
int WINAPI CountAndStop(const TrevsEntry*, void* calls)
{
    ++*static_cast<int*>(calls);
    return 0;
}

} // namespace

TEST_CASE("a search finds what the system's own enumeration finds, for each flag")
{
    const TempDirectory tree{kTree};
    const struct {
        LPCSTR pattern;
        UINT flags;
    } rows[] = {
        {"*.*", 0},
        {"*.*", TREVS_F_FILES},
        {"*.*", TREVS_F_DIRECTORIES},
        {"*", TREVS_F_FILES | TREVS_F_DIRECTORIES},
        {"*.*", TREVS_F_FILES | TREVS_F_RECURSIVE},
        {"*.*", TREVS_F_DIRECTORIES | TREVS_F_RECURSIVE},
        {"*.*", TREVS_F_FILES | TREVS_F_DIRECTORIES | TREVS_F_RECURSIVE},
        {"*.txt", TREVS_F_FILES | TREVS_F_RECURSIVE},
        {"d*", TREVS_F_FILES | TREVS_F_DIRECTORIES | TREVS_F_RECURSIVE | TREVS_F_DIRECTORY_PARTS},
        {"?", TREVS_F_FILES | TREVS_F_DIRECTORIES | TREVS_F_RECURSIVE},
    };
    for (const auto& [pattern, flags] : rows) {
        CAPTURE(pattern);
        CAPTURE(flags);
        // The lists are compared element by element, so the order of the paths has to agree as
        // well as their set.
        const Strings expected = SystemPaths(tree.Path(), pattern, flags);
        CHECK(SearchPaths(tree.Path(), pattern, flags) == expected);

        // Walking by hand reports the same, and then ends for good.
        Search search{tree.Path(), pattern, flags};
        // Having no match is known as soon as the search starts, not at the first advance. The
        // handle is then null, which is why the checks after the walk are guarded.
        REQUIRE(search.result == (expected.empty() ? TREVS_RC_NO_MORE_DATA : TREVS_RC_OK));
        Strings walked;
        Entry entry;
        // The first entry comes from Trevs_GetEntry and each later one from the advance in the
        // loop header. With two matches, the body runs twice and the second advance returns
        // TREVS_RC_NO_MORE_DATA, which ends the loop.
        for (TrevsResult result = search.result; result == TREVS_RC_OK;
             result = Trevs_AdvanceAndGetEntry(search, entry.Put())) {
            if (walked.empty())
                REQUIRE(Trevs_GetEntry(search, entry.Put()) == TREVS_RC_OK);
            walked.push_back(entry->path.begin);
        }
        CHECK(walked == expected);
        if (search) {
            // This must be read before the next call, because the end of the data is reported only
            // once. The advance below replaces it with TREVS_RC_NO_CURRENT_NODE, and the last
            // check sees that the stored result has changed too.
            CHECK(Trevs_GetSearchResult(search) == TREVS_RC_NO_MORE_DATA);
            CHECK(Trevs_Advance(search) == TREVS_RC_NO_CURRENT_NODE);
            CHECK(Trevs_GetEntry(search, entry.Put()) == TREVS_RC_NO_CURRENT_NODE);
            CHECK(Trevs_AdvanceAndGetEntry(search, entry.Put()) == TREVS_RC_NO_CURRENT_NODE);
            CHECK(Trevs_GetSearchResult(search) == TREVS_RC_NO_CURRENT_NODE);
        }
    }
}

TEST_CASE("a directory's matches come before its sub-directories, which are walked one after the other")
{
    const TempDirectory tree{{"s\\c.txt", "s\\t\\d.txt", "a.txt", "x\\", "y\\e.txt"}};
    CHECK(SearchPaths(tree.Path(), "*.txt", TREVS_F_RECURSIVE) ==
          Strings{tree / "a.txt", tree / "s\\c.txt", tree / "s\\t\\d.txt", tree / "y\\e.txt"});

    // A matching directory is reported among its parent's matches, before what it holds.
    const Strings both = SearchPaths(tree.Path(), "*.*", TREVS_F_FILES | TREVS_F_DIRECTORIES | TREVS_F_RECURSIVE);
    // A name that was not found gives the size of the list, 8, which is beyond each valid place
    // and so fails the comparisons below.
    const auto at = [&](const std::string& name) {
        return static_cast<int>(std::ranges::find(both, tree / name) - both.begin());
    };
    // These are `a.txt`, `s`, `x` and `y` in the root, then `s\c.txt`, `s\t`, `s\t\d.txt` and
    // `y\e.txt`.
    CHECK(both.size() == 8);
    // Four different names whose highest place is 3 must fill places 0 to 3, in whatever order the
    // file system lists them.
    CHECK(std::max({at("a.txt"), at("s"), at("x"), at("y")}) == 3);
    CHECK(at("s\\c.txt") < at("s\\t"));
    CHECK(at("s\\t") < at("s\\t\\d.txt"));

    // Without the flag, no sub-directory is opened.
    CHECK(SearchPaths(tree.Path(), "*.txt", TREVS_F_FILES) == Strings{tree / "a.txt"});
}

TEST_CASE("a link to a directory is reported as a directory, and not walked")
{
    // Both links lead back up the tree, so that a walk through them would never end.
    const TempDirectory root{{"tree\\big\\f.txt", "tree\\loop\\a.txt", "tree\\loop\\inner\\b.txt"}};
    const DirectoryLinks links{root, {{"tree\\loop\\inner\\back", ".."}, {"tree\\loop\\up2", "..\\.."}}};
    // The search starts inside the tree, so `tree\big\f.txt` could turn up only by way of a link.
    const std::string loop = root / "tree\\loop";
    const struct {
        UINT flags;
        Strings names;
    } rows[] = {
        {TREVS_F_FILES | TREVS_F_DIRECTORIES, {"a.txt", "inner", "inner\\b.txt", "inner\\back", "up2"}},
        {TREVS_F_FILES, {"a.txt", "inner\\b.txt"}},
        {TREVS_F_DIRECTORIES, {"inner", "inner\\back", "up2"}},
    };
    for (const auto& [flags, names] : rows) {
        CAPTURE(flags);
        // Every step is short, so a bound on the entries bounds the time of a walk that would not end.
        const Search search{loop, "*", flags | TREVS_F_RECURSIVE};
        Strings found;
        // At most one entry more than expected is read. With two names the body runs for sizes 0,
        // 1 and 2, and a third entry is enough to make the comparison below fail.
        for (TrevsResult result = search.result; result == TREVS_RC_OK && found.size() <= names.size();
             result = Trevs_Advance(search)) {
            Entry entry;
            REQUIRE(Trevs_GetEntry(search, entry.Put()) == TREVS_RC_OK);
            // Cuts off the root and the backslash after it, leaving names such as `inner\b.txt`.
            found.push_back(entry->path.begin + loop.size() + 1);
            const bool link = found.back().ends_with("back") || found.back() == "up2";
            // A link counts as a directory just as `inner` does. Only the reparse point attribute
            // tells the two apart, so both are checked for each entry.
            CHECK((Trevs_IsFileDirectory(entry) != 0) == (link || found.back() == "inner"));
            CHECK(((entry->attributes & FILE_ATTRIBUTE_REPARSE_POINT) != 0) == link);
        }
        // The file system decides the order within a directory, so the names are compared sorted.
        // The expected lists above must therefore be in byte order, where `inner\b.txt` precedes
        // `inner\back` because a dot sorts before a letter.
        std::ranges::sort(found);
        CHECK(found == names);
    }
}

TEST_CASE("a pattern is matched in the directory that it names, or stands for the root itself")
{
    // `c.txt` also lies in the root, so a search that ignored the pattern's directory would report
    // the wrong file.
    const TempDirectory tree{{"s\\c.txt", "s\\d.txt", "c.txt"}};
    CHECK(SearchPaths(tree.Path(), "s\\c*.txt", 0) == Strings{tree / "s\\c.txt"});
    // A forward slash in the pattern is accepted, but the path is reported with a backslash.
    CHECK(SearchPaths(tree.Path(), "s/c*.txt", TREVS_F_DIRECTORY_PARTS) == Strings{tree / "s\\c.txt"});
    // A pattern with a full path is used as it stands, not appended to the root.
    CHECK(SearchPaths(tree.Path(), (tree / "s\\d*").c_str(), 0) == Strings{tree / "s\\d.txt"});

    // The root itself is the one match, so it is reported when directories are asked for and left
    // out when only files are.
    CHECK(SearchPaths(tree / "s", ".", TREVS_F_DIRECTORIES) == Strings{tree / "s"});
    CHECK(SearchPaths(tree / "s", ".", TREVS_F_FILES).empty());
}

TEST_CASE("a search is refused for its protocol, its type, its root and its pattern")
{
    const TempDirectory tree{{"a.txt", "s\\b.txt"}};
    const std::string file = tree / "a.txt";
    const struct {
        std::string root;
        LPCSTR pattern;
        UINT flags;
        TrevsResult result;
    } rows[] = {
        {tree / "missing", nullptr, 0, TREVS_RC_INVALID_DIRECTORY},
        {"ftp://host", nullptr, 0, TREVS_RC_NOT_IMPLEMENTED},
        {"win/registry://HKEY_CURRENT_USER", nullptr, 0, TREVS_RC_NOT_IMPLEMENTED},
        {"abc://x", nullptr, 0, TREVS_RC_INVALID_SEARCH_PROTOCOL},
        {"abc://" + tree / "missing", nullptr, 0x4, TREVS_RC_INVALID_SEARCH_PROTOCOL},
        {tree.Path(), nullptr, 0x4, TREVS_RC_INVALID_SEARCH_TYPE},
        {tree / "missing", "", 0, TREVS_RC_NO_MORE_DATA}, // the pattern is looked at first
        {tree.Path(), "", 0, TREVS_RC_NO_MORE_DATA},
        {tree.Path(), "*.none", TREVS_F_RECURSIVE, TREVS_RC_NO_MORE_DATA},
        {file, nullptr, 0, TREVS_RC_NO_MORE_DATA}, // a file passes for a directory with nothing in it
        {tree.Path(), nullptr, TREVS_F_DIRECTORIES, TREVS_RC_OK},
        {"file://" + tree.Path(), nullptr, 0, TREVS_RC_OK},
        {"://" + tree.Path() + '\\', nullptr, 0, TREVS_RC_OK},
        {'"' + tree.Path() + '"', nullptr, 0, TREVS_RC_OK},
    };
    for (const auto& [root, pattern, flags, result] : rows) {
        CAPTURE(root);
        const Search search{root, pattern, flags};
        CHECK(search.result == result);
        // TREVS_RC_NO_MORE_DATA leaves the handle null just as a refusal does, so a caller has
        // something to end only after TREVS_RC_OK.
        CHECK((search.handle != nullptr) == (result == TREVS_RC_OK));
    }

    // An empty search is no failure for the whole walk.
    int calls = 0;
    CHECK(Trevs_ForEachEntry(tree.Path().c_str(), "*.none", 0, CountAndStop, &calls) == TREVS_RC_OK);
    CHECK(Trevs_ForEachEntry(tree.Path().c_str(), "*.*", TREVS_F_RECURSIVE, CountAndStop, &calls) ==
          TREVS_RC_SEARCH_CANCELLED);
    // The walk without a match made no call, and the cancelled one stopped after its first entry
    // although two files match.
    CHECK(calls == 1);
    CHECK(Trevs_ForEachEntry("abc://x", nullptr, 0, CountAndStop, &calls) == TREVS_RC_INVALID_SEARCH_PROTOCOL);
}

TEST_CASE("the current directory is the root when none is given")
{
    const TempDirectory tree{{"a.txt", "b.txt"}};
    char previous[MAX_PATH];
    // The current directory belongs to the whole process. It is put back before the results are
    // checked, and before the tree goes away, since Windows does not remove a directory that is a
    // process's current one.
    GetCurrentDirectoryA(MAX_PATH, previous);
    REQUIRE(SetCurrentDirectoryA(tree.Path().c_str()));
    const Strings found = SearchPaths(std::string{}, "*.txt", 0);
    Strings fromNull;
    {
        const Search search{"", nullptr, 0};
        Entry entry;
        REQUIRE(Trevs_GetEntry(search, entry.Put()) == TREVS_RC_OK);
        fromNull.push_back(entry->path.begin);
    }
    // A pattern on the drive alone is matched in the drive's current directory.
    const Strings onDrive = SearchPaths(tree.Path().substr(0, 3), (tree.Path().substr(0, 2) + "b*").c_str(), 0);
    SetCurrentDirectoryA(previous);
    CHECK(onDrive == Strings{tree / "b.txt"});
    // The expected paths begin with the tree's full path, so an empty root must still give full
    // paths.
    CHECK(found == SystemPaths(tree.Path(), "*.txt", 0));
    CHECK(fromNull.front() == found.front());
}

TEST_CASE("an over-long root, pattern or sub-directory gives a clear result and overruns nothing")
{
    const TempDirectory tree{{"a.txt", "z.txt"}};
    const std::string longName(200, 'n');
    // Nearly a whole path: the directory fits, but not together with the names below it.
    const std::string nearlyFull =
        tree.AddDirectory(longName + "\\" + std::string(250 - tree.Path().size() - 202, 'm'));
    tree.AddFile(longName + "\\ok.txt", "");
    // AddFile is given a path relative to the tree, so the tree's path and one backslash are cut
    // off. The file's path has 250 + 1 + 24 = 275 characters, beyond MAX_PATH, although its
    // directory fits.
    tree.AddFile(nearlyFull.substr(tree.Path().size() + 1) + "\\" + std::string(20, 'f') + ".txt", "");
    // Here the directory alone is too long: the tree's path plus 272 characters.
    const std::string tooLong = tree.AddDirectory(longName + "\\" + std::string(70, 'x'));
    tree.AddFile(tooLong.substr(tree.Path().size() + 1) + "\\lost.txt", "");

    CHECK(Search{tooLong, nullptr, 0}.result == TREVS_RC_INVALID_DIRECTORY);
    // A pattern that does not fit counts as one that matches nothing, while a root that does not
    // fit is refused.
    CHECK(Search{tree.Path(), std::string(MAX_PATH + 1, '*').c_str(), 0}.result == TREVS_RC_NO_MORE_DATA);

    // The directory that cannot be named is passed over, and the walk goes on with the others.
    const Strings found = SearchPaths(tree.Path(), "*.txt", TREVS_F_RECURSIVE);
    CHECK(found == SystemPaths(tree.Path(), "*.txt", TREVS_F_RECURSIVE));
    CHECK(std::ranges::count_if(found, [](const std::string& path) { return path.ends_with("lost.txt"); }) == 0);
    // `ok.txt` lies beside both awkward directories, so finding it shows that their parent was
    // still listed.
    CHECK(std::ranges::count_if(found, [](const std::string& path) { return path.ends_with("ok.txt"); }) == 1);
}

TEST_CASE("a search that runs out of memory says so, and can go on")
{
    const TempDirectory tree{{"a.txt", "b.txt", "s\\c.txt"}};
    // Fails the start at three different points. Each time the handle must have been set to null,
    // as it has no value before the call.
    for (int successes : {0, 1, 2}) {
        const FailingAllocation failure{successes};
        TrevsSearchHandle search;
        CHECK(Trevs_StartSearch(tree.Path().c_str(), "*.txt", TREVS_F_RECURSIVE, &search) == TREVS_RC_OUT_OF_MEMORY);
        CHECK(!search);
    }

    const Search search{tree.Path(), "*.txt", TREVS_F_RECURSIVE};
    REQUIRE(search.result == TREVS_RC_OK);
    {
        // The block limits the failure to this one advance, so that the next call can allocate
        // again.
        const FailingAllocation failure;
        CHECK(Trevs_Advance(search) == TREVS_RC_OUT_OF_MEMORY);
    }
    Entry entry;
    CHECK(Trevs_AdvanceAndGetEntry(search, entry.Put()) == TREVS_RC_OK);
    // The failed advance had already moved on from `a.txt` and used up `b.txt`, so the next entry
    // is the one in the sub-directory. A caller that carries on after running out of memory misses
    // the entry that could not be made.
    CHECK(std::string{entry->path.begin} == tree / "s\\c.txt");
}

TEST_CASE("entries are counted, and outlive their search")
{
    const TempDirectory tree{{"a.txt", "b.txt"}};
    UINT before, during, after;
    // Only differences from this count are checked, so entries alive from elsewhere do not matter.
    Trevs_CountLiveEntries(nullptr, &before);
    Entry first, shared, empty;
    {
        const Search search{tree.Path(), nullptr, 0};
        REQUIRE(Trevs_GetEntry(search, first.Put()) == TREVS_RC_OK);
        CHECK(Trevs_ShareEntry(first, shared.Put()) == TREVS_RC_OK);
        // Sharing hands back the same entry with one more reference to it, not a copy. The count
        // of live entries therefore rises by one although the search, `first` and `shared` all
        // refer to it.
        CHECK(shared == first);
        Trevs_CountLiveEntries(search, &during);
        CHECK(during == before + 1); // the entry that the search stands on is this one
    }
    CHECK(Trevs_ShareEntry(nullptr, empty.Put()) == TREVS_RC_OK);
    CHECK(!empty);
    Trevs_CountLiveEntries(nullptr, &after);
    CHECK(after == before + 1);
    CHECK(std::string{first->path.begin} == SystemPaths(tree.Path(), "*.*", 0).front());
    // Put gives up the reference held so far. The path must stay readable through `shared`, and
    // the entry goes only when that is given up too.
    first.Put();
    CHECK(std::string{shared->path.begin} == SystemPaths(tree.Path(), "*.*", 0).front());
    shared.Put();
    Trevs_CountLiveEntries(nullptr, &after);
    CHECK(after == before);
    // Releasing no entry and ending no search must both be harmless.
    Trevs_ReleaseEntry(nullptr);
    Trevs_EndSearch(nullptr);
}

TEST_CASE("a result has its text")
{
    // The two bare numbers stand for results without a text, which give an empty one and length 0,
    // just as TREVS_RC_OK does.
    const struct {
        TrevsResult result;
        std::string text;
    } rows[] = {
        {TREVS_RC_OK, ""},
        {TREVS_RC_NO_CURRENT_NODE, "Search has no current node"},
        {TREVS_RC_OUT_OF_MEMORY, "No more memory"},
        {TREVS_RC_DOTS_IN_RECURSIVE_SEARCH, "\"..\" specifed, or \".\" specified pattern in recursive search"},
        {TREVS_RC_FTP_CONNECTION_FAILED, "FTP connection failed/rejected"},
        {-1001, ""},
        {-1014, ""},
    };
    for (const auto& [result, text] : rows) {
        // Without a buffer the call returns the text's length, not counting a terminator.
        CHECK(Trevs_GetResultText(result, nullptr, 0) == text.size());
        // The two extra characters start as `#` and must both end up zero, so the whole rest of
        // the buffer is cleared, not just the place of the terminator.
        std::string buffer(text.size() + 2, '#');
        CHECK(Trevs_GetResultText(result, buffer.data(), buffer.size()) == text.size());
        CHECK(buffer == text + std::string(2, '\0'));
    }

    const TempDirectory tree{{"a.txt"}};
    const Search search{tree.Path(), nullptr, 0};
    // The tree has a single file, so this advance ends the search and leaves a result that has a
    // text.
    Trevs_Advance(search);
    char text[5];
    // A buffer that is too small is filled to its last character with no terminator, so the string
    // below is built from the count.
    CHECK(Trevs_GetSearchResultText(search, text, sizeof text) == 5);
    CHECK(std::string(text, 5) == "No mo");
}

TEST_CASE("the drive roots are those that hold a volume")
{
    std::string expected;
    for (char letter = 'A'; letter <= 'Z'; ++letter) {
        const char root[] = {letter, ':', '\\', 0};
        // This fails for a drive letter with no volume behind it, such as an empty disc drive, so
        // letters alone are not enough.
        if (GetVolumeInformationA(root, nullptr, 0, nullptr, nullptr, nullptr, nullptr, 0))
            expected += root;
    }
    const UINT count = Trevs_ListDriveRoots(nullptr, 0);
    // Each root takes three characters, as in `C:\`, so two drives make a string of six.
    REQUIRE(count * 3 == expected.size());
    REQUIRE(count > 0);

    // The extra element makes `roots[1]` exist even on a machine with one drive, and the marks
    // show which elements were left alone.
    std::vector<TrevsRoot> roots(count + 1, TrevsRoot{"##"});
    // The result is the number of roots there are, not the number written, so a caller can tell
    // that its array was too short.
    CHECK(Trevs_ListDriveRoots(roots.data(), 1) == count);
    CHECK(std::string{roots[0].name} == expected.substr(0, 3));
    CHECK(std::string{roots[1].name} == "##");
    CHECK(Trevs_ListDriveRoots(roots.data(), roots.size()) == count);
    std::string listed;
    for (UINT i = 0; i < count; ++i)
        listed += roots[i].name;
    CHECK(listed == expected);

    // An array with a size of zero raises this assertion, yet the count is still returned.
    const ExpectAssertions expected_{"0 == roots || 0 != cRoots"};
    CHECK(Trevs_ListDriveRoots(roots.data(), 0) == count);
}

TEST_CASE("an entry is shared and released by threads side by side")
{
    const TempDirectory tree{{"a.txt"}};
    UINT before, after;
    Trevs_CountLiveEntries(nullptr, &before);
    Entry entry;
    {
        const Search search{tree.Path(), nullptr, 0};
        REQUIRE(Trevs_GetEntry(search, entry.Put()) == TREVS_RC_OK);
    }
    // Each thread takes and gives up 100,000 references to one entry. If the count were not
    // changed atomically, updates would be lost, and the entry would be freed too early or never.
    const auto work = [&] {
        for (int i = 0; i < 100'000; ++i) {
            const TrevsEntry* shared;
            Trevs_ShareEntry(entry, &shared);
            Trevs_ReleaseEntry(shared);
        }
    };
    {
        // The thread objects end with this block, before the live entries are counted.
        const Thread first{work}, second{work}, third{work};
    }
    Trevs_CountLiveEntries(nullptr, &after);
    // The search is gone by now, so `entry` holds the only reference left and giving it up must
    // bring the count back.
    CHECK(after == before + 1);
    CHECK(std::string{entry->path.begin} == tree / "a.txt");
    entry.Put();
    Trevs_CountLiveEntries(nullptr, &after);
    CHECK(after == before);
}
