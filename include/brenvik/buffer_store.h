/* A fixed number of equal buffers in one block of virtual memory. Any thread may take, share and release them. */
#pragma once

#include <brenvik/api.h>

ZO_BEGIN_DECLS

DECLARE_HANDLE(HBUFFERSTORE);

/* The structured exceptions that report failures. Only the last is continuable. */
#define BUFFERSTORE_INVALID_HANDLE 0xE0040101
#define BUFFERSTORE_NO_STORAGE     0xE0040102
#define BUFFERSTORE_NOT_IN_USE     0xA0040101

/* The buffers start zeroed. NULL when the store itself cannot be made; its storage raises BUFFERSTORE_NO_STORAGE. */
HBUFFERSTORE WINAPI BufferStore_Create(UINT bufferSize, UINT bufferCount);

/* Frees every buffer, in use or not. */
void WINAPI BufferStore_Destroy(HBUFFERSTORE store);

/* Takes up to `count` free buffers, and returns how many. A buffer keeps what its last user left in it. */
UINT WINAPI BufferStore_Allocate(HBUFFERSTORE store, void** buffers, UINT count);

/* Adds a holder to each buffer and copies its address to `shared`. Returns how many: it stops at an address that is no
 * buffer, and at a free buffer, for which it raises BUFFERSTORE_NOT_IN_USE. */
UINT WINAPI BufferStore_Share(HBUFFERSTORE store, void* const* buffers, void** shared, UINT count);

/* Takes a holder from each buffer, and overwrites the array with 0xFF bytes. */
void WINAPI BufferStore_Release(HBUFFERSTORE store, void** buffers, UINT count);

UINT WINAPI BufferStore_GetBufferSize(HBUFFERSTORE store);
UINT WINAPI BufferStore_GetBufferCount(HBUFFERSTORE store);
LONG WINAPI BufferStore_GetUsedCount(HBUFFERSTORE store);

/* Both return the reserved count, which is always 0. */
UINT WINAPI BufferStore_GetReservedCount(HBUFFERSTORE store);
UINT WINAPI BufferStore_GetInfo(HBUFFERSTORE store, UINT* bufferSize, UINT* bufferCount, LONG* used, UINT* reserved);

/* Gives the used count, which it also returns, and the number of buffers that are found to have a holder. */
LONG WINAPI BufferStore_CountInUse(HBUFFERSTORE store, LONG* used, LONG* inUse);

ZO_END_DECLS
