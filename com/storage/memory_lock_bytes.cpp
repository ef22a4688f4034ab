// Lock bytes over memory. One class serves every kind but the global handle: the storage, contiguous or a list of the
// caller's blocks, decides where an offset lies, and an allocator, when there is one, decides how the memory grows.
#include "allocators.h"
#include "threading_model.h"

#include <brenvik/runtime.h>
#include <com/core/object.h>
#include <dostal/lock_bytes.h>

#include <algorithm>
#include <memory>
#include <span>

namespace {

// Whether a request lies wholly below 4 GB. The high part is looked at first, so that the sum cannot wrap.
bool InRange(ULARGE_INTEGER offset, ULONG count)
{
    return offset.HighPart == 0 && ULONGLONG{offset.LowPart} + count <= MAXDWORD;
}

// An allocator and, when it is one of ours, the counts that it keeps.
struct Allocator {
    AtorReference reference;
    AtorBase* own = nullptr;

    IAtor* operator->() const { return reference.Get(); }
    explicit operator bool() const { return static_cast<bool>(reference); }
};

// One block of memory, grown and shrunk by the allocator, or the caller's and fixed.
class ContiguousMemory {
public:
    ContiguousMemory() = default;
    ContiguousMemory(const ContiguousMemory&) = delete;
    ~ContiguousMemory()
    {
        if (!allocator)
            return;
        if (!(flags & ZOCLBOMF_NOFREE))
            allocator->vtable->Free(allocator.reference, memory);
        else if (allocator.own)
            allocator.own->GiveUp(memory);
    }

    HRESULT Initialise(Allocator&& given, DWORD givenFlags, BYTE* block, DWORD maximum)
    {
        if (!given && (!block || maximum == 0))
            return E_INVALIDARG;
        allocator = std::move(given);
        memory = block;
        flags = givenFlags;
        if (allocator.own)
            allocator.own->TakeOver(block);
        return S_OK;
    }

    void Read(DWORD offset, void* buffer, DWORD count) const { Rt_memcpy(buffer, memory + offset, count); }
    void Write(DWORD offset, const void* buffer, DWORD count) { Rt_memcpy(memory + offset, buffer, count); }

    // The memory without an allocator is fixed, and the caller's size limit keeps every size within it.
    HRESULT Resize(DWORD newSize)
    {
        if (!allocator)
            return S_OK;
        void* resized = allocator->vtable->Realloc(allocator.reference, memory, newSize);
        if (!resized && newSize)
            return STG_E_MEDIUMFULL;
        memory = static_cast<BYTE*>(resized);
        return S_OK;
    }

    HRESULT WriteAll(HANDLE file, DWORD size) const
    {
        DWORD written;
        return WriteFile(file, memory, size, &written, nullptr) ? S_OK : LastErrorResult();
    }

private:
    Allocator allocator;
    BYTE* memory = nullptr;
    DWORD flags = 0;
};

// The caller's blocks, one after the other.
class BlockList {
public:
    struct Entry {
        DWORD size;
        BYTE* pointer;
        DWORD end; // the offset just past the block
    };

    HRESULT Initialise(std::span<const LockBytesBlock> blocks)
    {
        if (blocks.empty())
            return E_INVALIDARG;
        table.reset(new Entry[blocks.size()]);
        if (!table)
            return E_OUTOFMEMORY;
        last = table.get() + blocks.size();
        DWORD end = 0;
        std::ranges::transform(blocks, table.get(), [&](const LockBytesBlock& block) {
            end += block.size;
            return Entry{block.size, static_cast<BYTE*>(block.pointer), end};
        });
        return S_OK;
    }

    void Read(DWORD offset, void* buffer, DWORD count) const
    {
        auto* to = static_cast<BYTE*>(buffer);
        Walk(offset, count, [&](BYTE* place, DWORD piece) {
            Rt_memcpy(to, place, piece);
            to += piece;
        });
    }

    void Write(DWORD offset, const void* buffer, DWORD count) const
    {
        const auto* from = static_cast<const BYTE*>(buffer);
        Walk(offset, count, [&](BYTE* place, DWORD piece) {
            Rt_memcpy(place, from, piece);
            from += piece;
        });
    }

