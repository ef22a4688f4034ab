// The indexed critical sections: made once, in one block, so that a sub-library's lock costs nothing at first use.
#include <brenvik/sync.h>

#include <incpriv/assertion.h>
#include <incpriv/library.h>

namespace {

constexpr UINT kSectionCount = 22;

ApiInitInfo sections;

int CreateSections(void** data, UINT* count)
{
    auto* block = static_cast<CRITICAL_SECTION*>(GlobalAlloc(GMEM_FIXED, kSectionCount * sizeof(CRITICAL_SECTION)));
    if (!block)
        return -1;
    for (CRITICAL_SECTION& section : std::span{block, kSectionCount})
        InitializeCriticalSection(&section);
    *data = block;
    *count = kSectionCount;
    return 0;
}

void DeleteSections(void* data, UINT count)
{
    for (CRITICAL_SECTION& section : std::span{static_cast<CRITICAL_SECTION*>(data), count})
        DeleteCriticalSection(&section);
    GlobalFree(data);
}

CRITICAL_SECTION* SectionAt(int index)
{
    if (!ZO_ASSERT(index >= csixFIRST && index <= csixLAST, "ix >= csixFIRST && ix <= csixLAST"))
        return nullptr;
    const bool initialised = ZO_ASSERT(sections.cRefs > 0, "s_apiinitinfo.cRefs > 0");
    if (!ZO_ASSERT(sections.pvData, "s_apiinitinfo.pvData != NULL") || !initialised)
        return nullptr;
    return static_cast<CRITICAL_SECTION*>(sections.pvData) + index;
}

} // namespace

int WINAPI Sync_Initialise() { return InitOnce_Initialise(sections, nullptr, 0, CreateSections, DeleteSections); }
void WINAPI Sync_Uninitialise() { InitOnce_Uninitialise(sections); }

void WINAPI Sync_Lock(int index)
{
    if (CRITICAL_SECTION* section = SectionAt(index))
        EnterCriticalSection(section);
}

void WINAPI Sync_Unlock(int index)
{
    if (CRITICAL_SECTION* section = SectionAt(index))
        LeaveCriticalSection(section);
}
