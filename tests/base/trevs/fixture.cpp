#include "fixture.h"

#include <incpriv/cast.h>
#include <incpriv/owner.h>

#include <algorithm>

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

// Wine reports the host's symbolic links as directories that are reparse points, but its CreateSymbolicLinkA makes
// none, so there the host's own tools make and remove them. Wine runs a host program that it is asked to start.
using UnixNameFunction = char*(CDECL*)(LPCWSTR);
using DosNameFunction = WCHAR*(CDECL*)(LPCSTR);

template <class Function>
Function WineFunction(LPCSTR name)
{
    return As<Function>(GetProcAddress(GetModuleHandleA("kernel32.dll"), name));
}

bool OnWine() { return WineFunction<UnixNameFunction>("wine_get_unix_file_name"); }

std::string UnixName(const std::string& path)
{
    char* name =
        WineFunction<UnixNameFunction>("wine_get_unix_file_name")(std::wstring{path.begin(), path.end()}.c_str());
    const std::string copy = name ? name : "";
    HeapFree(GetProcessHeap(), 0, name);
    return copy;
}

// Starts a program of the host with its arguments. Wine gives no handle that can be waited for: the caller waits for
// what the program does. It throws nothing, so that links already made are still removed.
void StartOnHost(const std::string& program, const Strings& arguments)
{
    WCHAR* const dosName = WineFunction<DosNameFunction>("wine_get_dos_file_name")(program.c_str());
    const std::wstring application = dosName ? dosName : L"";
    HeapFree(GetProcessHeap(), 0, dosName);

    std::string line = program;
    for (const std::string& argument : arguments)
        line += " \"" + argument + '"';
    std::wstring commandLine{line.begin(), line.end()};
    STARTUPINFOW startup{sizeof startup};
    PROCESS_INFORMATION process;
    const BOOL started = CreateProcessW(application.c_str(), commandLine.data(), nullptr, nullptr, FALSE, 0, nullptr,
                                        nullptr, &startup, &process);
    CHECK(started);
    if (!started)
        return;
    const KernelHandle running{process.hProcess}, thread{process.hThread};
}

bool IsLink(const std::string& path)
{
    const DWORD attributes = GetFileAttributesA(path.c_str());
    return attributes != INVALID_FILE_ATTRIBUTES && attributes & FILE_ATTRIBUTE_REPARSE_POINT;
}

// Whether the path comes to be a link, or to be none, within a few seconds.
bool BecomesLink(const std::string& path, bool link)
{
    for (int wait = 0; wait < 500 && IsLink(path) != link; ++wait)
        Sleep(10);
    return IsLink(path) == link;
}

} // namespace

DirectoryLinks::DirectoryLinks(const TempDirectory& tree, const std::vector<std::pair<std::string, std::string>>& links)
{
    for (const auto& [name, target] : links) {
        paths.push_back(tree / name);
        if (OnWine()) {
            std::string hostTarget = target;
            std::ranges::replace(hostTarget, '\\', '/');
            StartOnHost("/bin/ln", {"-s", hostTarget, UnixName(paths.back())});
        } else {
            CreateSymbolicLinkA(paths.back().c_str(), target.c_str(),
                                SYMBOLIC_LINK_FLAG_DIRECTORY | SYMBOLIC_LINK_FLAG_ALLOW_UNPRIVILEGED_CREATE);
        }
        CHECK(BecomesLink(paths.back(), true));
    }
}

DirectoryLinks::~DirectoryLinks()
{
    for (const std::string& path : paths) {
        if (OnWine())
            StartOnHost("/bin/rm", {UnixName(path)});
        else
            RemoveDirectoryA(path.c_str());
        CHECK(BecomesLink(path, false));
    }
}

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
