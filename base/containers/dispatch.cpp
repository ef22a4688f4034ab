// The exports that take a container's handle: each checks it and hands the work to the implementation.
#define ZO_UNIT "QLSmpCnt"
#include "container_record.h"
#include "vector.h"

#include <incpriv/library.h>

namespace {

constexpr LibInitEntry kContainerDependencies[] = {{Memory_Initialise, Memory_Uninitialise}};
constexpr LibInitEntry kSequenceDependencies[] = {{SimpleContainer_Initialise, SimpleContainer_Uninitialise}};

SimpCont* RequiredRecordOf(HSIMPCONT handle)
{
    ZO_ASSERT(handle, "pcont != NULL");
    return RecordOf(handle);
}

IContainerV* ImplementationOf(HSIMPCONT handle)
{
    const SimpCont* record = RequiredRecordOf(handle);
    return record && ZO_ASSERT(record->m_pImpl, "pcont->m_pImpl != NULL") ? record->m_pImpl : nullptr;
}

Sequence* AsSequence(IContainerV* container)
{
    const int type = container->GetType();
    return type == IContainerV::Vector || type == IContainerV::List ? static_cast<Sequence*>(container) : nullptr;
}

bool IsOfReservedType(const IContainerV* container)
{
    return container->GetType() > IContainerV::List && container->GetType() <= IContainerV::LastType;
}

// Any other container is reported, with a line that names the export when one is given.
SimpleVector* VectorOf(HSIMPCONT handle, LPCSTR exportName = nullptr)
{
    const SimpCont* record = RequiredRecordOf(handle);
    if (!record || !record->m_pImpl)
        return nullptr;
    if (ZO_ASSERT(record->m_pImpl->GetType() == IContainerV::Vector, "type == IContainerV::Vector"))
        return static_cast<SimpleVector*>(record->m_pImpl);

    if (exportName)
        Trace_PrintfA("%s called for non-vector container 0x%08x!\n", exportName, handle);
    ZO_FAIL("0");
    return nullptr;
}

template <class Callback>
Callback Get(HSIMPCONT handle, Callback SimpCont::*field)
{
    const SimpCont* record = RequiredRecordOf(handle);
    return record ? record->*field : nullptr;
}

template <class Callback>
Callback Set(HSIMPCONT handle, Callback SimpCont::*field, Callback callback)
{
    SimpCont* record = RequiredRecordOf(handle);
    return record ? std::exchange(record->*field, callback) : nullptr;
}

} // namespace

int WINAPI SimpleContainer_Initialise() { return LibInitTable_Run(kContainerDependencies) < 0 ? -1 : 0; }
void WINAPI SimpleContainer_Uninitialise() { LibInitTable_Undo(kContainerDependencies); }
int WINAPI SimpleVector_Initialise() { return LibInitTable_Run(kSequenceDependencies) < 0 ? -1 : 0; }
void WINAPI SimpleVector_Uninitialise() { LibInitTable_Undo(kSequenceDependencies); }
int WINAPI SimpleList_Initialise() { return SimpleVector_Initialise(); }
void WINAPI SimpleList_Uninitialise() { SimpleVector_Uninitialise(); }

void WINAPI SimpleContainer_Destroy(HSIMPCONT container)
{
    const std::unique_ptr<SimpCont> record{RecordOf(container)};
    if (record && ZO_ASSERT(record->m_pImpl, "pcont->m_pImpl != NULL")) {
        record->m_pImpl->RemoveItem(nullptr);
        delete record->m_pImpl;
    }
}

void WINAPI SimpleContainer_CopyItem(void* place, const void* item, UINT itemSize) { Mem_Copy(place, item, itemSize); }

SimpContCopyFn WINAPI SimpleContainer_SetCopyFn(HSIMPCONT container, SimpContCopyFn copy)
{
    return Set(container, &SimpCont::m_pfnCopy, copy);
}

SimpContDestroyFn WINAPI SimpleContainer_SetDestroyFn(HSIMPCONT container, SimpContDestroyFn destroy)
{
    return Set(container, &SimpCont::m_pfnDestroy, destroy);
}

SimpContProcessFn WINAPI SimpleContainer_SetProcessFn(HSIMPCONT container, SimpContProcessFn process)
{
    return Set(container, &SimpCont::m_pfnProcess, process);
}

SimpContQueryFn WINAPI SimpleContainer_SetQueryFn(HSIMPCONT container, SimpContQueryFn query)
{
    return Set(container, &SimpCont::m_pfnQuery, query);
}

SimpContCopyFn WINAPI SimpleContainer_GetCopyFn(HSIMPCONT container) { return Get(container, &SimpCont::m_pfnCopy); }

SimpContDestroyFn WINAPI SimpleContainer_GetDestroyFn(HSIMPCONT container)
{
    return Get(container, &SimpCont::m_pfnDestroy);
}

