#include <base/common/late_bound/late_bound.h>
#include <hoskel/shell.h>

namespace {

constinit LateBoundModule shell32{"SHELL32.DLL"};

constexpr HRESULT kUnbound = __HRESULT_FROM_WIN32(ERROR_PROC_NOT_FOUND);

} // namespace

// The system's headers declare the plain names as imports, so ours carry a prefix.
#define SHELL_ENTRY(Result, failure, name, ...)                                                                        \
    ZO_LATE_BOUND_AS(Late_##name, shell32, Result, failure, name, __VA_ARGS__)

SHELL_ENTRY(HRESULT, kUnbound, SHGetMalloc, (IMalloc * *allocator), allocator)

SHELL_ENTRY(DWORD_PTR, 0, SHGetFileInfoA, (LPCSTR path, DWORD attributes, SHFILEINFOA* info, UINT size, UINT flags),
            path, attributes, info, size, flags)
SHELL_ENTRY(DWORD_PTR, 0, SHGetFileInfoW, (LPCWSTR path, DWORD attributes, SHFILEINFOW* info, UINT size, UINT flags),
            path, attributes, info, size, flags)

SHELL_ENTRY(LPITEMIDLIST, nullptr, SHBrowseForFolderA, (BROWSEINFOA * info), info)
SHELL_ENTRY(LPITEMIDLIST, nullptr, SHBrowseForFolderW, (BROWSEINFOW * info), info)

SHELL_ENTRY(BOOL, FALSE, SHGetPathFromIDListA, (LPCITEMIDLIST list, LPSTR path), list, path)
SHELL_ENTRY(BOOL, FALSE, SHGetPathFromIDListW, (LPCITEMIDLIST list, LPWSTR path), list, path)

SHELL_ENTRY(HRESULT, kUnbound, SHGetSpecialFolderLocation, (HWND owner, int folder, LPITEMIDLIST* list), owner, folder,
            list)

SHELL_ENTRY(HINSTANCE, nullptr, ShellExecuteA,
            (HWND owner, LPCSTR verb, LPCSTR file, LPCSTR parameters, LPCSTR directory, int show), owner, verb, file,
            parameters, directory, show)
SHELL_ENTRY(HINSTANCE, nullptr, ShellExecuteW,
            (HWND owner, LPCWSTR verb, LPCWSTR file, LPCWSTR parameters, LPCWSTR directory, int show), owner, verb,
            file, parameters, directory, show)
