#include <incpriv/locks.h>
#include <incpriv/owner.h>

#include <memory>

namespace {

class CriticalSectionLock final : public LockBase {
public:
    CriticalSectionLock()
        : section{static_cast<CRITICAL_SECTION*>(HeapAlloc(GetProcessHeap(), 0, sizeof(CRITICAL_SECTION)))}
    {
        if (section)
            InitializeCriticalSection(section);
    }

    ~CriticalSectionLock()
    {
        if (section)
            DeleteCriticalSection(section);
    }

    void WINAPI Lock() override
    {
        if (!HasSection())
            return;
        SetLastError(ERROR_SUCCESS);
        EnterCriticalSection(section);
        ++lockCount;
    }

    void WINAPI Unlock() override
    {
        if (!HasSection())
            return;
        --lockCount;
        SetLastError(ERROR_SUCCESS);
        LeaveCriticalSection(section);
    }

private:
    bool HasSection() const { return ZO_ASSERT(section, "section != NULL"); }

    LONG lockCount = 0;
    ProcessHeapBlock<CRITICAL_SECTION> section;
};

static_assert(sizeof(CriticalSectionLock) == sizeof(CriticalSectionLockStorage));

} // namespace

CriticalSectionLockStorage* WINAPI CriticalSectionLock_Construct(CriticalSectionLockStorage* storage)
{
    new (storage) CriticalSectionLock;
    return storage;
}

void WINAPI CriticalSectionLock_Destruct(CriticalSectionLockStorage* lock)
{
    std::destroy_at(reinterpret_cast<CriticalSectionLock*>(lock));
}