    HRESULT Resize(DWORD) { return S_OK; }

private:
    // Visits the pieces of a range that the size limit keeps within the blocks.
    template <class Visit>
    void Walk(DWORD offset, DWORD count, Visit&& visit) const
    {
        const Entry* entry = std::find_if<const Entry*>(table.get(), last,
                                                        [&](const Entry& candidate) { return candidate.end > offset; });
        for (; count && entry != last; ++entry) {
            const DWORD within = offset - (entry->end - entry->size);
            const DWORD piece = std::min(count, entry->size - within);
            visit(entry->pointer + within, piece);
            offset += piece;
            count -= piece;
        }
    }

    std::unique_ptr<Entry[]> table;
    const Entry* last = nullptr;
};

template <class Threading, class Storage>
class MemoryLockBytes final : public ComObject<Threading, ILockBytes, IThreadingModel, IWriteToFile> {
public:
    MemoryLockBytes() { CreateFTM(static_cast<ILockBytes*>(this), marshaler.Put()); }

    template <class... Arguments>
    HRESULT Initialise(DWORD givenFlags, DWORD initialSize, DWORD givenMaximum, Arguments&&... arguments)
    {
        if constexpr (std::is_same_v<Storage, BlockList>)
            ZO_ASSERT(initialSize <= givenMaximum, "siInitial <= siMax");
        flags = givenFlags;
        size = initialSize;
        maximum = givenMaximum;
        return storage.Initialise(std::forward<Arguments>(arguments)...);
    }

    HRESULT WINAPI ReadAt(ULARGE_INTEGER offset, void* buffer, ULONG count, ULONG* read) override
    {
        if (!buffer)
            return E_POINTER;
        if (read)
            *read = 0;
        if (count == 0)
            return S_OK;
        if (!InRange(offset, count))
            return STG_E_MEDIUMFULL;

        const auto lock = this->Locked();
        const DWORD start = offset.LowPart;
        const DWORD taken = start >= size ? 0 : std::min(count, size - start);
        storage.Read(start, buffer, taken);
        if (read)
            *read = taken;
        return S_OK;
    }

    HRESULT WINAPI WriteAt(ULARGE_INTEGER offset, const void* buffer, ULONG count, ULONG* written) override
    {
        if (!buffer)
            return E_POINTER;
        if (written)
            *written = 0;
        if (count == 0)
            return S_OK;
        if (!InRange(offset, count))
            return STG_E_MEDIUMFULL;

        const auto lock = this->Locked();
        const DWORD end = offset.LowPart + count;
        if (end > size) {
            if (const HRESULT result = SetSize({.QuadPart = end}); FAILED(result))
                return result;
        }
        storage.Write(offset.LowPart, buffer, count);
        if (written)
            *written = count;
        return S_OK;
    }

    HRESULT WINAPI Flush() override { return S_OK; }

    HRESULT WINAPI SetSize(ULARGE_INTEGER newSize) override
    {
        if (newSize.HighPart)
            return STG_E_MEDIUMFULL;
        const auto lock = this->Locked();
        if (maximum && newSize.LowPart > maximum)
            return STG_E_MEDIUMFULL;
        if (newSize.LowPart == size)
            return S_OK;
        if (const HRESULT result = storage.Resize(newSize.LowPart); FAILED(result))
            return result;
        size = newSize.LowPart;
        return S_OK;
    }

    HRESULT WINAPI LockRegion(ULARGE_INTEGER, ULARGE_INTEGER, DWORD) override { return STG_E_INVALIDFUNCTION; }
    HRESULT WINAPI UnlockRegion(ULARGE_INTEGER, ULARGE_INTEGER, DWORD) override { return STG_E_INVALIDFUNCTION; }

    // The memory has no name to give, so callers must ask for none.
    HRESULT WINAPI Stat(STATSTG* status, DWORD statFlags) override
    {
        if (!status)
            return STG_E_INVALIDPOINTER;
        if (!(statFlags & STATFLAG_NONAME))
            return STG_E_INVALIDFLAG;
        const auto lock = this->Locked();
        *status = {.type = STGTY_LOCKBYTES, .cbSize = {.QuadPart = size}};
        return S_OK;
    }

    HRESULT WINAPI GetThreadingModel(DWORD* model) override
    {
        if (!model)
            return E_POINTER;
        const auto lock = this->Locked();
        *model = ThreadingModelOf(flags);
        return S_OK;
    }

