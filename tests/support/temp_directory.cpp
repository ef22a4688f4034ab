/*
 * Makes a uniquely named directory under the system's temporary path, fills it, and removes the
 * whole tree at the end. Creation and deletion inside it use the long wide form of each path, so
 * deep trees work too. Missing parents are made by recursion on the part before the last
 * backslash.
 */
#include "temp_directory.h"

#include <incpriv/owner.h>

namespace {

// In this form a path may be longer than MAX_PATH.
std::wstring LongPath(const std::string& path) { return L"\\\\?\\" + std::wstring{path.begin(), path.end()}; }

void DeleteTree(const std::wstring& directory)
{
    WIN32_FIND_DATAW found;
    FindHandle search{FindFirstFileW((directory + L"\\*").c_str(), &found)};
    // When the search fails, the loop is skipped and `found` is never read.
    for (BOOL more = static_cast<bool>(search); more; more = FindNextFileW(search, &found)) {
        const std::wstring name = found.cFileName;
        if (name == L"." || name == L"..")
            continue;
        const std::wstring path = directory + L'\\' + name;
        // Windows refuses to delete read-only files and directories, so the attribute goes first.
        SetFileAttributesW(path.c_str(), FILE_ATTRIBUTE_NORMAL);
        if (found.dwFileAttributes & FILE_ATTRIBUTE_DIRECTORY)
            DeleteTree(path);
        else
            DeleteFileW(path.c_str());
    }
    // An open search holds the directory, which would keep it from being removed.
    search.Reset();
    RemoveDirectoryW(directory.c_str());
}

} // namespace

TempDirectory::TempDirectory(const Strings& names)
{
    char parent[MAX_PATH];
    REQUIRE(GetTempPathA(MAX_PATH, parent));
    for (int attempt = 0;; ++attempt) {
        path = std::string{parent} + "zo" + std::to_string(GetCurrentProcessId()) + '-' + std::to_string(attempt);
        if (CreateDirectoryA(path.c_str(), nullptr))
            break;
        // Only a name already taken leads to another attempt; any other error would recur for
        // ever.
        REQUIRE(GetLastError() == ERROR_ALREADY_EXISTS);
    }

    for (const std::string& name : names) {
        if (name.ends_with('\\'))
            AddDirectory(name);
        else
            AddFile(name, name);
    }
}

TempDirectory::~TempDirectory() { DeleteTree(LongPath(path)); }

std::string TempDirectory::AddDirectory(std::string_view name) const
{
    // For "a\b\" the recursion makes "a", then "a\b"; the last call finds it there. Failure
    // because a directory exists is expected, so the result is ignored.
    if (const size_t last = name.rfind('\\'); last != name.npos)
        AddDirectory(name.substr(0, last));
    CreateDirectoryW(LongPath(*this / name).c_str(), nullptr);
    return *this / name;
}

std::string TempDirectory::AddFile(std::string_view name, std::string_view contents) const
{
    if (const size_t last = name.rfind('\\'); last != name.npos)
        AddDirectory(name.substr(0, last));
    // An existing file of this name is replaced.
    const FileHandle file{CreateFileW(LongPath(*this / name).c_str(), GENERIC_WRITE, 0, nullptr, CREATE_ALWAYS,
                                      FILE_ATTRIBUTE_NORMAL, nullptr)};
    DWORD written;
    REQUIRE(WriteFile(file, contents.data(), contents.size(), &written, nullptr));
    return *this / name;
}
