#include "holder_handle.h"
#include "holders.h"

#include <algorithm>

namespace {

struct ColourHolder {
    COLORREF* colours = nullptr;
    UINT count = 0;
    const ColourHolder* self = this;
};

ColourHolder* Find(HCOLOURHOLDER handle) { return FindHolder<ColourHolder>(handle); }

COLORREF* FindSlot(HCOLOURHOLDER handle, UINT index)
{
    const ColourHolder* holder = Find(handle);
    return holder && index < holder->count ? &holder->colours[index] : nullptr;
}

} // namespace

int WINAPI ColourHolder_Initialise() { return 0; }
void WINAPI ColourHolder_Uninitialise() {}

HCOLOURHOLDER WINAPI ColourHolder_Create(UINT count)
{
    const auto handle = MakeHolder<ColourHolder, HCOLOURHOLDER>(ZO_ALLOC(sizeof(ColourHolder)));
    ColourHolder_Resize(handle, count);
    return handle;
}

HCOLOURHOLDER WINAPI ColourHolder_Clone(HCOLOURHOLDER handle)
{
    const ColourHolder* source = Find(handle);
    if (!source)
        return nullptr;

    OwnedColourHolder clone{ColourHolder_Create(source->count)};
    const ColourHolder* copy = Find(clone);
    if (!copy || copy->count != source->count) {
        clone.Reset();
        SetLastError(ERROR_NOT_ENOUGH_MEMORY);
        return nullptr;
    }
    std::copy_n(source->colours, source->count, copy->colours);
    return clone.Release();
}

BOOL WINAPI ColourHolder_Destroy(HCOLOURHOLDER handle)
{
    ColourHolder* holder = Find(handle);
    if (!holder)
        return FALSE;
    if (holder->colours)
        ZO_FREE(holder->colours);
    FreeHolder(holder);
    return TRUE;
}

int WINAPI ColourHolder_GetCount(HCOLOURHOLDER handle)
{
    const ColourHolder* holder = Find(handle);
    return holder ? static_cast<int>(holder->count) : -1;
}

int WINAPI ColourHolder_Resize(HCOLOURHOLDER handle, UINT count)
{
    ColourHolder* holder = Find(handle);
    if (!holder)
        return -1;

    if (count > holder->count) {
        const auto colours = static_cast<COLORREF*>(ZO_REALLOC(holder->colours, ArrayBytes<COLORREF>(count)));
        if (!colours)
            return -1;
        std::fill(colours + holder->count, colours + count, CLR_INVALID);
        holder->colours = colours;
    }
    return std::exchange(holder->count, count);
}

COLORREF WINAPI ColourHolder_GetColour(HCOLOURHOLDER handle, UINT index)
{
    const COLORREF* slot = FindSlot(handle, index);
    return slot ? *slot : CLR_INVALID;
}

COLORREF WINAPI ColourHolder_SetColour(HCOLOURHOLDER handle, UINT index, COLORREF colour)
{
    COLORREF* slot = FindSlot(handle, index);
    return slot ? std::exchange(*slot, colour) : CLR_INVALID;
}
