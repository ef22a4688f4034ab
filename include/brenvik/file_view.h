/* A file mapped into memory in one call. */
#pragma once

#include <brenvik/api.h>

ZO_BEGIN_DECLS

/* `access` is FILE_MAP_READ, or FILE_MAP_COPY, FILE_MAP_WRITE or FILE_MAP_ALL_ACCESS, which create a missing file.
 * Returns the view, which the caller unmaps, or NULL with the last error set. The three results are optional: the size
 * is the file's before the mapping enlarged it, and a file handle that was asked for is the caller's to close. */
void* WINAPI OpenFileAndMapViewA(LPCSTR name, DWORD access, DWORD maximumHigh, DWORD maximumLow, DWORD offsetHigh,
                                 DWORD offsetLow, DWORD bytes, DWORD* sizeHigh, DWORD* sizeLow, HANDLE* file);
void* WINAPI OpenFileAndMapViewW(LPCWSTR name, DWORD access, DWORD maximumHigh, DWORD maximumLow, DWORD offsetHigh,
                                 DWORD offsetLow, DWORD bytes, DWORD* sizeHigh, DWORD* sizeLow, HANDLE* file);

ZO_END_DECLS
