/* The shell without an import of SHELL32, which is loaded on first use. */
#pragma once

#include <brenvik/api.h>

#include <shellapi.h>
#include <shlobj.h>

ZO_BEGIN_DECLS

/* The operations of the shell's task allocator. When there is none they raise an assertion, and give NULL, -1 from
 * ShellDidAlloc ("cannot tell") and 0 from ShellGetSize. */
void* WINAPI ShellAlloc(ULONG size);
void* WINAPI ShellRealloc(void* block, ULONG size);
void WINAPI ShellFree(void* block);
int WINAPI ShellDidAlloc(void* block);
ULONG WINAPI ShellGetSize(void* block);

/* The SHELL32 functions of the same names, less the prefix. One that cannot be bound tells the user, and fails. */
HRESULT WINAPI Late_SHGetMalloc(IMalloc** allocator);
DWORD_PTR WINAPI Late_SHGetFileInfoA(LPCSTR path, DWORD attributes, SHFILEINFOA* info, UINT size, UINT flags);
DWORD_PTR WINAPI Late_SHGetFileInfoW(LPCWSTR path, DWORD attributes, SHFILEINFOW* info, UINT size, UINT flags);
LPITEMIDLIST WINAPI Late_SHBrowseForFolderA(BROWSEINFOA* info);
LPITEMIDLIST WINAPI Late_SHBrowseForFolderW(BROWSEINFOW* info);
BOOL WINAPI Late_SHGetPathFromIDListA(LPCITEMIDLIST list, LPSTR path);
BOOL WINAPI Late_SHGetPathFromIDListW(LPCITEMIDLIST list, LPWSTR path);
HRESULT WINAPI Late_SHGetSpecialFolderLocation(HWND owner, int folder, LPITEMIDLIST* list);
HINSTANCE WINAPI Late_ShellExecuteA(HWND owner, LPCSTR verb, LPCSTR file, LPCSTR parameters, LPCSTR directory,
                                    int show);
HINSTANCE WINAPI Late_ShellExecuteW(HWND owner, LPCWSTR verb, LPCWSTR file, LPCWSTR parameters, LPCWSTR directory,
                                    int show);

ZO_END_DECLS
