// A debug block is a plain block that holds a header, the caller's data rounded up to 8 bytes, and a trailer. The
// headers link all live blocks into one list, oldest to newest.
#include "debug_blocks.h"
#include "allocator.h"
#include "library_allocators.h"
#include "source_files.h"

#include <brenvik/memory.h>
#include <incpriv/allocation.h>
#include <incpriv/cast.h>

#include <climits>
#include <utility>

namespace {

constexpr DWORD kUnderrunGuard = FourCharacters("Undr");
constexpr DWORD kOverrunGuard = FourCharacters("Over");
constexpr UINT kGranularity = 8;

struct Header;

struct Trailer {
    DWORD guard;
    Header* header;
};

struct Header {
    DWORD reserved[2];
    DWORD thread;
    UINT line;
    LPCSTR file;
    Header* older;
    Header* newer;
    Trailer* trailer;
    DWORD padding;
    DWORD guard;

    BYTE* Data() { return reinterpret_cast<BYTE*>(this + 1); }
    UINT Size() { return reinterpret_cast<BYTE*>(trailer) - Data(); }
};

constexpr UINT kOverhead = sizeof(Header) + sizeof(Trailer);
static_assert(kOverhead == 48);

Header* sg_pFirst;
Header* sg_pLast;

Header* HeaderOf(void* block) { return static_cast<Header*>(block) - 1; }

// A total beyond 32 bits gives a size that the plain functions refuse.
UINT TotalSize(UINT size)
{
    if (size > UINT_MAX - kOverhead - kGranularity)
        return UINT_MAX;
    return RoundUp(size, kGranularity) + kOverhead;
}

// Makes a plain block the newest debug block, and returns its data.
void* Enlist(void* plain, UINT totalSize, LPCSTR file, UINT line)
{
    auto* header = static_cast<Header*>(plain);
    auto* trailer = reinterpret_cast<Trailer*>(static_cast<BYTE*>(plain) + totalSize) - 1;
    *trailer = {kOverrunGuard, header};
    *header = {{}, Thread_GetCurrentId(), line, SourceFile_Acquire(file), sg_pLast, nullptr, trailer,
               0,  kUnderrunGuard};
    (sg_pLast ? sg_pLast->newer : sg_pFirst) = header;
    sg_pLast = header;
    return header->Data();
}

// `links` is the header that stands, or stood before it moved, at `place`.
void Unlink(const Header& links, const Header* place)
{
    if (!links.older)
        ZO_ASSERT(sg_pFirst == place, "sg_pFirst == pPre");
    if (!links.newer)
        ZO_ASSERT(sg_pLast == place, "sg_pLast == pPre");
    (links.older ? links.older->newer : sg_pFirst) = links.newer;
    (links.newer ? links.newer->older : sg_pLast) = links.older;
}

constexpr char kUnderrun[] = "Memory error:\n%s(%d) : Underrun in block at %08x, size %d\n";

void Describe(LPCSTR format, Header* header)
{
    Trace_PrintfA(format, header->file ? header->file : "", header->line, header, header->Size());
}

// Whether the allocator knows the block before the header and the trailer that the header names lies inside it. A block
// freed before, or one that is not a debug block, fails this, and nothing else of its header may be read.
bool IsSound(Header* header)
{
    auto* prefix = reinterpret_cast<HATOR*>(header) - 1;
    if (IsValidMemory(prefix, sizeof(HATOR) + sizeof(Header), ZOIVMF_READ) != 1)
        return false;
    const UINT size = Mem_AtorGetSize(header);
    if (size == kNoSize || size < kOverhead)
        return false;
    const auto trailer = As<UINT_PTR>(header->trailer);
    return trailer >= As<UINT_PTR>(header->Data()) && trailer <= As<UINT_PTR>(header) + size - sizeof(Trailer);
}

// Reports a header that is not sound with the file and line of the call, since those in the header mean nothing.
bool CheckSound(Header* header, LPCSTR file, UINT line)
{
    if (IsSound(header))
        return true;
    Trace_PrintfA(kUnderrun, file ? file : "", line, header, 0);
    ZO_FAIL("0");
    return false;
}

// Whether each link leads to a block that links back, or the link is NULL and the block is that end of the list. After
// a stray write into a link, unlinking would write through it.
bool IsLinked(const Header* header)
{
    const auto leadsBack = [header](const Header* neighbour, Header* Header::*back, const Header* end) {
        if (!neighbour)
            return end == header;
        return IsValidMemory(neighbour, sizeof(Header), ZOIVMF_READ) == 1 && neighbour->*back == header;
    };
    return leadsBack(header->older, &Header::newer, sg_pFirst) && leadsBack(header->newer, &Header::older, sg_pLast);
}

// Whether the block may go back to its allocator: damage to the guards and a release on another thread are reported,
// and do not stop it. Damaged links are reported and stop it, so that the list stays as it is.
bool Check(Header* header, LPCSTR file, UINT line)
{
    if (!CheckSound(header, file, line))
        return false;
    if (header->guard != kUnderrunGuard) {
        Describe(kUnderrun, header);
        ZO_FAIL("0");
    }
    if (header->trailer->guard != kOverrunGuard) {
        Describe("Memory error:\n%s(%d) : Overrun in block at %08x, size %d\n", header);
        ZO_FAIL("0");
    }
    if (!IsLinked(header)) {
        Describe(kUnderrun, header);
        ZO_FAIL("0");
        return false;
    }
    if (header->thread != Thread_GetCurrentId())
        Describe("Memory warning:\n%s(%d) : Thread mismatch of block at %08x, size %d\n", header);
    return true;
}

} // namespace

