// A filtered FindFirstFileA and FindNextFileA loop.
#include "find_sequence.h"

#include <base/paths/path_text.h>
#include <brenvik/path.h>
#include <incpriv/assertion.h>

#include <algorithm>

namespace {

bool IsRooted(LPCSTR pattern) { return IsSeparator(pattern[0]) || HasDrive(pattern); }

bool IsDots(LPCSTR name) { return File_IsDotsA(name, 0); }

// "*" and "*.*" match every name, also one without a dot.
bool MatchesEveryName(LPCSTR pattern) { return rt::Compare(pattern, "*") == 0 || rt::Compare(pattern, "*.*") == 0; }

bool IsDirectory(const WIN32_FIND_DATAA& found) { return found.dwFileAttributes & FILE_ATTRIBUTE_DIRECTORY; }

} // namespace

FindSequence::FindSequence(LPCSTR directory, LPCSTR pattern, UINT flags) : flags{flags}
{
    ZO_ASSERT(!(flags & ~kFindAllowed), "0 == (flags & ~0xF38)");
    if (!(flags & (kFindDirectories | kFindFiles)))
        this->flags |= kFindDirectories | kFindFiles;
    if (!directory || !*directory)
        directory = ".";

    char fullDirectory[kSearchPathSize];
    if (!(flags & kFindRelativePath)) {
        const DWORD length = GetFullPathNameA(directory, kSearchPathSize, fullDirectory, nullptr);
        if (length == 0 || length >= kSearchPathSize)
            return;
        directory = fullDirectory;
    }

    // A pattern in a drive's current directory ("C:name*") is taken in that directory, which its matches lie in.
    char fullPattern[kSearchPathSize];
    if (HasDrive(pattern) && !IsSeparator(pattern[2])) {
        const DWORD length = GetFullPathNameA(pattern, kSearchPathSize, fullPattern, nullptr);
        if (length == 0 || length >= kSearchPathSize)
            return;
        pattern = fullPattern;
    }

    PathWriter writer{query, kSearchPathSize};
    if (!IsRooted(pattern))
        writer.Add(directory).EndWithSeparator();
    valid = writer.Add(pattern).Finish();
    if (!valid)
        return;
    prefixLength = LastName(query) - query;
    // The matches' paths are written with backslashes, also where the pattern's directory part has slashes.
    std::replace(query, query + prefixLength, '/', '\\');
    matchesAll = !IsRooted(pattern) && MatchesEveryName(pattern);
    renamesToPattern = rt::Compare(pattern, "..") == 0;
}

FindCursor FindSequence::Begin() const { return FindCursor{*this}; }

bool FindSequence::Passes(const WIN32_FIND_DATAA& found) const
{
    const bool hidden = found.dwFileAttributes & FILE_ATTRIBUTE_HIDDEN;
    if (!IsDirectory(found))
        return (flags & kFindFiles) && !(hidden && (flags & kFindSkipHiddenFiles));
    if (hidden && (flags & kFindSkipHiddenDirs))
        return false;
    if (IsDots(found.cFileName))
        return flags & kFindDots;
    const bool reparse = found.dwFileAttributes & FILE_ATTRIBUTE_REPARSE_POINT;
    return (flags & kFindDirectories) && !(reparse && (flags & kFindSkipReparseDirs));
}

FindCursor::FindCursor(const FindSequence& sequence) : sequence{&sequence}
{
    if (!sequence.valid)
        return;
    handle.Reset(FindFirstFileA(sequence.query, &found));
    started = static_cast<bool>(handle);
    SkipRefused();
}

void FindCursor::Advance()
{
    if (handle && !FindNextFileA(handle, &found))
        handle.Reset();
    SkipRefused();
}

void FindCursor::SkipRefused()
{
    while (handle) {
        if (IsDirectory(found) && !IsDots(found.cFileName))
            ++directoriesSeen;
        if (sequence->Passes(found)) {
            if (sequence->renamesToPattern)
                rt::Copy(found.cFileName, "..");
            return;
        }
        if (!FindNextFileA(handle, &found))
            handle.Reset();
    }
}

bool FindCursor::GetPath(char (&path)[kSearchPathSize]) const
{
    const std::string_view directory = sequence->MatchDirectory();
    return PathWriter{path, kSearchPathSize}.Add(directory.data(), directory.size()).Add(found.cFileName).Finish();
}
