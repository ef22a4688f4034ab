#include "failure.h"

#include <base/paths/path_text.h>
#include <brenvik/diagnostics.h>
#include <brenvik/directory.h>

namespace {

// The length of "C:\a": a shorter parent on a drive is the drive itself, which cannot be created.
constexpr int kShortestParentOnDrive = 4;

// The backslash before the last one, or NULL.
template <class Char>
Char* FindParentEnd(Char* path)
{
    Char* last = nullptr;
    Char* previous = nullptr;
    for (; *path; ++path) {
        if (*path == '\\') {
            previous = last;
            last = path;
        }
    }
    return previous;
}

template <class Char>
BOOL CreateWithParents(const Char* path, SECURITY_ATTRIBUTES* security)
{
    if (!path || !*path)
        return FailWith(ERROR_DIRECTORY);

    if (const DWORD attributes = ZO_AW(Char, GetFileAttributes)(path); attributes != INVALID_FILE_ATTRIBUTES) {
        if (!(attributes & FILE_ATTRIBUTE_DIRECTORY))
            return FailWith(ERROR_ALREADY_EXISTS);
        SetLastError(ERROR_FILE_EXISTS);
        return TRUE;
    }

    Char directory[MAX_PATH];
    if (!PathWriter{directory, MAX_PATH}.Add(path).EndWithSeparator().Finish())
        return FailWith(ERROR_FILENAME_EXCED_RANGE);
    if (ZO_AW(Char, CreateDirectory)(directory, security)) {
        SetLastError(ERROR_SUCCESS);
        return TRUE;
    }

    Char* parentEnd = FindParentEnd(directory);
    if (!parentEnd)
        return FailWith(ERROR_INVALID_NAME);
    *parentEnd = 0;
    if (HasDrive(directory) && parentEnd - directory < kShortestParentOnDrive)
        return FailWith(ERROR_CANNOT_MAKE);
    if (!CreateWithParents(directory, security))
        return FALSE;
    *parentEnd = '\\';
    return ZO_AW(Char, CreateDirectory)(directory, security);
}

template <class Char>
BOOL Create(const Char* path, UINT flags)
{
    return flags & ZODIRF_RECURSE ? CreateWithParents(path, nullptr) : ZO_AW(Char, CreateDirectory)(path, nullptr);
}

template <class Char>
BOOL Remove(const Char* path, UINT flags)
{
    if (flags & ZODIRF_RECURSE)
        return ZO_AW(Char, DeleteDirectoryRecurse)(path, (flags & ZODIRF_FORCE) != 0, 0);
    return ZO_AW(Char, RemoveDirectory)(path);
}

} // namespace

BOOL WINAPI CreateDirectoryRecurseA(LPCSTR path, SECURITY_ATTRIBUTES* security)
{
    return CreateWithParents(path, security);
}

BOOL WINAPI CreateDirectoryRecurseW(LPCWSTR path, SECURITY_ATTRIBUTES* security)
{
    return CreateWithParents(path, security);
}

BOOL WINAPI DeleteDirectoryRecurseA(LPCSTR, BOOL, DWORD)
{
    Trace_PrintfA("DeleteDirectoryRecurseA not yet implemented!\n");
    return FALSE;
}

BOOL WINAPI DeleteDirectoryRecurseW(LPCWSTR, BOOL, DWORD)
{
    Trace_PrintfA("DeleteDirectoryRecurseW not yet implemented!\n");
    return FALSE;
}

BOOL WINAPI File_CreateDirectoryA(LPCSTR path, UINT flags) { return Create(path, flags); }
BOOL WINAPI File_CreateDirectoryW(LPCWSTR path, UINT flags) { return Create(path, flags); }

BOOL WINAPI File_RemoveDirectoryA(LPCSTR path, UINT flags) { return Remove(path, flags); }
BOOL WINAPI File_RemoveDirectoryW(LPCWSTR path, UINT flags) { return Remove(path, flags); }
