// The record behind a container's handle, and the interface of the object that does its work.
#pragma once

#include <brenvik/container.h>
#include <incpriv/allocation.h>
#include <incpriv/cast.h>

class IContainerV {
public:
    // The codes after List are reserved for containers that serve only this interface.
    enum Type { Vector = 1, List = 2, LastType = 4 };

    virtual ~IContainerV() = default;

    virtual int GetType() const = 0;
    virtual int GetCount() const = 0;
    virtual void* RemoveAll() = 0;
    virtual void* AppendItem(const void* item) = 0;
    virtual void* AppendItems(const void* items, int count) = 0;
    virtual void* RemoveItem(const void* position) = 0;
    virtual int ReplaceItem(const void* position, const void* item) = 0;
    virtual int ProcessItems(const void* begin, const void* end, SimpContProcessFn process, void* parameter) = 0;
    virtual void* FindItem(const void* begin, const void* end, const void* key, SimpContCompareFn compare) = 0;
    virtual void* QueryItem(const void* begin, const void* end, SimpContQueryFn query, void* parameter) = 0;
    virtual void* End() const = 0;
    virtual void* NextItem(const void* item) const = 0;
};

struct SimpCont {
    HSIMPCONT m_hcThis;
    UINT m_cbItem;
    int m_cItems;
    int m_cCapacity;
    SimpContCopyFn m_pfnCopy;
    SimpContDestroyFn m_pfnDestroy;
    SimpContCompareFn m_pfnCompare;
    SimpContProcessFn m_pfnProcess;
    SimpContQueryFn m_pfnQuery;
    IContainerV* m_pImpl;

    // Copy and destroy `count` adjacent items through the callbacks.
    void Copy(void* places, const void* items, int count) const;
    void Destroy(void* items, int count) const;
};
ZO_PIN_LAYOUT(sizeof(SimpCont) == 40);

// The record of a handle: NULL for NULL and, after an assertion, for anything that is no container.
SimpCont* RecordOf(HSIMPCONT handle);

// A container whose items stand in an order: the vector and the list.
class Sequence : public IContainerV {
public:
    virtual void* InsertItems(const void* position, const void* items, int count) = 0;
    virtual void* RemoveItems(const void* position, int count) = 0;
    virtual int ReplaceItems(const void* position, const void* items, int count) = 0;
    virtual void* GetItemPtr(int index) const = 0;

    void* RemoveAll() final { return RemoveItems(nullptr, -1); }
    void* AppendItem(const void* item) final { return AppendItems(item, 1); }
    void* RemoveItem(const void* position) final { return RemoveItems(position, 1); }
    int ReplaceItem(const void* position, const void* item) final { return ReplaceItems(position, item, 1); }

protected:
    explicit Sequence(SimpCont& record) : m_cont{record} {}

    SimpCont& m_cont;
};

template <class Implementation>
HSIMPCONT CreateContainer(HATOR allocator, UINT itemSize, SimpContCopyFn copy, SimpContDestroyFn destroy,
                          SimpContCompareFn compare, SimpContProcessFn process, SimpContQueryFn query)
{
    if (!allocator)
        allocator = Mem_GetStandardAtor();
    std::unique_ptr<SimpCont> record{new (allocator) SimpCont{
        .m_cbItem = itemSize,
        .m_pfnCopy = copy,
        .m_pfnDestroy = destroy,
        .m_pfnCompare = compare ? compare : Mem_Compare,
        .m_pfnProcess = process,
        .m_pfnQuery = query,
    }};
    if (!record)
        return nullptr;
    record->m_hcThis = As<HSIMPCONT>(record.get());
    record->m_pImpl = new (allocator) Implementation{*record};
    return record->m_pImpl ? record.release()->m_hcThis : nullptr;
}
