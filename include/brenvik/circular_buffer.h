/* A reference-counted ring of bytes, for passing data between threads.
 *
 * A reader either consumes data at once, or locks the buffer, looks at the oldest data and consumes it on unlocking.
 * The lock keeps out only other lockers: appending and plain reading go on. Every change wakes all the threads that
 * wait for data, space or the lock, to look again; a wait ends by itself only after 10 seconds, to look again too. */
#pragma once

#include <brenvik/api.h>

ZO_BEGIN_DECLS

DECLARE_HANDLE(HCIRCBUFFER);
DECLARE_HANDLE(HCIRCLOCK);

/* What the functions return. */
enum {
    HCStatus_NoError = 0,
    HCStatus_InvalidHandle = -2,
    HCStatus_NoSpace = -3,
    HCStatus_NoData = -4,
    HCStatus_InvalidParameter = -6,
    HCStatus_NullPointer = -7,
    HCStatus_TooLarge = -9, /* more than the capacity, even when the buffer waits */
    HCStatus_LockBusy = -10,
    HCStatus_CalledFromCallback = -12
};

/* What a buffer waits for, instead of failing. */
enum { CircBuffer_WaitForSpace = 0x10000, CircBuffer_WaitForData = 0x20000, CircBuffer_WaitForLock = 0x40000 };

typedef enum CircBufferEvent {
    CircEvent_BeforeSpaceWait = 1,
    CircEvent_AfterSpaceWait,
    CircEvent_BeforeDataWait,
    CircEvent_AfterDataWait,
    CircEvent_BeforeLockWait,
    CircEvent_AfterLockWait,
    CircEvent_BeforeAddRef,
    CircEvent_AfterAddRef,
    CircEvent_BeforeRelease, /* of a reference that is not the last */
    CircEvent_AfterRelease,
    CircEvent_BeforeFree,
    CircEvent_AfterFree /* with a NULL handle */
} CircBufferEvent;

/* Runs on the thread that caused the event, holding the buffer's critical section (except after the buffer is freed).
 * It may not append, read, lock or copy, nor destroy a reference that is not the last. It may destroy the last one,
 * like any thread: see CircBuffer_Destroy. */
typedef void(WINAPI* CircBufferCallback)(HCIRCBUFFER buffer, CircBufferEvent event, DWORD reserved);

typedef struct CircBufferInfo {
    UINT size; /* of this record; the caller sets it */
    UINT siMin;
    UINT siMax;
    UINT siCurrent;
    UINT siUsed;
    UINT reserved;
    UINT waiters;
    UINT lastAppend;
} CircBufferInfo;
ZO_PIN_LAYOUT(sizeof(CircBufferInfo) == 32);

/* The maximum must equal the capacity. HCStatus_NoSpace when memory or an event cannot be had. */
int WINAPI CircBuffer_Create(UINT capacity, UINT maximum, DWORD flags, HCIRCBUFFER* buffer,
                             CircBufferCallback callback);
/* HCStatus_InvalidHandle, and no handle, once the last reference has gone; HCStatus_TooLarge beyond 65535
 * references. */
int WINAPI CircBuffer_AddRef(HCIRCBUFFER buffer, HCIRCBUFFER* reference);

/* Releases a reference, and the lock if the calling thread holds it. A reference that is not the last, destroyed from
 * inside the callback, is refused with HCStatus_CalledFromCallback and goes all the same.
 * The last reference may go while other calls are inside the buffer. Those that wait, or would, give up with
 * HCStatus_InvalidHandle; the others finish. The last call to leave, which may be this destroy, frees the buffer and
 * alone tells CircEvent_BeforeFree and CircEvent_AfterFree. A call that comes after the last reference has gone,
 * even from the callback, gets HCStatus_InvalidHandle and changes nothing. */
int WINAPI CircBuffer_Destroy(HCIRCBUFFER buffer);

int WINAPI CircBuffer_GetInfo(HCIRCBUFFER buffer, CircBufferInfo* info);

/* 0 for any buffer. */
int WINAPI CircBuffer_GetReservedCount(HCIRCBUFFER buffer);

/* A buffer that waits for space takes the data piece by piece; any other takes all of it or none. */
int WINAPI CircBuffer_Append(HCIRCBUFFER buffer, UINT count, const void* data);

/* Consumes `count` bytes. With `countRead` it never waits, and takes what there is. */
int WINAPI CircBuffer_Read(HCIRCBUFFER buffer, UINT count, void* destination, UINT* countRead);

/* 1 when the calling thread holds the lock and 0 when not; `locked` tells whether anyone does. */
int WINAPI CircBuffer_IsLockedByCaller(HCIRCBUFFER buffer, BOOL* locked);

/* Takes the lock and copies the oldest bytes without consuming them. */
int WINAPI CircBuffer_LockAndCopy(HCIRCBUFFER buffer, UINT count, void* destination, HCIRCLOCK* lock);

/* Both copy `count` bytes from `offset` on. The second then consumes all up to their end and gives the lock up, on
 * whichever thread presents it. A failure keeps the lock. */
int WINAPI CircBuffer_Copy(HCIRCBUFFER buffer, HCIRCLOCK lock, UINT offset, UINT count, void* destination);
int WINAPI CircBuffer_ReadAndUnlock(HCIRCBUFFER buffer, HCIRCLOCK lock, UINT offset, UINT count, void* destination);

ZO_END_DECLS
