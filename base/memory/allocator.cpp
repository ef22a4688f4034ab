#include "allocator.h"

namespace {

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