    HRESULT WINAPI WriteToFile(LPCWSTR path, DWORD disposition, DWORD) override
    {
        if constexpr (std::is_same_v<Storage, BlockList>)
            return E_NOTIMPL;
        else
            return WriteContents(path, disposition);
    }

private:
    HRESULT WriteContents(LPCWSTR path, DWORD disposition)
    {
        if (!path || !*path)
            return E_INVALIDARG;
        const bool existed = GetFileAttributesW(path) != INVALID_FILE_ATTRIBUTES;
        FileHandle file{CreateFileW(path, GENERIC_WRITE, 0, nullptr, disposition, 0, nullptr)};
        if (!file)
            return LastErrorResult();

        HRESULT result;
        {
            const auto lock = this->Locked();
            result = storage.WriteAll(file, size);
        }
        file.Reset();
        if (FAILED(result) && !existed)
            DeleteFileW(path);
        return result;
    }

    // The marshaler stays hidden: callers rely on these objects refusing IID_IMarshal.
    IUnknown* FindInterface(REFIID iid) override
    {
        return FindIn(iid, {{IID_IUnknown, this->template Face<ILockBytes>()},
                            {IID_ILockBytes, this->template Face<ILockBytes>()},
                            {IID_IThreadingModel, this->template Face<IThreadingModel>()},
                            {IID_IWriteToFile, this->template Face<IWriteToFile>()}});
    }

    Storage storage;
    DWORD size = 0;
    DWORD maximum = 0;
    ComPtr<IUnknown> marshaler;
    DWORD flags = 0;
};

// Makes the lock bytes of the class that the storage and the flags choose, and hands out their ILockBytes.
template <class Storage, class... Arguments>
HRESULT CreateObject(DWORD flags, ILockBytes** result, Allocator* allocator, Arguments&&... arguments)
{
    const auto create = [&]<class Threading>(MemoryLockBytes<Threading, Storage>* object) {
        if (!object) {
            if (allocator && *allocator) {
                OutputDebugStringA("Releasing the allocator here!\n");
                ZO_FAIL("0");
            }
            return E_OUTOFMEMORY;
        }
        const ComPtr<MemoryLockBytes<Threading, Storage>> held{object};
        const HRESULT status = object->Initialise(flags, std::forward<Arguments>(arguments)...);
        return FAILED(status) ? status : object->QueryInterface(IID_ILockBytes, reinterpret_cast<void**>(result));
    };
    if (flags & ZOCLBOMF_NOLOCK)
        return create(new MemoryLockBytes<SingleThreaded, Storage>);
    return create(new MemoryLockBytes<FreeThreaded, Storage>);
}

// The allocator of a kind that grows its memory. NULL when there is no memory for it.
Allocator MakeAllocator(DWORD kind, DWORD flags, void* parameter)
{
    const bool adopt = flags & ZOCLBOMF_ADOPT;
    AtorBase* own = nullptr;
    if (kind == ZOCLBOMF_HEAP)
        own = new CountingHeapAtor{parameter, adopt};
    else if (kind == ZOCLBOMF_MALLOC || !parameter)
        own = new MallocAtor{kind == ZOCLBOMF_MALLOC ? static_cast<IMalloc*>(parameter) : nullptr, !adopt};
    if (own)
        return {AtorReference{own->Interface()}, own};
    if (kind != ZOCLBOMF_ATOR || !parameter)
        return {};

    auto* given = static_cast<IAtor*>(parameter);
    if (!adopt)
        given->vtable->AddRef(given);
    return {AtorReference{given}};
}

HRESULT CreateGrowing(BYTE* memory, DWORD si, DWORD flags, void* parameter, ILockBytes** result)
{
    const DWORD kind = flags & ZOCLBOMF_KINDMASK;
    if (kind == ZOCLBOMF_HEAP && memory && !parameter)
        return E_INVALIDARG;
    Allocator allocator = MakeAllocator(kind, flags, parameter);
    if (!allocator)
        return E_OUTOFMEMORY;

    const bool siIsInitial = flags & ZOCLBOMF_SIINIT;
    ZO_ASSERT(!siIsInitial || si == 0, "(flags & ZOCLBOMF_SIINIT) == 0 || si == 0");
    const DWORD maximum = flags & ZOCLBOMF_SIMAX ? si : 0;
    DWORD initialSize = 0;
    bool allocatedHere = false;
    if (memory) {
        // A block handed in without its allocator: the task allocator is the one that made it.
        if (auto* malloc = static_cast<MallocAtor*>(kind == ZOCLBOMF_HEAP ? nullptr : allocator.own); malloc)
            malloc->Obtain();
        initialSize = allocator->vtable->GetSize(allocator.reference, memory);
        if (initialSize == kNoSize)
            return E_INVALIDARG;
    } else if (siIsInitial && si) {
        memory = static_cast<BYTE*>(allocator->vtable->Alloc(allocator.reference, si));
        if (!memory)
            return E_OUTOFMEMORY;
        allocatedHere = true;
        initialSize = si;
    }
    if (maximum && initialSize > maximum)
        return E_INVALIDARG;

    Allocator* const held = &allocator;
    const HRESULT status = CreateObject<ContiguousMemory>(flags, result, held, initialSize, maximum,
                                                          std::move(allocator), flags, memory, maximum);
    // Without an object to take the allocator over, a block made here goes back to it.
    if (FAILED(status) && allocatedHere && allocator)
        allocator->vtable->Free(allocator.reference, memory);
    return status;
}

// The blocks that it takes to cover `si` bytes, or none when one of them is empty.
std::span<const LockBytesBlock> BlocksCovering(const LockBytesBlock* blocks, DWORD si)
{
    ULONGLONG covered = 0;
    size_t count = 0;
    while (covered < si) {
        const LockBytesBlock& block = blocks[count++];
        if (block.size == 0 || !block.pointer)
            return {};
        covered += block.size;
    }
    return {blocks, count};
}

HRESULT CreateOnBlocks(const LockBytesBlock* blocks, DWORD si, DWORD flags, DWORD initialSize, ILockBytes** result)
{
    const auto covering = BlocksCovering(blocks, si);
    if (covering.empty())
        return E_INVALIDARG;
    return CreateObject<BlockList>(flags, result, nullptr, initialSize, si, covering);
}

HRESULT CheckArguments(DWORD si, DWORD flags)
{
    if ((flags & ZOCLBOMF_NOFREE) && (flags & ZOCLBOMF_ADOPT))
        return E_INVALIDARG;
    const DWORD kind = flags & ZOCLBOMF_KINDMASK;
    if (!(kind & (ZOCLBOMF_MALLOC | ZOCLBOMF_ATOR))) {
        if ((flags & ZOCLBOMF_SIINIT) && ((flags & ZOCLBOMF_SIMAX) || si))
            return E_INVALIDARG;
    }
    return S_OK;
}

} // namespace

