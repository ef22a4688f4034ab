// The walk holds no lock, because it pumps messages and so may be re-entered.
#include "file_size.h"
#include "converted_path.h"
#include "path_cache.h"

#include <brenvik/path.h>
#include <galdry/messages.h>
#include <hoskel/file_size.h>
#include <incpriv/library.h>
#include <incpriv/locks.h>

#include <optional>

namespace {

constexpr LONG kFailure = -1;
constexpr LibInitEntry kDependencies[] = {{Sync_Initialise, Sync_Uninitialise}};

// Guarded by Section::FileSizes. The totals are kept under lower-case paths.
bool initialised;
HINSTANCE unitNamesModule;
constinit PathCache<LONG, 31> folderTotals;

std::optional<LONG> RecallTotal(LPCWSTR folder)
{
    const SyncLockScope lock{Section::FileSizes};
    const LONG* total = folderTotals.Find(folder);
    return total ? std::optional{*total} : std::nullopt;
}

// Once the library has ended, nobody would free the entry.
void RememberTotal(LPCWSTR folder, LONG total)
{
    const SyncLockScope lock{Section::FileSizes};
    if (initialised && !folderTotals.Find(folder))
        folderTotals.Add(folder, total);
}

std::optional<LONG> RecallTotal(LPCSTR folder) { return RecallTotal(WidePath{folder}.Get()); }
void RememberTotal(LPCSTR folder, LONG total) { RememberTotal(WidePath{folder}.Get(), total); }

// Pumps one message. False for WM_QUIT, which is posted again for the application's own loop.
bool KeepThreadAlive()
{
    MSG next;
    const bool quitIsNext = PeekMessageA(&next, nullptr, 0, 0, PM_NOREMOVE) && next.message == WM_QUIT;
    HWND anyWindow = nullptr;
    if (!YieldLoop(&anyWindow, 1, 0, 0, PM_REMOVE, nullptr, nullptr))
        return true;
    PostQuitMessage(quitIsNext ? next.wParam : 0);
    return false;
}

// False when the result would not fit. `name` may be NULL.
template <class Char>
bool Join(Char (&joined)[MAX_PATH], const Char* path, const Char* name)
{
    if (rt::Length(path) + (name ? 1 + rt::Length(name) : 0) >= MAX_PATH)
        return false;
    rt::Copy(joined, path);
    if (name)
        rt::Append(rt::Append(joined, ZO_TEXT(Char, "\\")), name);
    return true;
}

template <class Char>
LONG Calculate(const Char* path, const Char* name);

// The total of what a search finds. Subfolders are looked for in `folder`.
template <class Char>
LONG SumMatches(const Char* search, const Char* folder)
{
    ZO_AW_TYPE(Char, WIN32_FIND_DATA) entry;
    const FindHandle matches{ZO_AW(Char, FindFirstFile)(search, &entry)};
    if (!matches) {
        ZO_AW(Char, Trace_Printf)(ZO_TEXT(Char, "FileSize_Calc: unable to determine FindFile info for %s\n"), search);
        return kFailure;
    }

    ULONGLONG total = 0;
    do {
        if (!(entry.dwFileAttributes & FILE_ATTRIBUTE_DIRECTORY)) {
            total += ULARGE_INTEGER{{entry.nFileSizeLow, entry.nFileSizeHigh}}.QuadPart;
        } else if (!ZO_AW(Char, File_IsDots)(entry.cFileName, 0)) {
            const LONG size = KeepThreadAlive() ? Calculate<Char>(folder, entry.cFileName) : kFailure;
            if (size < 0)
                return size;
            total += size;
        }
        if (total > MAXDWORD)
            return kFailure;
    } while (ZO_AW(Char, FindNextFile)(matches, &entry));
    return static_cast<LONG>(total);
}

template <class Char>
LONG FolderTotal(const Char* folder)
{
    Char search[MAX_PATH];
    if (!Join(search, folder, ZO_TEXT(Char, "*.*")))
        return kFailure;

    ZO_AW(Char, Trace_Printf)(ZO_TEXT(Char, "Searching directory: %s"), folder);
    const std::optional<LONG> known = RecallTotal(folder);
    Trace_PrintfA(known ? " - MAPPED!\n" : "\n");
    if (known)
        return *known;

    const LONG total = SumMatches(search, folder);
    if (total >= 0)
        RememberTotal(folder, total);
    return total;
}

template <class Char>
LONG Calculate(const Char* path, const Char* name)
{
    Char full[MAX_PATH];
    if (!path || !Join(full, path, name))
        return kFailure;
    ZO_AW(Char, CharLower)(full);

    const DWORD attributes = ZO_AW(Char, GetFileAttributes)(full);
    if (attributes == INVALID_FILE_ATTRIBUTES)
        return kFailure;
    return attributes & FILE_ATTRIBUTE_DIRECTORY ? FolderTotal(full) : SumMatches(full, full);
}

} // namespace

HINSTANCE UnitNamesModule()
{
    const SyncLockScope lock{Section::FileSizes};
    return unitNamesModule;
}

int WINAPI FileSize_Initialise(HINSTANCE module)
{
    if (LibInitTable_Run(kDependencies) < 0)
        return -1;
    const SyncLockScope lock{Section::FileSizes};
    if (std::exchange(initialised, true))
        return 0;
    unitNamesModule = module;
    return 1;
}

void WINAPI FileSize_Uninitialise()
{
    const ScopeExit undo{[] { LibInitTable_Undo(kDependencies); }};
    const SyncLockScope lock{Section::FileSizes};
    folderTotals.Clear();
    initialised = false;
}

void WINAPI FileSize_ClearCache()
{
    const SyncLockScope lock{Section::FileSizes};
    folderTotals.Clear();
}

LONG WINAPI FileSize_CalcA(LPCSTR path, LPCSTR name) { return Calculate(path, name); }
LONG WINAPI FileSize_CalcW(LPCWSTR path, LPCWSTR name) { return Calculate(path, name); }
