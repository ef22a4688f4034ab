// Objects are debug blocks, so one that is never deleted shows in the leak report.
#include <incpriv/allocation.h>

void* operator new(size_t size) { return ZO_ALLOC(size); }
void* operator new[](size_t size) { return operator new(size); }

void* operator new(size_t size, HATOR allocator) noexcept
{
    return allocator ? Mem_AtorAllocDbg(__FILE__, __LINE__, allocator, size) : operator new(size);
}

void operator delete(void* block) noexcept { Mem_AtorFreeDbg(__FILE__, __LINE__, block); }
void operator delete(void* block, size_t) noexcept { operator delete(block); }
void operator delete[](void* block) noexcept { operator delete(block); }
void operator delete[](void* block, size_t) noexcept { operator delete(block); }
