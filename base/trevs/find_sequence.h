// One directory enumerated for one pattern, with the file system's matches filtered by kind.
#pragma once

#include <incpriv/owner.h>

#include <string_view>

// A path buffer of the search: MAX_PATH characters and a terminator.
inline constexpr int kSearchPathSize = MAX_PATH + 1;

enum FindFlags : UINT {
    kFindDots = 0x008,            // "." and ".." are reported, which they otherwise never are
    kFindDirectories = 0x010,     // with neither of these two, both
    kFindFiles = 0x020,           //
    kFindSkipReparseDirs = 0x100, // directories that are reparse points
    kFindSkipHiddenFiles = 0x200, //
    kFindSkipHiddenDirs = 0x400,  //
    kFindRelativePath = 0x800,    // the directory is used as it is given, not as a full path
    kFindAllowed = 0xF38,
};

class FindCursor;

class FindSequence {
public:
    // A NULL or empty directory is the current one. A pattern that is a rooted path is used alone. When the directory
    // and the pattern do not fit in a path together there are no matches.
    FindSequence(LPCSTR directory, LPCSTR pattern, UINT flags);
    FindSequence(const FindSequence&) = delete;
    FindSequence& operator=(const FindSequence&) = delete;

    // At the first match, or at the end.
    FindCursor Begin() const;

    // Where the matches lie, with a backslash at the end: the full directory, and the pattern's own directory part
    // when it has one.
    std::string_view MatchDirectory() const { return {query, static_cast<size_t>(prefixLength)}; }

    // Whether the pattern matches every name in the directory itself, so that its matches pass by every sub-directory.
    bool MatchesAll() const { return matchesAll; }

private:
    friend class FindCursor;

    bool Passes(const WIN32_FIND_DATAA& found) const;

    UINT flags;
    bool valid = false;
    bool matchesAll = false;
    bool renamesToPattern = false; // the pattern is "..", which the file system reports by the name it stands for
    int prefixLength = 0;
    char query[kSearchPathSize] = {}; // what FindFirstFileA is given
};

// Stands on one match of a sequence, and owns the find handle.
class FindCursor {
public:
    FindCursor() = default;

    bool AtEnd() const { return !handle; }
    void Advance();

    const WIN32_FIND_DATAA& Found() const { return found; }

    // The match's full path; false when it does not fit.
    bool GetPath(char (&path)[kSearchPathSize]) const;

    // Whether the file system could be asked, and how many sub-directories other than the dots went by, matched or
    // not. The count is complete once the cursor is at its end.
    bool Started() const { return started; }
    int DirectoriesSeen() const { return directoriesSeen; }

private:
    friend class FindSequence;

    explicit FindCursor(const FindSequence& sequence);

    // From the match in hand on, passes over what the filter refuses. At the end the handle is closed.
    void SkipRefused();

    const FindSequence* sequence = nullptr;
    FindHandle handle;
    WIN32_FIND_DATAA found;
    int directoriesSeen = 0;
    bool started = false;
};
