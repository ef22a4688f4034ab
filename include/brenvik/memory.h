/* The one source of memory for the family. A block records its allocator, so any module may free it.
 *
 * There are two kinds of block, and each goes back only to the functions of its own kind. A debug block (the Dbg
 * functions) has guards on both sides and remembers where it was allocated, for the damage and leak reports.
 * Blocks are aligned to 4 bytes. */
#pragma once

#include <brenvik/allocator.h>

ZO_BEGIN_DECLS

/* Counted: 1 for the first call, 0 for later ones, -1 for failure. The last uninitialise reports leaks. */
int WINAPI Memory_Initialise(void);
void WINAPI Memory_Uninitialise(void);

/* The allocators that serve requests below 16 bytes, below 512 bytes, and the rest. */
HATOR WINAPI Mem_GetSmallAtor(void);
HATOR WINAPI Mem_GetStandardAtor(void);
HATOR WINAPI Mem_GetLargeAtor(void);

/* The allocator of a plain block; NULL for NULL. */
HATOR WINAPI Mem_GetBlockAtor(const void* block);

/* Plain blocks. Failure gives NULL and leaves an existing block as it was. A block stays with its first allocator.
 * Resizing to 0 keeps a block; the size of that block, and of NULL, is (UINT)-1. */
void* WINAPI Mem_Alloc(UINT size);
void* WINAPI Mem_Realloc(void* block, UINT size);
void WINAPI Mem_Free(void* block);
UINT WINAPI Mem_GetSize(void* block);
void* WINAPI Mem_AtorAlloc(HATOR allocator, UINT size);
void* WINAPI Mem_AtorRealloc(HATOR allocator, void* block, UINT size);
void WINAPI Mem_AtorFree(void* block);
UINT WINAPI Mem_AtorGetSize(void* block);

/* Debug blocks, whose sizes are rounded up to a multiple of 8. Failure gives NULL and leaves an existing block as it
 * was. Resizing to 0 frees the block; the size of NULL is 0. */
void* WINAPI Mem_AllocDbg(LPCSTR file, UINT line, UINT size);
void* WINAPI Mem_ReallocDbg(LPCSTR file, UINT line, void* block, UINT size);
void WINAPI Mem_FreeDbg(LPCSTR file, UINT line, void* block);
UINT WINAPI Mem_GetSizeDbg(LPCSTR file, UINT line, void* block);
void* WINAPI Mem_AtorAllocDbg(LPCSTR file, UINT line, HATOR allocator, UINT size);
void* WINAPI Mem_AtorReallocDbg(LPCSTR file, UINT line, HATOR allocator, void* block, UINT size);
void WINAPI Mem_AtorFreeDbg(LPCSTR file, UINT line, void* block);
UINT WINAPI Mem_AtorGetSizeDbg(LPCSTR file, UINT line, void* block);

/* Lists the live debug blocks to the debugger, newest first. With `release` they are not reported again. */
void WINAPI Mem_ReportLeaks(BOOL release);

/* The difference of the first pair of unsigned bytes that differ, or 0. */
int WINAPI Mem_Compare(const void* first, const void* second, UINT length);

/* Mem_Copy always copies forward, and raises assertions when the blocks overlap; Mem_Move allows that. */
void WINAPI Mem_Copy(void* destination, const void* source, UINT length);
void WINAPI Mem_Move(void* destination, const void* source, UINT length);

void WINAPI Mem_Zero(void* block, UINT length);
void WINAPI Mem_Set(void* block, BYTE value, UINT length);

/* The pattern's phase comes from the address, not from the start of the block: the byte at address a receives the
 * pattern's byte a modulo its length. */
void WINAPI Mem_SetPattern(void* block, DWORD pattern, UINT length);
void WINAPI Mem_SetPatternEx(void* block, const void* pattern, UINT length, UINT patternLength);

/* Whether an address lies in the application's range and at most, or at least, at the reference address 4. */
BOOL WINAPI Mem_IsBelowReference(const void* address, DWORD reserved);
BOOL WINAPI Mem_IsAboveReference(const void* address, DWORD reserved);

#define ZOIVMF_READ    0x1
#define ZOIVMF_WRITE   0x2
#define ZOIVMF_EXECUTE 0x4

/* 1 when the memory allows every access named, 0 when it does not, -1 when the flags name none. */
int WINAPI IsValidMemory(const void* address, UINT length, UINT flags);

ZO_END_DECLS