void ForgetDebugBlocks() { sg_pFirst = sg_pLast = nullptr; }

void* WINAPI Mem_AtorAllocDbg(LPCSTR file, UINT line, HATOR allocator, UINT size)
{
    const SyncLockScope lock{Section::Memory};
    void* plain = Mem_AtorAlloc(allocator, TotalSize(size));
    return plain ? Enlist(plain, TotalSize(size), file, line) : nullptr;
}

void* WINAPI Mem_AtorReallocDbg(LPCSTR file, UINT line, HATOR allocator, void* block, UINT size)
{
    if (!block)
        return Mem_AtorAllocDbg(file, line, allocator, size);
    if (size == 0) {
        Mem_AtorFreeDbg(file, line, block);
        return nullptr;
    }

    const SyncLockScope lock{Section::Memory};
    Header* header = HeaderOf(block);
    if (!Check(header, file, line))
        return nullptr;
    const Header old = *header;
    void* plain = Mem_AtorRealloc(allocator, header, TotalSize(size));
    if (!plain)
        return nullptr;

    Unlink(old, header);
    void* data = Enlist(plain, TotalSize(size), file, line);
    SourceFile_Release(old.file);
    return data;
}

void WINAPI Mem_AtorFreeDbg(LPCSTR file, UINT line, void* block)
{
    if (!block)
        return;
    const SyncLockScope lock{Section::Memory};
    Header* header = HeaderOf(block);
    if (!Check(header, file, line))
        return;
    Unlink(*header, header);
    SourceFile_Release(header->file);
    Mem_AtorFree(header);
}

UINT WINAPI Mem_AtorGetSizeDbg(LPCSTR file, UINT line, void* block)
{
    if (!block)
        return 0;
    const SyncLockScope lock{Section::Memory};
    if (!CheckSound(HeaderOf(block), file, line))
        return kNoSize;
    const UINT totalSize = Mem_AtorGetSize(HeaderOf(block));
    return totalSize == kNoSize ? kNoSize : totalSize - kOverhead;
}

void* WINAPI Mem_AllocDbg(LPCSTR file, UINT line, UINT size)
{
    return Mem_AtorAllocDbg(file, line, AtorForSize(size), size);
}

void* WINAPI Mem_ReallocDbg(LPCSTR file, UINT line, void* block, UINT size)
{
    return block ? Mem_AtorReallocDbg(file, line, nullptr, block, size) : Mem_AllocDbg(file, line, size);
}

void WINAPI Mem_FreeDbg(LPCSTR file, UINT line, void* block) { Mem_AtorFreeDbg(file, line, block); }
UINT WINAPI Mem_GetSizeDbg(LPCSTR file, UINT line, void* block) { return Mem_AtorGetSizeDbg(file, line, block); }

void WINAPI Mem_ReportLeaks(BOOL release)
{
    const SyncLockScope lock{Section::Memory};
    bool first = true;
    for (Header* header = sg_pLast; header; header = header->older) {
        if (!header->file)
            continue;
        Describe(std::exchange(first, false) ? "Memory leak:\n%s(%d): Outstanding block at %08x, size %d\n"
                                             : "%s(%d): Outstanding block at %08x, size %d\n",
                 header);
        if (release)
            SourceFile_Release(std::exchange(header->file, nullptr));
    }
}
