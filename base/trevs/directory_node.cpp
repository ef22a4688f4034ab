#include "directory_node.h"

#include "entry.h"

#include <base/paths/path_text.h>
#include <brenvik/path.h>
#include <incpriv/allocation.h>

#include <utility>

namespace {

// A junction or a link to a directory is reported among the matches but never walked, since one that points back up the
// tree would make the walk endless.
constexpr UINT kSubDirectoryFlags = kFindDirectories | kFindSkipReparseDirs;

UINT EntryFlags(UINT flags)
{
    const UINT files = flags & TREVS_F_FILES ? kFindFiles : 0u;
    return files | (flags & TREVS_F_DIRECTORIES ? kFindDirectories : 0u);
}

} // namespace

DirectoryNode* DirectoryNode::Create(UINT flags, LPCSTR directory, LPCSTR pattern, TrevsResult* result)
{
    std::unique_ptr<DirectoryNode> node{new DirectoryNode{flags, directory, pattern}};
    const TrevsResult initialised = node ? node->Initialise() : TREVS_RC_OUT_OF_MEMORY;
    if (result)
        *result = initialised;
    return initialised < 0 ? nullptr : node.release();
}

DirectoryNode::DirectoryNode(UINT flags, LPCSTR directory, LPCSTR pattern)
    : flags{flags}, entries{directory, pattern, EntryFlags(flags)}, entriesAt{entries.Begin()},
      directories{directory, "*.*", kSubDirectoryFlags}, patternIsCurrent{rt::Compare(pattern, ".") == 0}
{
    PathWriter{searchDir, kSearchPathSize}.Add(directory).EndWithSeparator().Finish();
    if (!patternIsCurrent) {
        rt::CopyTruncated(this->pattern, pattern, kSearchPathSize);
        return;
    }

    // The directory is reported as a name in its parent, and its children look for that name.
    char full[kSearchPathSize];
    const DWORD length = GetFullPathNameA(directory, kSearchPathSize, full, nullptr);
    if (length == 0 || length >= kSearchPathSize)
        *full = 0;
    Path_RemoveTrailingSeparatorA(full);
    char* name = rt::FindLast(full, '\\');
    rt::Copy(this->pattern, name ? name + 1 : full);
    if (!name) {
        // A drive root has no parent to be reported in.
        entriesAt = FindCursor{};
        *searchDir = 0;
        return;
    }
    name[1] = 0;
    rt::Copy(searchDir, full);
}

DirectoryNode::~DirectoryNode() { Trevs_ReleaseEntry(current); }

TrevsResult DirectoryNode::Initialise() { return entriesAt.AtEnd() ? FindChild() : StandOnMatch(); }

TrevsResult DirectoryNode::StandOnMatch()
{
    const std::string_view directory = patternIsCurrent ? std::string_view{searchDir} : entries.MatchDirectory();
    current = CreateEntry(directory, flags, entriesAt.Found());
    return current ? TREVS_RC_OK : TREVS_RC_OUT_OF_MEMORY;
}

bool DirectoryNode::HasNoSubDirectories() const
{
    return entries.MatchesAll() && entriesAt.Started() && entriesAt.AtEnd() && entriesAt.DirectoriesSeen() == 0;
}

TrevsResult DirectoryNode::FindChild()
{
    if (!(flags & TREVS_F_RECURSIVE))
        return TREVS_RC_NO_MORE_DATA;
    if (!std::exchange(directoriesBegun, true)) {
        // Saves enumerating the directory a second time for nothing, which is most of the time in the leaves of a tree.
        if (HasNoSubDirectories())
            return TREVS_RC_NO_MORE_DATA;
        directoriesAt = directories.Begin();
    }

    for (; !directoriesAt.AtEnd(); directoriesAt.Advance()) {
        // A sub-directory whose path does not fit has no matches.
        char path[kSearchPathSize];
        if (!directoriesAt.GetPath(path))
            continue;
        child.reset(Create(flags, path, pattern));
        if (child)
            return TREVS_RC_OK;
    }
    return TREVS_RC_NO_MORE_DATA;
}

TrevsResult DirectoryNode::Next()
{
    if (current) {
        entriesAt.Advance();
        Trevs_ReleaseEntry(std::exchange(current, nullptr));
        if (!entriesAt.AtEnd())
            return StandOnMatch();
    }
    if (child) {
        if (const TrevsResult result = child->Next(); result != TREVS_RC_NO_MORE_DATA)
            return result;
        child.reset();
        directoriesAt.Advance();
    }
    return FindChild();
}

TrevsResult DirectoryNode::GetEntry(const TrevsEntry** entry)
{
    if (current)
        return Trevs_ShareEntry(current, entry);
    return child ? child->GetEntry(entry) : TREVS_RC_NO_MORE_DATA;
}

TrevsResult DirectoryNode::NextAndGetEntry(const TrevsEntry** entry)
{
    const TrevsResult result = Next();
    return result < 0 ? result : GetEntry(entry);
}
