// Working space for the length of a call.
#pragma once

#include <incpriv/allocation.h>
#include <incpriv/chars.h>

// An array that lies on the stack while it is small, and in global memory beyond that.
template <class T>
class Scratch {
public:
    Scratch() {}
    Scratch(const Scratch&) = delete;
    Scratch& operator=(const Scratch&) = delete;

    // Makes room for `count` elements. The contents are lost when it grows.
    [[nodiscard]] bool Reserve(UINT count)
    {
        if (count <= capacity)
            return true;
        const HGLOBAL larger = GlobalAlloc(GMEM_FIXED, ArrayBytes<T>(count));
        if (!larger)
            return false;
        block.Reset(larger);
        capacity = count;
        return true;
    }

    UINT Capacity() const { return capacity; }
    T* Data() { return block ? static_cast<T*>(block.Get()) : local; }

private:
    static constexpr UINT kLocalCount = 512 / sizeof(T);

    T local[kLocalCount];
    GlobalBlock block;
    UINT capacity = kLocalCount;
};

// The window's text, which is empty when it cannot be read. NULL when memory is short.
template <class Char>
const Char* ReadWindowText(HWND window, Scratch<Char>& buffer)
{
    if (!buffer.Reserve(ZO_AW(Char, GetWindowTextLength)(window) + 1))
        return nullptr;
    buffer.Data()[0] = 0;
    ZO_AW(Char, GetWindowText)(window, buffer.Data(), buffer.Capacity());
    return buffer.Data();
}

// The whole of a text whose length a control does not tell: `read(buffer, size)` is repeated until its text, which it
// cuts and terminates, leaves room to spare. NULL when memory is short.
template <class Char, class Read>
Char* ReadWholeText(Scratch<Char>& buffer, Read read)
{
    do {
        const int size = buffer.Capacity();
        read(buffer.Data(), size);
        if (rt::Length(buffer.Data()) < size - 1)
            return buffer.Data();
    } while (buffer.Reserve(2 * buffer.Capacity()));
    return nullptr;
}