HRESULT WINAPI CreateLockBytesOnMemory(void* memory, DWORD si, DWORD flags, void* parameter, ILockBytes** result)
{
    if (!result)
        return E_POINTER;
    if (const HRESULT status = CheckArguments(si, flags); FAILED(status))
        return status;
    *result = nullptr;

    const DWORD kind = flags & ZOCLBOMF_KINDMASK;
    const bool callerMemory = kind == ZOCLBOMF_MEMORY || kind == ZOCLBOMF_BLOCKS;
    if (kind == ZOCLBOMF_HGLOBAL && (parameter || (flags & ZOCLBOMF_ADOPT)))
        return E_INVALIDARG;
    if (callerMemory && (!memory || si == 0 || parameter))
        return E_INVALIDARG;

    const DWORD initialSize = (flags & ZOCLBOMF_SIMAX) && !(flags & ZOCLBOMF_SIINIT) ? 0 : si;
    switch (kind) {
    case ZOCLBOMF_HGLOBAL: return CreateILockBytesOnHGlobal(memory, !(flags & ZOCLBOMF_NOFREE), result);
    case ZOCLBOMF_MALLOC:
    case ZOCLBOMF_HEAP:
    case ZOCLBOMF_ATOR: return CreateGrowing(static_cast<BYTE*>(memory), si, flags, parameter, result);
    case ZOCLBOMF_MEMORY:
        return CreateObject<ContiguousMemory>(flags, result, nullptr, initialSize, si, Allocator{}, flags,
                                              static_cast<BYTE*>(memory), si);
    case ZOCLBOMF_BLOCKS:
        return CreateOnBlocks(static_cast<const LockBytesBlock*>(memory), si, flags, initialSize, result);
    default: return E_INVALIDARG;
    }
}
