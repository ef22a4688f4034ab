// The operations are interlocked even on one processor, where a compiler may still split a plain increment.
#include "in_place.h"
#include "safe_lock.h"

#include <incpriv/locks.h>
#include <incpriv/platform_version.h>

#include <memory>
#include <utility>

namespace {

// On Windows 95 and Windows NT 3 the interlocked functions return only the sign of the new value.
const bool inexactInterlocked = IsWindows95() || (IsWindowsNT() && WindowsMajorVersion() == 3);

InPlace<EmbeddedCriticalSectionLock> guardStorage;
InPlace<EmbeddedCriticalSectionLock> atomicLockStorage;
EmbeddedCriticalSectionLock* guard; // protects safeLockReferences
EmbeddedCriticalSectionLock* atomicLock;
LONG safeLockReferences;

LONG AddSafely(LONG volatile* counter, LONG amount)
{
    if (!inexactInterlocked)
        return InterlockedExchangeAdd(counter, amount) + static_cast<ULONG>(amount);

    const LockScope lock{atomicLock ? atomicLock->Interface() : nullptr};
    const LONG value = *counter + static_cast<ULONG>(amount);
    *counter = value;
    return value;
}

} // namespace

int WINAPI Atomic_Initialise()
{
    SYSTEM_INFO system;
    GetSystemInfo(&system);
    OutputDebugStringA(system.dwNumberOfProcessors == 1 ? "Atomic Operations: Uni-processor\n"
                                                        : "Atomic Operations: SMP\n");
    return 0;
}

void WINAPI Atomic_Uninitialise() {}

void WINAPI Atomic_Decrement(LONG volatile* counter) { InterlockedDecrement(counter); }
void WINAPI Atomic_Increment(LONG volatile* counter) { InterlockedIncrement(counter); }
LONG WINAPI Atomic_PreDecrement(LONG volatile* counter) { return InterlockedDecrement(counter); }
LONG WINAPI Atomic_PreIncrement(LONG volatile* counter) { return InterlockedIncrement(counter); }
LONG WINAPI Atomic_PostDecrement(LONG volatile* counter) { return InterlockedExchangeAdd(counter, -1); }
LONG WINAPI Atomic_PostIncrement(LONG volatile* counter) { return InterlockedExchangeAdd(counter, 1); }
LONG WINAPI Atomic_SafeDecrement(LONG volatile* counter) { return AddSafely(counter, -1); }
LONG WINAPI Atomic_SafeIncrement(LONG volatile* counter) { return AddSafely(counter, 1); }

int WINAPI Atomic_InitialiseSafeLock()
{
    if (guard) {
        const LockScope lock{guard};
        ++safeLockReferences;
        return 0;
    }
    guard = guardStorage.Construct();
    atomicLock = atomicLockStorage.Construct();
    safeLockReferences = 1;
    return 1;
}

void WINAPI Atomic_UninitialiseSafeLock()
{
    {
        const LockScope lock{guard};
        if (!guard || --safeLockReferences != 0)
            return;
        std::destroy_at(std::exchange(atomicLock, nullptr));
    }
    std::destroy_at(std::exchange(guard, nullptr));
}
