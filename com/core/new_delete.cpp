// Dostal's objects live in fixed global memory, not in Brenvik's debug blocks. `new` gives NULL when none is left.
#include <windows.h>

#include <new>

void* operator new(size_t size) { return GlobalAlloc(GMEM_FIXED, size); }
void* operator new[](size_t size) { return operator new(size); }

void operator delete(void* block) noexcept { GlobalFree(block); }
void operator delete(void* block, size_t) noexcept { operator delete(block); }
void operator delete[](void* block) noexcept { operator delete(block); }
void operator delete[](void* block, size_t) noexcept { operator delete(block); }
