/* Lock bytes on memory and on a registry value, streams over any lock bytes, and the free-threaded marshaler.
 *
 * The objects are free-threaded unless made with ZOCLBOMF_NOLOCK. They carry a free-threaded marshaler but do not
 * answer IID_IMarshal, and a stream does not answer IID_ISequentialStream. */
#pragma once

#include <brenvik/allocator.h>

#include <ole2.h>

/* The kind of memory: the low four bits of the flags. */
#define ZOCLBOMF_KINDMASK 0x0F
#define ZOCLBOMF_HGLOBAL  1 /* a global memory handle, or NULL for a new one, served by CreateILockBytesOnHGlobal */
#define ZOCLBOMF_MALLOC   2 /* grown through the caller's IMalloc, or the task allocator */
#define ZOCLBOMF_HEAP     3 /* grown in the caller's heap, or a private one */
#define ZOCLBOMF_ATOR     4 /* grown through the caller's IAtor, or as ZOCLBOMF_MALLOC without one */
#define ZOCLBOMF_MEMORY   5 /* the caller's block of si bytes, never reallocated or freed */
#define ZOCLBOMF_BLOCKS   6 /* the caller's LockBytesBlock array, covering si bytes */

/* si is the largest size. For the kinds that grow, the contents stop there; over the caller's memory they start empty.
 */
#define ZOCLBOMF_SIMAX  0x10
#define ZOCLBOMF_NOFREE 0x20  /* the memory outlives the lock bytes */
#define ZOCLBOMF_ADOPT  0x40  /* the lock bytes take over the caller's IMalloc, IAtor or heap, and end it */
#define ZOCLBOMF_SIINIT 0x80  /* si is the first size, also with ZOCLBOMF_SIMAX */
#define ZOCLBOMF_NOLOCK 0x100 /* for one thread at a time */

/* The answers of IThreadingModel: any thread may call, or one thread at a time. */
#define ZO_THREADINGMODEL_FREE   3
#define ZO_THREADINGMODEL_SINGLE 0

/* One of the caller's blocks; an array of them, with no count, covers si bytes. */
typedef struct LockBytesBlock {
    DWORD size; /* not 0 */
    void* pointer;
} LockBytesBlock;
ZO_PIN_LAYOUT(sizeof(LockBytesBlock) == 8);

/* {005A6F63-0003-0001-0102-00C0DFE64A64} and {005A6F63-0003-0003-0102-00C0DFE64A64}: answered by the memory lock bytes
 * and by the streams. */
#ifdef __cplusplus
inline constexpr IID IID_IThreadingModel = {0x005A6F63, 3, 1, {0x01, 0x02, 0x00, 0xC0, 0xDF, 0xE6, 0x4A, 0x64}};
inline constexpr IID IID_IWriteToFile = {0x005A6F63, 3, 3, {0x01, 0x02, 0x00, 0xC0, 0xDF, 0xE6, 0x4A, 0x64}};

/* ZO_THREADINGMODEL_FREE, or ZO_THREADINGMODEL_SINGLE for an object made with ZOCLBOMF_NOLOCK. */
struct IThreadingModel : IUnknown {
    virtual HRESULT WINAPI GetThreadingModel(DWORD* model) = 0;
};

/* Writes the whole contents to a file made with CreateFileW's `disposition`. A file that the call made is deleted again
 * when writing fails. Only contiguous memory can be written; over a block list it is E_NOTIMPL. */
struct IWriteToFile : IUnknown {
    virtual HRESULT WINAPI WriteToFile(LPCWSTR path, DWORD disposition, DWORD reserved) = 0;
};
#endif

ZO_BEGIN_DECLS

/* Lock bytes on memory of the kind that `flags` names. `parameter` is the allocator of kinds 2 to 4, and NULL for the
 * others. A block handed to kinds 2 to 4 must come from that allocator and becomes the lock bytes'. Growing beyond the
 * largest size, beyond 4 GB or beyond the memory is STG_E_MEDIUMFULL. Stat needs STATFLAG_NONAME. */
HRESULT WINAPI CreateLockBytesOnMemory(void* memory, DWORD si, DWORD flags, void* parameter, ILockBytes** lockBytes);

/* Lock bytes that Flush writes as the unnamed REG_BINARY value of an existing key. They start empty, whatever the value
 * holds, and are lost unless flushed. Writes are cut at `maximum` (0 for none) with S_OK; only one that starts there
 * fails. A missing key is E_FAIL. */
HRESULT WINAPI CreateLockBytesOnRegKey(HKEY root, LPCWSTR subKey, DWORD maximum, ILockBytes** lockBytes);

/* A stream with a position of its own over the lock bytes, which it flushes when it goes. `flags` is 0 or
 * ZOCLBOMF_NOLOCK. Its end is the lock bytes' size, which its clones share. A short read of the lock bytes is a short
 * read of the stream, whatever they answer with it, and a read at the end gives S_OK and nothing. Seek accepts a
 * position below 0. CopyTo copies what there is up to any count, all ones included, a piece at a time. */
HRESULT WINAPI CreateStreamOnLockBytes(ILockBytes* lockBytes, DWORD flags, IStream** stream);

/* A stream over new lock bytes on memory, made with the same arguments. */
HRESULT WINAPI CreateStreamOnMemory(void* memory, DWORD si, DWORD flags, void* parameter, IStream** stream);

/* The inner unknown of a free-threaded marshaler aggregated into `outer`: the system's, or else the class FTM. */
HRESULT WINAPI CreateFTM(IUnknown* outer, IUnknown** marshaler);

ZO_END_DECLS
