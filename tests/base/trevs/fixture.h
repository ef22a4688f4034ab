// Searches on real directories, and the system's own enumeration to compare them with.
#pragma once

#include <brenvik/trevs.h>
#include <tests/support/debug_output.h>
#include <tests/support/temp_directory.h>

#include <utility>

// Owns a search handle.
class Search {
public:
    Search(const std::string& root, LPCSTR pattern, UINT flags)
    {
        result = Trevs_StartSearch(root.c_str(), pattern, flags, &handle);
    }
    Search(const Search&) = delete;
    ~Search() { Trevs_EndSearch(handle); }

    operator TrevsSearchHandle() const { return handle; }

    TrevsResult result;
    TrevsSearchHandle handle;
};

// Owns a reference to an entry.
class Entry {
public:
    Entry() = default;
    explicit Entry(const TrevsEntry* entry) : entry{entry} {}
    Entry(const Entry&) = delete;
    ~Entry() { Trevs_ReleaseEntry(entry); }

    const TrevsEntry** Put() { return Trevs_ReleaseEntry(entry), entry = nullptr, &entry; }
    const TrevsEntry* operator->() const { return entry; }
    operator const TrevsEntry*() const { return entry; }

private:
    const TrevsEntry* entry = nullptr;
};

// The whole text of a property, read through its size query.
template <class Getter>
std::string Property(Getter get, const TrevsEntry* entry)
{
    std::string text(get(entry, nullptr, 0), '\0');
    get(entry, text.data(), text.size());
    return text;
}

// The paths that a whole search reports, in order.
Strings SearchPaths(const std::string& root, LPCSTR pattern, UINT flags);

// What the system enumerates for the same request: the matches of the pattern in each directory, then each
// sub-directory in turn when the search is recursive.
Strings SystemPaths(const std::string& directory, LPCSTR pattern, UINT flags);

// Symbolic links to directories in a tree, each given by its name in the tree and its target relative to the link's own
// directory. They are removed when this ends, which must come before the tree's deletion, since that would follow them.
class DirectoryLinks {
public:
    DirectoryLinks(const TempDirectory& tree, const std::vector<std::pair<std::string, std::string>>& links);
    DirectoryLinks(const DirectoryLinks&) = delete;
    ~DirectoryLinks();

private:
    Strings paths;
};
