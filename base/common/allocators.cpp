// The heaps of these allocators need no serialisation of the system's when they are their own, because the allocator's
// lock is held around every call.
#include <incpriv/allocators.h>

#include <utility>

namespace {

constexpr UINT kInitialHeapSize = 2048;

// Some heaps round a size near 2^32 up to a tiny one. No block of half the address space can exist anyway.
constexpr UINT kLargestBlock = MAXLONG;

// An allocator's interface stands directly behind its virtual-table pointer.
AtorInterfaceBase* AtorOf(IAtor* face) { return face ? reinterpret_cast<AtorInterfaceBase*>(face - 1) : nullptr; }

template <auto Operation, class Result, class... Arguments>
Result WINAPI Forward(IAtor* face, Arguments... arguments)
{
    return (AtorOf(face)->*Operation)(arguments...);
}

constexpr IAtorVtbl kAtorInterface = {
    Forward<&AtorInterfaceBase::AddRef>,  Forward<&AtorInterfaceBase::Release>, Forward<&AtorInterfaceBase::Alloc>,
    Forward<&AtorInterfaceBase::Realloc>, Forward<&AtorInterfaceBase::Free>,    Forward<&AtorInterfaceBase::GetSize>,
    Forward<&AtorInterfaceBase::Compact>,
};

} // namespace

static_assert(sizeof(AtorInterfaceBase) == 2 * sizeof(IAtor));

AtorInterfaceBase::AtorInterfaceBase() : face{&kAtorInterface} {}

RefCountedAtorBase::~RefCountedAtorBase()
{
    ZO_ASSERT(m_cRefs == 0 || m_cRefs == 1, "m_cRefs == CountClass::Count || (m_cRefs + 1) == CountClass::Count");
}

LONG RefCountedAtorBase::AddRef() { return InterlockedIncrement(&m_cRefs); }

LONG RefCountedAtorBase::Release()
{
    const LONG references = InterlockedDecrement(&m_cRefs);
    if (references == 0)
        delete this;
    return references;
}

LONG RefCountedAtorBase::GetReferenceCount() const
{
    const LONG references = m_cRefs;
    ZO_ASSERT(references >= 1, "cRefs >= 1");
    return references;
}

void* AtorBase::Alloc(UINT size)
{
    const LockScope scope{&lock};
    void* block = RawAlloc(size);
    if (block)
        ++m_cAllocs;
    return block;
}

void* AtorBase::Realloc(void* block, UINT size)
{
    const LockScope scope{&lock};
    void* resized = RawRealloc(block, size);
    if (!block && resized)
        ++m_cAllocs;
    else if (block && size == 0)
        --m_cAllocs;
    return resized;
}

void AtorBase::Free(void* block)
{
    const LockScope scope{&lock};
    if (block)
        --m_cAllocs;
    RawFree(block);
}

UINT AtorBase::GetSize(void* block)
{
    const LockScope scope{&lock};
    return RawGetSize(block);
}

void AtorBase::Compact()
{
    const LockScope scope{&lock};
    RawCompact();
}

void AtorBase::Destroy() { ZO_ASSERT(m_cAllocs == 0, "m_cAllocs == 0"); }

void AtorBase::TakeOver(void* block)
{
    const LockScope scope{&lock};
    m_cAllocs += block != nullptr;
}

void AtorBase::GiveUp(void* block)
{
    const LockScope scope{&lock};
    m_cAllocs -= block != nullptr;
}

HeapAtor::~HeapAtor()
{
    if (ownsHeap)
        HeapAtor::Destroy();
}

void HeapAtor::Destroy()
{
    if (m_heap)
        HeapDestroy(std::exchange(m_heap, nullptr));
}

HANDLE HeapAtor::GetHeap()
{
    if (!m_heap)
        m_heap = HeapCreate(HEAP_NO_SERIALIZE, kInitialHeapSize, 0);
    return m_heap;
}

void* HeapAtor::RawAlloc(UINT size)
{
    void* block = size <= kLargestBlock && GetHeap() ? HeapAlloc(m_heap, serialisation, size) : nullptr;
    if (!block)
        SetLastError(ERROR_NOT_ENOUGH_MEMORY);
    return block;
}

void* HeapAtor::RawRealloc(void* block, UINT size)
{
    if (!block)
        return HeapAtor::RawAlloc(size);
    if (size == 0) {
        HeapAtor::RawFree(block);
        return nullptr;
    }
    return size <= kLargestBlock && m_heap ? HeapReAlloc(m_heap, serialisation, block, size) : nullptr;
}

void* HeapAtor::RawReallocInPlace(void* block, UINT size)
{
    return size <= kLargestBlock && m_heap && block
               ? HeapReAlloc(m_heap, serialisation | HEAP_REALLOC_IN_PLACE_ONLY, block, size)
               : nullptr;
}

void HeapAtor::RawFree(void* block)
{
    if (m_heap && block)
        HeapFree(m_heap, serialisation, block);
}

UINT HeapAtor::RawGetSize(void* block) { return m_heap && block ? HeapSize(m_heap, serialisation, block) : kNoSize; }

void HeapAtor::RawCompact()
{
    if (m_heap)
        HeapCompact(m_heap, serialisation);
}
