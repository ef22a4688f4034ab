#include <incpriv/locks.h>

namespace {

// A lock's interface stands directly behind its virtual-table pointer.
LockBase* LockOf(ILock* face) { return face ? reinterpret_cast<LockBase*>(face - 1) : nullptr; }

void WINAPI LockThroughInterface(ILock* face) { LockOf(face)->Lock(); }
void WINAPI UnlockThroughInterface(ILock* face) { LockOf(face)->Unlock(); }

constexpr ILockVtbl kLockInterface = {LockThroughInterface, UnlockThroughInterface};

} // namespace

static_assert(sizeof(LockBase) == 2 * sizeof(ILock));

LockBase::LockBase() : face{&kLockInterface} {}

void WINAPI EmbeddedCriticalSectionLock::Lock()
{
    EnterCriticalSection(&section);
    ++lockCount;
}

void WINAPI EmbeddedCriticalSectionLock::Unlock()
{
    --lockCount;
    LeaveCriticalSection(&section);
}

void ILock_Lock(ILock* lock)
{
    if (ZO_ASSERT(lock->vtable, "NULL != vtable"))
        lock->vtable->Lock(lock);
}

void ILock_Unlock(ILock* lock)
{
    if (ZO_ASSERT(lock->vtable, "NULL != vtable"))
        lock->vtable->Unlock(lock);
}
