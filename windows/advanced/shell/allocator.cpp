#include <hoskel/shell.h>
#include <incpriv/assertion.h>
#include <incpriv/com_ptr.h>

namespace {

// Reports it in the caller's name when there is no allocator.
ComPtr<IMalloc> ShellAllocator_Get(LPCSTR caller)
{
    IMalloc* allocator = nullptr;
    if (SUCCEEDED(Late_SHGetMalloc(&allocator)) && ZO_ASSERT(allocator, "lpMalloc != NULL"))
        return ComPtr{allocator};
    Trace_PrintfA("%s: failed to get shell allocator!\n", caller);
    ZO_FAIL("0");
    return {};
}

} // namespace

void* WINAPI ShellAlloc(ULONG size)
{
    const auto allocator = ShellAllocator_Get("ShellAlloc");
    return allocator ? allocator->Alloc(size) : nullptr;
}

void* WINAPI ShellRealloc(void* block, ULONG size)
{
    const auto allocator = ShellAllocator_Get("ShellRealloc");
    return allocator ? allocator->Realloc(block, size) : nullptr;
}

void WINAPI ShellFree(void* block)
{
    if (const auto allocator = ShellAllocator_Get("ShellFree"))
        allocator->Free(block);
}

int WINAPI ShellDidAlloc(void* block)
{
    const auto allocator = ShellAllocator_Get("ShellDidAlloc");
    return allocator ? allocator->DidAlloc(block) : -1;
}

ULONG WINAPI ShellGetSize(void* block)
{
    const auto allocator = ShellAllocator_Get("ShellGetSize");
    return allocator ? allocator->GetSize(block) : 0;
}
