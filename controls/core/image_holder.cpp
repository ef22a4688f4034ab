#include "holder_handle.h"
#include "holders.h"

#include <incpriv/chars.h>
#include <incpriv/gdi.h>
#include <incpriv/library.h>
#include <incpriv/trace.h>

namespace {

struct ImageHolder {
    HIMAGELIST list = nullptr;
    SIZE size{};
    int index = IHI_NONE;
    BOOL owned = FALSE;
    const ImageHolder* self = this;
};

constexpr LibInitEntry kDependencies[] = {{Memory_Initialise, Memory_Uninitialise}};

ImageHolder* Find(HIMAGEHOLDER handle) { return FindHolder<ImageHolder>(handle); }

template <class Char>
HIMAGEHOLDER Load(HINSTANCE module, const Char* name, int width, COLORREF mask, int index)
{
    OwnedImageList list{ZO_AW(Char, ImageList_LoadImage)(module, name, width, 0, mask, IMAGE_BITMAP, 0)};
    if (!list) {
        Trace_Win32Error(GetLastError());
        return nullptr;
    }
    const HIMAGEHOLDER handle = ImageHolder_Create();
    if (handle)
        ImageHolder_SetImageList(handle, list.Release(), index, TRUE);
    return handle;
}

} // namespace

int WINAPI ImageHolder_Initialise() { return LibInitTable_Run(kDependencies) < 0 ? -1 : 0; }
void WINAPI ImageHolder_Uninitialise() { LibInitTable_Undo(kDependencies); }

HIMAGEHOLDER WINAPI ImageHolder_Create()
{
    return MakeHolder<ImageHolder, HIMAGEHOLDER>(ZO_ALLOC(sizeof(ImageHolder)));
}

HIMAGEHOLDER WINAPI ImageHolder_LoadA(HINSTANCE module, LPCSTR name, int width, COLORREF mask, int index)
{
    return Load(module, name, width, mask, index);
}

HIMAGEHOLDER WINAPI ImageHolder_LoadW(HINSTANCE module, LPCWSTR name, int width, COLORREF mask, int index)
{
    return Load(module, name, width, mask, index);
}

void WINAPI ImageHolder_Destroy(HIMAGEHOLDER handle)
{
    ImageHolder* holder = Find(handle);
    if (!ZO_ASSERT(holder, "lpIH"))
        return;
    if (holder->owned && holder->list)
        ImageList_Destroy(holder->list);
    FreeHolder(holder);
}

HIMAGELIST WINAPI ImageHolder_SetImageList(HIMAGEHOLDER handle, HIMAGELIST list, int index, BOOL owned)
{
    ImageHolder* holder = Find(handle);
    if (!holder)
        return nullptr;

    int width;
    int height;
    holder->size = ImageList_GetIconSize(list, &width, &height) ? SIZE{width, height} : SIZE{};
    holder->index = index;
    holder->owned = owned != FALSE;
    return std::exchange(holder->list, list);
}

HIMAGELIST WINAPI ImageHolder_ShareImageList(HIMAGEHOLDER handle, HIMAGEHOLDER other)
{
    int index;
    const HIMAGELIST list = ImageHolder_GetImageList(other, &index, nullptr);
    return ImageHolder_SetImageList(handle, list, index, FALSE);
}

HIMAGELIST WINAPI ImageHolder_GetImageList(HIMAGEHOLDER handle, int* index, BOOL* owned)
{
    const ImageHolder* holder = Find(handle);
    if (index)
        *index = holder ? holder->index : IHI_NONE;
    if (owned)
        *owned = holder && holder->owned;
    return holder ? holder->list : nullptr;
}

BOOL WINAPI ImageHolder_HasImageList(HIMAGEHOLDER handle)
{
    const ImageHolder* holder = Find(handle);
    return holder && holder->list;
}

int WINAPI ImageHolder_GetImageCount(HIMAGEHOLDER handle)
{
    const ImageHolder* holder = Find(handle);
    return holder ? ImageList_GetImageCount(holder->list) : -1;
}

DWORD WINAPI ImageHolder_GetIconSize(HIMAGEHOLDER handle, SIZE* size)
{
    const ImageHolder* holder = Find(handle);
    const SIZE found = holder ? holder->size : SIZE{};
    if (size)
        *size = found;
    return MAKELONG(found.cx, found.cy);
}

BOOL WINAPI ImageHolder_GetOwnership(HIMAGEHOLDER handle)
{
    const ImageHolder* holder = Find(handle);
    return holder && holder->owned;
}

BOOL WINAPI ImageHolder_SetOwnership(HIMAGEHOLDER handle, BOOL owned)
{
    ImageHolder* holder = Find(handle);
    return holder && std::exchange(holder->owned, owned != FALSE);
}

int WINAPI ImageHolder_GetIndex(HIMAGEHOLDER handle)
{
    const ImageHolder* holder = Find(handle);
    return holder ? holder->index : -1;
}

int WINAPI ImageHolder_SetIndex(HIMAGEHOLDER handle, int index)
{
    ImageHolder* holder = Find(handle);
    if (!holder || index >= ImageList_GetImageCount(holder->list))
        return -1;
    return std::exchange(holder->index, index);
}
