// Reallocating a block of task or global memory that an owner holds.
#pragma once

#include <incpriv/com_ptr.h>

// The allocator has moved or freed the old block itself, so the owner takes the new one without closing the old.
template <class Block>
bool TakeReallocated(Block& block, decltype(block.Get()) reallocated)
{
    if (!reallocated)
        return false;
    block.Release();
    block.Reset(reallocated);
    return true;
}

// Gives the block a new size, where it lies or elsewhere. False when memory is short, which leaves it as it was.
template <class T>
bool Reallocate(TaskBlock<T>& block, SIZE_T bytes)
{
    return TakeReallocated(block, static_cast<T*>(CoTaskMemRealloc(block, bytes)));
}

inline bool Reallocate(GlobalBlock& block, SIZE_T bytes)
{
    return TakeReallocated(block, GlobalReAlloc(block, bytes, GMEM_MOVEABLE));
}
