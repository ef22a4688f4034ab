// The allocators behind the lock bytes that grow their own memory. Each is held through its IAtor.
#pragma once

#include <incpriv/allocators.h>
#include <incpriv/com_ptr.h>

inline void ReleaseAtor(IAtor* allocator) { allocator->vtable->Release(allocator); }
using AtorReference = Owner<IAtor*, ReleaseAtor>;

// An allocator of ours, which may take over a block that it did not make and must end with none outstanding.
class CountingAtor : public AtorBase {
protected:
    ~CountingAtor() override { AtorBase::Destroy(); }
};

// Allocates through an IMalloc: the one it is given, or else the task allocator once it is first needed.
class MallocAtor final : public CountingAtor {
public:
    MallocAtor(IMalloc* malloc, bool addReference);

    // Gets the task allocator when none is held yet. False when there is none.
    bool Obtain();

    void Destroy() override;

protected:
    ~MallocAtor() override = default;

    void* RawAlloc(UINT size) override;
    void* RawRealloc(void* block, UINT size) override;
    void RawFree(void* block) override;
    UINT RawGetSize(void* block) override;
    void RawCompact() override;

private:
    ComPtr<IMalloc> malloc;
};

class CountingHeapAtor final : public HeapAtor {
public:
    using HeapAtor::HeapAtor;

protected:
    ~CountingHeapAtor() override { AtorBase::Destroy(); }
};
