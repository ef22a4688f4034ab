#include "fixture.h"

#include <incpriv/owner.h>

namespace {

bool IsDots(const char* name) { return !lstrcmpA(name, ".") || !lstrcmpA(name, ".."); }

// Calls `visit` with every item of the enumeration but the dots.
template <class Visit>
void Enumerate(const std::string& query, Visit&& visit)
{
    WIN32_FIND_DATAA found;
    FindHandle search{FindFirstFileA(query.c_str(), &found)};
    for (BOOL more = static_cast<bool>(search); more; more = FindNextFileA(search, &found)) {
        if (!IsDots(found.cFileName))
            visit(found);
    }
}

bool IsDirectory(const WIN32_FIND_DATAA& found) { return found.dwFileAttributes & FILE_ATTRIBUTE_DIRECTORY; }

int WINAPI Collect(const TrevsEntry* entry, void* paths)
{
    static_cast<Strings*>(paths)->push_back(entry->path.begin);
    return 1;
}

} // namespace

Strings SearchPaths(const std::string& root, LPCSTR pattern, UINT flags)
{
    Strings paths;
    CHECK(Trevs_ForEachEntry(root.c_str(), pattern, flags, Collect, &paths) == TREVS_RC_OK);
    return paths;
}

Strings SystemPaths(const std::string& directory, LPCSTR pattern, UINT flags)
{
    const std::string prefix = directory + '\\';
    Strings paths;
    const UINT wanted = flags & TREVS_F_TYPEMASK ? flags : flags | TREVS_F_FILES;
    Enumerate(prefix + pattern, [&](const WIN32_FIND_DATAA& found) {
        if (wanted & (IsDirectory(found) ? TREVS_F_DIRECTORIES : TREVS_F_FILES))
            paths.push_back(prefix + found.cFileName);
    });
    if (flags & TREVS_F_RECURSIVE) {
        Enumerate(prefix + "*.*", [&](const WIN32_FIND_DATAA& found) {
            if (IsDirectory(found)) {
                const Strings below = SystemPaths(prefix + found.cFileName, pattern, flags);
                paths.insert(paths.end(), below.begin(), below.end());
            }
        });
    }
    return paths;
}
