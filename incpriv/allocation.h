// How the libraries allocate: debug blocks that remember their source line, and the arithmetic of sizes. `new` gives
// NULL when memory is short.
#pragma once

#include <brenvik/memory.h>
#include <incpriv/assertion.h>
#include <incpriv/owner.h>

#include <climits>
#include <memory>
#include <new>
#include <type_traits>

#define ZO_ALLOC(size)          Mem_AllocDbg(ZO_SOURCE_FILE, __LINE__, size)
#define ZO_REALLOC(block, size) Mem_ReallocDbg(ZO_SOURCE_FILE, __LINE__, block, size)
#define ZO_FREE(block)          Mem_FreeDbg(ZO_SOURCE_FILE, __LINE__, block)

// Room for `count` objects of a type, not initialised.
#define ZO_ALLOC_ARRAY(Type, count) static_cast<Type*>(ZO_ALLOC(ArrayBytes<Type>(count)))

// The value raised to a multiple of the step. The caller sees to it that the result fits.
template <class T>
constexpr T RoundUp(T value, std::type_identity_t<T> step)
{
    return (value + step - 1) / step * step;
}

// The size of an array. One that does not fit in 32 bits gives a size that every allocator refuses.
template <class T>
constexpr UINT ArrayBytes(UINT count)
{
    return count > UINT_MAX / sizeof(T) ? UINT_MAX : count * sizeof(T);
}

inline void FreeDebugBlock(void* block) { ZO_FREE(block); }

// Own a block of ZO_ALLOC and of Mem_Alloc. An object made with `new` is owned by a std::unique_ptr.
template <class T>
using DebugBlock = Owner<T*, FreeDebugBlock>;
template <class T>
using PlainBlock = Owner<T*, Mem_Free>;

// Takes the object from the given allocator, or by its size when that is NULL.
void* operator new(size_t size, HATOR allocator) noexcept;
