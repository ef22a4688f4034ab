// The allocator that validates its heap, beside the common ones.
#pragma once

#include <incpriv/allocators.h>

// Validates its heap around every operation, fills fresh and freed memory with patterns, and traces leaks.
class DebugHeapAtor : public HeapAtor {
public:
    DebugHeapAtor() : HeapAtor{nullptr, true} {}

    void Destroy() override;

protected:
    ~DebugHeapAtor() override;

    void* RawAlloc(UINT size) override;
    void* RawRealloc(void* block, UINT size) override;
    void RawFree(void* block) override;

private:
    void* Resize(void* block, UINT size);
    void Validate(const void* block);
    void ValidateHeap();
};
