// A byte buffer is one debug block: a header, and the data whose address the caller holds.
#include <brenvik/buffer.h>

#include <incpriv/allocation.h>
#include <incpriv/cast.h>
#include <incpriv/library.h>

namespace {

constexpr UINT kGranularity = 64;

struct SBuffer {
    HATOR hAtor;
    UINT capacity;
    UINT size;
};
ZO_PIN_LAYOUT(sizeof(SBuffer) == 12);

// Keeps both the rounding and the added header within a UINT: the value is 4294967232, and 12 more
// makes 4294967244.
constexpr UINT kLargestSize = (UINT_MAX - sizeof(SBuffer)) / kGranularity * kGranularity;

constexpr LibInitEntry kDependencies[] = {
    {Memory_Initialise, Memory_Uninitialise},
    {Dbg_Initialise, Dbg_Uninitialise},
};

// Takes the address the caller holds back to the header 12 bytes in front of it; NULL stays NULL.
SBuffer* HeaderOf(const void* data)
{
    if (!data)
        return nullptr;
    SBuffer* header = As<SBuffer*>(data) - 1;
    const UINT used = sizeof(SBuffer) + header->size;
    ZO_ASSERT(!IsBadWritePtr(header, used), "!pbuff || !::IsBadWritePtr(pbuff, sizeofSBuffer(pbuff->size))");
    ZO_ASSERT(Mem_AtorGetSizeDbg(ZO_SOURCE_FILE, __LINE__, header) >= used,
              "!pbuff || _Buffer_Size(pbuff) >= sizeofSBuffer(pbuff->size)");
    return header;
}

} // namespace

int WINAPI Buffer_Initialise() { return LibInitTable_Run(kDependencies) < 0 ? -1 : 0; }
void WINAPI Buffer_Uninitialise() { LibInitTable_Undo(kDependencies); }

void* WINAPI Buffer_ReallocFromAtor(void* buffer, UINT size, HATOR allocator, LPCSTR file, UINT line)
{
    SBuffer* header = HeaderOf(buffer);
    if (size == 0) {
        Mem_AtorFreeDbg(file, line, header);
        return nullptr;
    }
    // A block is reused while its capacity suffices, and shrinking gives no memory back. A size of
    // 100 gets a capacity of 128, so 5 or 128 keeps the address and 129 asks for 192.
    if (header && header->capacity >= size) {
        header->size = size;
        return buffer;
    }

    // A block stays with the allocator named in its header, whatever the caller passes.
    if (!ZO_ASSERT(!header || header->hAtor == allocator, "!pbuff || pbuff->hAtor == hAtor"))
        allocator = header->hAtor;
    // Refused before the block is touched, so the caller's buffer stays as it was.
    if (size > kLargestSize)
        return nullptr;
    const UINT capacity = RoundUp(size, kGranularity);
    header = static_cast<SBuffer*>(Mem_AtorReallocDbg(file, line, allocator, header, sizeof(SBuffer) + capacity));
    if (!header)
        return nullptr;
    *header = {allocator, capacity, size};
    return header + 1;
}

void* WINAPI Buffer_Realloc(void* buffer, UINT size, LPCSTR file, UINT line)
{
    return Buffer_ReallocFromAtor(buffer, size, Mem_GetStandardAtor(), file, line);
}

// Covers the size last asked for, not the capacity behind it.
void WINAPI Buffer_Fill(void* buffer, BYTE value) { Mem_Set(buffer, value, Buffer_GetSize(buffer)); }

// The caller's pointer is cleared before the block is freed.
void WINAPI Buffer_Free(void** buffer, LPCSTR file, UINT line)
{
    if (ZO_ASSERT(buffer, "&ppvBuffer != NULL"))
        Mem_AtorFreeDbg(file, line, HeaderOf(std::exchange(*buffer, nullptr)));
}

UINT WINAPI Buffer_GetSize(const void* buffer) { return buffer ? HeaderOf(buffer)->size : 0; }
