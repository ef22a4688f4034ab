// Lock classes, and the scopes that hold them.
#pragma once

#include <brenvik/sync.h>
#include <incpriv/assertion.h>

// The indexed critical sections. Memory is taken before AllocatorTable, and Text before Strings and ThreadStorage.
enum class Section {
    AllocatorTable = 2,
    Memory = 3,
    MemoryTracking = 4,
    Strings = 5,
    Text = 6,
    ThreadStorage = 7,
    FileImages = 8,
    FileSizes = 9,
    WindowMaps = 10,
    ConversionBuffers = 13,
};

// Holds an indexed critical section.
class [[nodiscard]] SyncLockScope {
public:
    explicit SyncLockScope(Section section) : index{static_cast<int>(section)} { Sync_Lock(index); }
    SyncLockScope(const SyncLockScope&) = delete;
    SyncLockScope& operator=(const SyncLockScope&) = delete;
    ~SyncLockScope() { Sync_Unlock(index); }

private:
    int index;
};

void ILock_Lock(ILock* lock);
void ILock_Unlock(ILock* lock);

// The virtual table has the shape of an ILock's, which is why there is no virtual destructor.
class LockBase {
public:
    LockBase(const LockBase&) = delete;
    LockBase& operator=(const LockBase&) = delete;

    virtual void WINAPI Lock() = 0;
    virtual void WINAPI Unlock() = 0;

    ILock* Interface() { return &face; }

protected:
    LockBase();
    ~LockBase() = default;

private:
    ILock face;
};

class EmbeddedCriticalSectionLock : public LockBase {
public:
    EmbeddedCriticalSectionLock() { InitializeCriticalSection(&section); }
    ~EmbeddedCriticalSectionLock() { DeleteCriticalSection(&section); }

    void WINAPI Lock() final;
    void WINAPI Unlock() final;

private:
    LONG lockCount = 0;
    CRITICAL_SECTION section;
};

inline void AcquireLock(ILock* lock) { ILock_Lock(lock); }
inline void ReleaseLock(ILock* lock) { ILock_Unlock(lock); }
inline void AcquireLock(LockBase* lock) { lock->Lock(); }
inline void ReleaseLock(LockBase* lock) { lock->Unlock(); }
inline void AcquireLock(CRITICAL_SECTION* section) { EnterCriticalSection(section); }
inline void ReleaseLock(CRITICAL_SECTION* section) { LeaveCriticalSection(section); }

// Holds an ILock, a lock object or a CRITICAL_SECTION.
template <class Lockable>
class [[nodiscard]] LockScope {
public:
    explicit LockScope(Lockable* lock) : lock{lock}
    {
        if (ZO_ASSERT(lock, "m_pt != NULL"))
            AcquireLock(lock);
    }
    LockScope(const LockScope&) = delete;
    LockScope& operator=(const LockScope&) = delete;
    ~LockScope()
    {
        if (lock)
            ReleaseLock(lock);
    }

private:
    Lockable* lock;
};

// Lets go of a held CRITICAL_SECTION for the length of a scope.
class [[nodiscard]] UnlockScope {
public:
    explicit UnlockScope(CRITICAL_SECTION* section) : section{section}
    {
        if (ZO_ASSERT(section, "m_pt != NULL"))
            LeaveCriticalSection(section);
    }
    UnlockScope(const UnlockScope&) = delete;
    UnlockScope& operator=(const UnlockScope&) = delete;
    ~UnlockScope()
    {
        if (section)
            EnterCriticalSection(section);
    }

private:
    CRITICAL_SECTION* section;
};
