// Copying global memory, which may be moveable.
#pragma once

#include <brenvik/runtime.h>
#include <incpriv/owner.h>

// The bytes of a block, for the length of a scope. NULL for a block that has been discarded.
class LockedBlock {
public:
    explicit LockedBlock(HGLOBAL block) : block{block}, bytes{GlobalLock(block)} {}
    LockedBlock(const LockedBlock&) = delete;
    LockedBlock& operator=(const LockedBlock&) = delete;
    ~LockedBlock()
    {
        if (bytes)
            GlobalUnlock(block);
    }

    void* Bytes() const { return bytes; }

private:
    HGLOBAL block;
    void* bytes;
};

// A fixed block with a copy of the bytes; NULL when memory is short.
inline GlobalBlock BlockFromBytes(const void* bytes, SIZE_T size)
{
    GlobalBlock copy{GlobalAlloc(GMEM_FIXED, size)};
    if (copy && size)
        Rt_memmove(copy, bytes, size);
    return copy;
}

// The same for the first bytes of another block.
inline GlobalBlock CopyBlock(HGLOBAL block, SIZE_T size)
{
    const LockedBlock locked{block};
    return locked.Bytes() || size == 0 ? BlockFromBytes(locked.Bytes(), size) : GlobalBlock{};
}
