#include "allocators.h"

MallocAtor::MallocAtor(IMalloc* given, bool addReference)
    : malloc{addReference && given ? ComPtr<IMalloc>::Share(given) : ComPtr<IMalloc>{given}}
{}

bool MallocAtor::Obtain()
{
    const LockScope scope{&lock};
    if (!malloc && FAILED(CoGetMalloc(MEMCTX_TASK, malloc.Put())))
        malloc.Reset();
    return malloc;
}

void MallocAtor::Destroy() { malloc.Reset(); }

void* MallocAtor::RawAlloc(UINT size) { return Obtain() ? malloc->Alloc(size) : nullptr; }

void* MallocAtor::RawRealloc(void* block, UINT size) { return Obtain() ? malloc->Realloc(block, size) : nullptr; }

void MallocAtor::RawFree(void* block)
{
    if (block && malloc)
        malloc->Free(block);
}

UINT MallocAtor::RawGetSize(void* block) { return block && malloc ? malloc->GetSize(block) : kNoSize; }

void MallocAtor::RawCompact()
{
    if (malloc)
        malloc->HeapMinimize();
}
