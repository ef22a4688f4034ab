/* Atomic integers, locks and the process-wide indexed critical sections. */
#pragma once

#include <brenvik/api.h>

ZO_BEGIN_DECLS

/* Atomic_Initialise tells the debugger how many processors there are, and always returns 0. */
int WINAPI Atomic_Initialise(void);
void WINAPI Atomic_Uninitialise(void);

/* The Pre forms return the new value, the Post forms the old one. */
void WINAPI Atomic_Decrement(LONG volatile* counter);
void WINAPI Atomic_Increment(LONG volatile* counter);
LONG WINAPI Atomic_PreDecrement(LONG volatile* counter);
LONG WINAPI Atomic_PreIncrement(LONG volatile* counter);
LONG WINAPI Atomic_PostDecrement(LONG volatile* counter);
LONG WINAPI Atomic_PostIncrement(LONG volatile* counter);

/* Return the exact new value, even on systems whose interlocked functions give only its sign. There they take a lock,
 * so change such a counter through these two alone. */
LONG WINAPI Atomic_SafeDecrement(LONG volatile* counter);
LONG WINAPI Atomic_SafeIncrement(LONG volatile* counter);

/* The range of the indexed critical sections. The family itself uses 2 to 10 and 13. */
enum { csixFIRST = 1, csixLAST = 14 };

/* Counted. Sync_Initialise returns 0, or -1 when the sections cannot be allocated. */
int WINAPI Sync_Initialise(void);
void WINAPI Sync_Uninitialise(void);

/* Enter and leave an indexed section. An index out of range raises an assertion and locks nothing. */
void WINAPI Sync_Lock(int index);
void WINAPI Sync_Unlock(int index);

/* A lock that code without classes can use. */
typedef struct ILock ILock;

typedef struct ILockVtbl {
    void(WINAPI* Lock)(ILock* self);
    void(WINAPI* Unlock)(ILock* self);
} ILockVtbl;

struct ILock {
    const ILockVtbl* vtable;
};

/* Storage for a CriticalSectionLock, a recursive lock whose section lies on the process heap. Both `object` and `face`
 * lock it. Its Lock and Unlock set the thread's last error to 0. */
typedef struct CriticalSectionLockStorage {
    ILock object;
    ILock face;
    LONG lockCount;
    CRITICAL_SECTION* section;
} CriticalSectionLockStorage;
ZO_PIN_LAYOUT(sizeof(CriticalSectionLockStorage) == 16);

/* The constructor, which returns its argument, and the destructor of a CriticalSectionLock. */
CriticalSectionLockStorage* WINAPI CriticalSectionLock_Construct(CriticalSectionLockStorage* storage);
void WINAPI CriticalSectionLock_Destruct(CriticalSectionLockStorage* lock);

ZO_END_DECLS
