/* The sizes of structured storages. */
#pragma once

#include <brenvik/api.h>

#include <ole2.h>

ZO_BEGIN_DECLS

/* The bytes of all streams at every depth, each in whole sectors of 512; -1 on failure or beyond 0x7FFFFFFF. */
LONG WINAPI Stg_GetSize(IStorage* storage);

/* The size of a storage file and of the storage in it. Either pointer may be NULL; both sizes are 0 after a failure. */
HRESULT WINAPI Stg_FileGetSizes(LPCWSTR path, DWORD* fileSize, DWORD* storageSize);

ZO_END_DECLS
