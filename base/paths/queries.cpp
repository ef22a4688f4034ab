// What a path stands for in the file system.
#include "path_text.h"

#include <brenvik/file.h>
#include <brenvik/path.h>

namespace {

// The system's functions answer with the size that they need when a name does not fit.
bool NameFitted(DWORD answer) { return answer > 0 && answer < MAX_PATH; }

template <class Char>
bool IsDirectory(const Char* path)
{
    return ZO_AW(Char, File_TestAttributes)(path, FILE_ATTRIBUTE_DIRECTORY, 0);
}

template <class Char>
BOOL GetFolder(const Char* path, Char* destination)
{
    const Char* backslash = IsDirectory(path) ? nullptr : rt::FindLast(path, '\\');
    const int length = backslash ? backslash + 1 - path : kUnbounded;
    if (PathWriter{destination, MAX_PATH}.Add(path, length).Finish() && IsDirectory(destination))
        return TRUE;

    if (!NameFitted(ZO_AW(Char, GetCurrentDirectory)(MAX_PATH, destination)))
        *destination = 0;
    return FALSE;
}

template <class Char>
BOOL IsDots(const Char* name, UINT flags)
{
    if (!name || name[0] != '.')
        return FALSE;
    const bool isParent = name[1] == '.';
    const UINT excluded = flags & (ZODOTSF_NOT_PARENT | ZODOTSF_NOT_CURRENT);
    if (excluded == (isParent ? ZODOTSF_NOT_PARENT : ZODOTSF_NOT_CURRENT))
        return FALSE;
    return (flags & ZODOTSF_PREFIX) || !name[isParent ? 2 : 1];
}

} // namespace

BOOL WINAPI File_GetFolderA(LPCSTR path, LPSTR destination) { return GetFolder(path, destination); }
BOOL WINAPI File_GetFolderW(LPCWSTR path, LPWSTR destination) { return GetFolder(path, destination); }

BOOL WINAPI File_IsDotsA(LPCSTR name, UINT flags) { return IsDots(name, flags); }
BOOL WINAPI File_IsDotsW(LPCWSTR name, UINT flags) { return IsDots(name, flags); }

BOOL WINAPI Path_GetShortNameA(LPCSTR path, LPSTR destination)
{
    return NameFitted(GetShortPathNameA(path, destination, MAX_PATH));
}

BOOL WINAPI Path_GetShortNameW(LPCWSTR path, LPWSTR destination)
{
    return NameFitted(GetShortPathNameW(path, destination, MAX_PATH));
}
