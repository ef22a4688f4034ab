#pragma once

#include <incpriv/allocation.h>
#include <incpriv/cast.h>

// What is to be copied into a block that is about to move or change. A source that lies inside that very block is set
// aside first, so that the result is the same as with a separate one.
template <class T>
class StableSource {
public:
    StableSource(const T* source, UINT sourceBytes, const void* block, UINT blockBytes) : source{source}
    {
        if (!block || As<UINT_PTR>(source) - As<UINT_PTR>(block) >= blockBytes)
            return;
        copy.Reset(static_cast<T*>(ZO_ALLOC(sourceBytes)));
        if (copy)
            Mem_Copy(copy, source, sourceBytes);
        this->source = copy;
        failed = !copy;
    }

    // Whether memory ran out.
    bool Failed() const { return failed; }
    const T* Get() const { return source; }

private:
    const T* source;
    DebugBlock<T> copy;
    bool failed = false;
};