SimpContProcessFn WINAPI SimpleContainer_GetProcessFn(HSIMPCONT container)
{
    return Get(container, &SimpCont::m_pfnProcess);
}

SimpContQueryFn WINAPI SimpleContainer_GetQueryFn(HSIMPCONT container) { return Get(container, &SimpCont::m_pfnQuery); }

UINT WINAPI SimpleContainer_GetItemSize(HSIMPCONT container)
{
    const SimpCont* record = RecordOf(container);
    return record ? record->m_cbItem : 0;
}

int WINAPI SimpleContainer_GetItemCount(HSIMPCONT container)
{
    const SimpCont* record = RecordOf(container);
    return record ? record->m_cItems : 0;
}

void* WINAPI SimpleContainer_AppendItems(HSIMPCONT container, const void* items, int count)
{
    IContainerV* implementation = ImplementationOf(container);
    ZO_ASSERT(items, "pcvItems != NULL");
    return implementation ? implementation->AppendItems(items, count) : SIMPCONT_ERROR;
}

void* WINAPI SimpleContainer_RemoveItems(HSIMPCONT container, const void* position, int count)
{
    IContainerV* implementation = ImplementationOf(container);
    if (!implementation)
        return SIMPCONT_ERROR;
    if (Sequence* sequence = AsSequence(implementation))
        return sequence->RemoveItems(position, count);
    if (IsOfReservedType(implementation) && count == 1)
        return implementation->RemoveItem(position);

    Trace_PrintfA("SimpleContainer_RemoveItems: Unrecognised container type for container %08x!\n", container);
    ZO_FAIL("0");
    return SIMPCONT_ERROR;
}

int WINAPI SimpleContainer_ReplaceItems(HSIMPCONT container, const void* position, const void* items, int count)
{
    IContainerV* implementation = ImplementationOf(container);
    if (!implementation)
        return -1;
    ZO_ASSERT(position, "pcvAt != NULL");
    ZO_ASSERT(items, "pcvItems != NULL");
    if (Sequence* sequence = AsSequence(implementation))
        return sequence->ReplaceItems(position, items, count);
    return ZO_ASSERT(IsOfReservedType(implementation) && count == 1, "0") ? implementation->ReplaceItem(position, items)
                                                                          : -1;
}

int WINAPI SimpleContainer_ProcessItems(HSIMPCONT container, const void* begin, const void* end,
                                        SimpContProcessFn process, void* parameter)
{
    IContainerV* implementation = ImplementationOf(container);
    return implementation ? implementation->ProcessItems(begin, end, process, parameter) : -1;
}

void* WINAPI SimpleContainer_FindItem(HSIMPCONT container, const void* begin, const void* end, const void* key,
                                      SimpContCompareFn compare)
{
    IContainerV* implementation = ImplementationOf(container);
    return implementation ? implementation->FindItem(begin, end, key, compare) : SIMPCONT_ERROR;
}

void* WINAPI SimpleContainer_QueryItem(HSIMPCONT container, const void* begin, const void* end, SimpContQueryFn query,
                                       void* parameter)
{
    IContainerV* implementation = ImplementationOf(container);
    return implementation ? implementation->QueryItem(begin, end, query, parameter) : SIMPCONT_ERROR;
}

void* WINAPI SimpleContainer_NextItem(HSIMPCONT container, const void* item)
{
    const IContainerV* implementation = ImplementationOf(container);
    return implementation ? implementation->NextItem(item) : SIMPCONT_ERROR;
}

void* WINAPI SimpleContainer_GetEnd(HSIMPCONT container)
{
    const IContainerV* implementation = ImplementationOf(container);
    return implementation ? implementation->End() : SIMPCONT_ERROR;
}

void* WINAPI SimpleVector_InsertItems(HSIMPCONT container, const void* position, const void* items, int count)
{
    SimpleVector* vector = VectorOf(container);
    return vector ? vector->InsertItems(position, items, count) : SIMPCONT_ERROR;
}

void* WINAPI SimpleVector_GetItem(HSIMPCONT container, int index)
{
    const SimpleVector* vector = VectorOf(container, "SimpleVector_GetItem");
    return vector ? vector->GetItemPtr(index) : SIMPCONT_ERROR;
}

int WINAPI SimpleVector_GetItems(HSIMPCONT container, int, int, void*)
{
    SimpleVector* vector = VectorOf(container, "SimpleVector_GetItems");
    return vector ? vector->GetItems() : -1;
}

int WINAPI SimpleVector_Resize(HSIMPCONT container, int count, const void* fill, BOOL exact)
{
    SimpleVector* vector = VectorOf(container);
    return vector ? vector->Resize(count, fill, exact) : -1;
}
