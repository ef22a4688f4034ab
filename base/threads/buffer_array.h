#pragma once

#include <brenvik/buffer.h>
#include <incpriv/allocation.h>

// A growable array of plain values. It may be moved as bytes, as the items of a vector are, and so is freed by hand.
template <class T>
class BufferArray {
public:
    T* begin() const { return static_cast<T*>(buffer); }
    T* end() const { return begin() + count; }

    // False, with nothing changed, when memory runs out.
    bool Insert(const T* position, T value)
    {
        const UINT index = position - begin();
        void* grown = Buffer_Realloc(buffer, ArrayBytes<T>(count + 1), __FILE__, __LINE__);
        if (!grown)
            return false;
        buffer = grown;
        Mem_Move(begin() + index + 1, begin() + index, (count++ - index) * sizeof(T));
        begin()[index] = value;
        return true;
    }

    bool Append(T value) { return Insert(end(), value); }

    void Remove(T* position)
    {
        Mem_Move(position, position + 1, (end() - position - 1) * sizeof(T));
        --count;
    }

    void Free()
    {
        Buffer_Free(&buffer, __FILE__, __LINE__);
        count = 0;
    }

private:
    void* buffer = nullptr;
    UINT count = 0;
};
