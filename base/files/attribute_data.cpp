// A file's attributes and times, by its name.
#include "failure.h"

#include <brenvik/file.h>
#include <incpriv/cast.h>
#include <incpriv/chars.h>
#include <incpriv/owner.h>
#include <incpriv/platform_version.h>

namespace {

constexpr DWORD kAllTimes = ZOSFADF_CREATIONTIME | ZOSFADF_LASTACCESSTIME | ZOSFADF_LASTWRITETIME;

bool HasGetFileAttributesEx() { return IsWindowsNT() && WindowsMajorVersion() >= 4; }

// Looked up by name, because an import would keep the library from loading where the function is missing.
template <class Char>
bool AskKernel(const Char* path, WIN32_FILE_ATTRIBUTE_DATA* data)
{
    using Query = BOOL WINAPI(const Char*, GET_FILEEX_INFO_LEVELS, void*);
    const LoadedModule kernel{ZO_AW(Char, LoadLibrary)(ZO_TEXT(Char, "KERNEL32.DLL"))};
    if (!kernel)
        return false;
    const auto query = As<Query*>(GetProcAddress(kernel, Pick<Char>("GetFileAttributesExA", "GetFileAttributesExW")));
    return query && query(path, GetFileExInfoStandard, data);
}

bool AskDirectory(LPCSTR path, WIN32_FILE_ATTRIBUTE_DATA* data)
{
    WIN32_FIND_DATAA found;
    if (!FindHandle{FindFirstFileA(path, &found)})
        return false;
    Rt_memcpy(data, &found, sizeof *data);
    return true;
}

bool AskDirectory(LPCWSTR path, WIN32_FILE_ATTRIBUTE_DATA* data)
{
    char ansi[MAX_PATH];
    return WideCharToMultiByte(CP_ACP, 0, path, -1, ansi, MAX_PATH, nullptr, nullptr) && AskDirectory(ansi, data);
}

template <class Char>
DWORD GetData(const Char* path, WIN32_FILE_ATTRIBUTE_DATA* data)
{
    if (!path || !data) {
        SetLastError(path ? ERROR_INVALID_PARAMETER : ERROR_INVALID_NAME);
        return INVALID_FILE_ATTRIBUTES;
    }
    if (!(HasGetFileAttributesEx() ? AskKernel(path, data) : AskDirectory(path, data)))
        data->dwFileAttributes = INVALID_FILE_ATTRIBUTES;
    return data->dwFileAttributes;
}

template <class Char>
FileHandle OpenExisting(const Char* path, DWORD access, DWORD sharing)
{
    return FileHandle{ZO_AW(Char, CreateFile)(path, access, sharing, nullptr, OPEN_EXISTING, 0, nullptr)};
}

template <class Char>
BOOL GetTimes(const Char* path, FILETIME* creation, FILETIME* lastAccess, FILETIME* lastWrite)
{
    const FileHandle file = OpenExisting(path, GENERIC_READ, FILE_SHARE_READ);
    return file && GetFileTime(file, creation, lastAccess, lastWrite);
}

template <class Char>
BOOL SetTimes(const Char* path, DWORD sharing, const FILETIME* creation, const FILETIME* lastAccess,
              const FILETIME* lastWrite)
{
    const FileHandle file = OpenExisting(path, GENERIC_WRITE, sharing);
    return file && SetFileTime(file, creation, lastAccess, lastWrite);
}

template <class Char>
BOOL SetData(const Char* path, const WIN32_FILE_ATTRIBUTE_DATA* data, DWORD flags)
{
    if (!path || !*path || !data)
        return FailWith(ERROR_INVALID_PARAMETER);
    if (flags & ZOSFADF_SIZE) {
        OutputDebugStringA(Pick<Char>("SetFileAttributeDataA does not support the ZOSFADF_SIZE flag at this time!\n",
                                      "SetFileAttributeDataW does not support the ZOSFADF_SIZE flag at this time!\n"));
        return FailWith(ERROR_INVALID_PARAMETER);
    }

    WIN32_FILE_ATTRIBUTE_DATA current;
    if (GetData(path, &current) == INVALID_FILE_ATTRIBUTES)
        return FailWith(ERROR_FILE_NOT_FOUND);
    if (!flags)
        flags = ZOSFADF_ATTRIBUTES | kAllTimes;

    const auto source = [&](DWORD flag) { return flags & flag ? data : &current; };
    if ((flags & kAllTimes) &&
        !SetTimes(path, FILE_SHARE_READ, &source(ZOSFADF_CREATIONTIME)->ftCreationTime,
                  &source(ZOSFADF_LASTACCESSTIME)->ftLastAccessTime, &source(ZOSFADF_LASTWRITETIME)->ftLastWriteTime))
        return FALSE;
    return !(flags & ZOSFADF_ATTRIBUTES) || ZO_AW(Char, SetFileAttributes)(path, data->dwFileAttributes);
}

} // namespace

DWORD WINAPI GetFileAttributeDataA(LPCSTR path, WIN32_FILE_ATTRIBUTE_DATA* data) { return GetData(path, data); }
DWORD WINAPI GetFileAttributeDataW(LPCWSTR path, WIN32_FILE_ATTRIBUTE_DATA* data) { return GetData(path, data); }

BOOL WINAPI SetFileAttributeDataA(LPCSTR path, const WIN32_FILE_ATTRIBUTE_DATA* data, DWORD flags)
{
    return SetData(path, data, flags);
}

BOOL WINAPI SetFileAttributeDataW(LPCWSTR path, const WIN32_FILE_ATTRIBUTE_DATA* data, DWORD flags)
{
    return SetData(path, data, flags);
}

BOOL WINAPI GetFileTimesA(LPCSTR path, FILETIME* creation, FILETIME* lastAccess, FILETIME* lastWrite)
{
    return GetTimes(path, creation, lastAccess, lastWrite);
}

BOOL WINAPI GetFileTimesW(LPCWSTR path, FILETIME* creation, FILETIME* lastAccess, FILETIME* lastWrite)
{
    return GetTimes(path, creation, lastAccess, lastWrite);
}

BOOL WINAPI SetFileTimesA(LPCSTR path, const FILETIME* creation, const FILETIME* lastAccess, const FILETIME* lastWrite)
{
    return SetTimes(path, 0, creation, lastAccess, lastWrite);
}

BOOL WINAPI SetFileTimesW(LPCWSTR path, const FILETIME* creation, const FILETIME* lastAccess, const FILETIME* lastWrite)
{
    return SetTimes(path, 0, creation, lastAccess, lastWrite);
}
