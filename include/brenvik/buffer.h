/* Byte buffers: resizable blocks, known by the address of their data, whose capacity grows in steps of 64 bytes. */
#pragma once

#include <brenvik/allocator.h>

ZO_BEGIN_DECLS

/* 0, or -1 for failure. */
int WINAPI Buffer_Initialise(void);
void WINAPI Buffer_Uninitialise(void);

/* Makes (from NULL), resizes or, with size 0, frees a buffer. It moves only when it outgrows its capacity, and stays
 * with its first allocator. Failure gives NULL and leaves the buffer as it was. */
void* WINAPI Buffer_ReallocFromAtor(void* buffer, UINT size, HATOR allocator, LPCSTR file, UINT line);
void* WINAPI Buffer_Realloc(void* buffer, UINT size, LPCSTR file, UINT line);

/* Sets every byte. NULL does nothing. */
void WINAPI Buffer_Fill(void* buffer, BYTE value);

/* Frees the buffer, if any, and sets the pointer to NULL. */
void WINAPI Buffer_Free(void** buffer, LPCSTR file, UINT line);

/* 0 for NULL. */
UINT WINAPI Buffer_GetSize(const void* buffer);

ZO_END_DECLS
