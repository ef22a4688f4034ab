// The allocator classes that every library may compile in, each adding one concern to the one before it.
#pragma once

#include <brenvik/allocator.h>
#include <incpriv/locks.h>

// The size of no block.
inline constexpr UINT kNoSize = static_cast<UINT>(-1);

// Gives a class the IAtor interface.
class AtorInterfaceBase {
public:
    AtorInterfaceBase(const AtorInterfaceBase&) = delete;
    AtorInterfaceBase& operator=(const AtorInterfaceBase&) = delete;

    virtual LONG AddRef() = 0;
    virtual LONG Release() = 0;
    virtual void* Alloc(UINT size) = 0;
    virtual void* Realloc(void* block, UINT size) = 0;
    virtual void Free(void* block) = 0;
    virtual UINT GetSize(void* block) = 0;
    virtual void Compact() = 0;

    IAtor* Interface() { return &face; }

protected:
    AtorInterfaceBase();
    ~AtorInterfaceBase() = default;

private:
    IAtor face;
};

// Starts with its creator's reference, and deletes itself with the last one.
class RefCountedAtorBase : public AtorInterfaceBase {
public:
    LONG AddRef() final;
    LONG Release() final;
    LONG GetReferenceCount() const;

protected:
    virtual ~RefCountedAtorBase();

    EmbeddedCriticalSectionLock lock;

private:
    LONG m_cRefs = 1;
};

// Serialises the raw operations of a derived class, and counts its live blocks.
class AtorBase : public RefCountedAtorBase {
public:
    void* Alloc(UINT size) final;
    void* Realloc(void* block, UINT size) final;
    void Free(void* block) final;
    UINT GetSize(void* block) final;
    void Compact() final;

    // Gives up all memory at once.
    virtual void Destroy();

    // Counts a block that came from elsewhere as one of this allocator's, or stops counting one that is kept.
    void TakeOver(void* block);
    void GiveUp(void* block);

protected:
    virtual void* RawAlloc(UINT size) = 0;
    virtual void* RawRealloc(void* block, UINT size) = 0;
    virtual void RawFree(void* block) = 0;
    virtual UINT RawGetSize(void* block) = 0;
    virtual void RawCompact() = 0;

    LONG m_cAllocs = 0;
};

// Allocates from a system heap. Without one it creates its own on first use.
class HeapAtor : public AtorBase {
public:
    // A heap of the caller's may be in use on other threads, so only a heap of its own goes unserialised.
    HeapAtor(HANDLE heap, bool ownsHeap)
        : m_heap{heap}, ownsHeap{ownsHeap || !heap}, serialisation{heap ? 0UL : HEAP_NO_SERIALIZE}
    {}

    void Destroy() override;

protected:
    ~HeapAtor() override;

    void* RawAlloc(UINT size) override;
    void* RawRealloc(void* block, UINT size) override;
    void RawFree(void* block) override;
    UINT RawGetSize(void* block) override;
    void RawCompact() override;

    HANDLE GetHeap();

    // Resizes a block only where it stands: NULL, and the block as it was, when it cannot grow there.
    void* RawReallocInPlace(void* block, UINT size);

    HANDLE m_heap;

private:
    bool ownsHeap;
    DWORD serialisation;
};
