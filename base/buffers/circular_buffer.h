// A circular buffer is one block of global memory: this object, the ring's bytes and their guard.
#pragma once

#include "ring.h"

#include <brenvik/circular_buffer.h>
#include <incpriv/locks.h>
#include <incpriv/owner.h>

class CircularBuffer {
public:
    // NULL when memory or an event cannot be had.
    static CircularBuffer* Create(UINT capacity, DWORD flags, CircBufferCallback callback);

    // NULL for anything but a buffer.
    static CircularBuffer* From(HCIRCBUFFER handle);
    HCIRCBUFFER Handle() const { return self; }

    // Each holds the critical section, except while it waits, and returns a status.
    int AddRef(HCIRCBUFFER* reference);
    int Release();
    int GetInfo(CircBufferInfo& info);
    int IsLockedByCaller(BOOL& locked);
    int Append(UINT count, const BYTE* data);
    int Read(UINT count, void* destination, UINT* countRead);
    int LockAndCopy(UINT count, void* destination, HCIRCLOCK& token);
    int Copy(HCIRCLOCK token, UINT offset, UINT count, void* destination);
    int ReadAndUnlock(HCIRCLOCK token, UINT offset, UINT count, void* destination);

private:
    // Something to wait for. The event exists only when the buffer waits for it.
    struct Condition {
        void Signal() const;

        CircBufferEvent before;
        CircBufferEvent after;
        KernelHandle event;
    };

    CircularBuffer(UINT capacity, UINT allocated, CircBufferCallback callback);
    ~CircularBuffer();
    bool CreateEvents(DWORD flags);
    void Free();
    void Finish();

    void Notify(CircBufferEvent event);
    bool Wait(const Condition& condition);
    bool IsCalledFromCallback(LPCSTR function) const;
    bool IsTooLargeToRead(UINT offset, UINT count) const;

    int CopyLocked(HCIRCLOCK token, UINT offset, UINT count, void* destination);
    void Unlock();

    HCIRCBUFFER self;
    Ring ring;
    LONG references = 1;
    UINT lastAppend = 0;
    CRITICAL_SECTION section;
    Condition data{CircEvent_BeforeDataWait, CircEvent_AfterDataWait};
    Condition space{CircEvent_BeforeSpaceWait, CircEvent_AfterSpaceWait};
    Condition unlocked{CircEvent_BeforeLockWait, CircEvent_AfterLockWait};
    DWORD lockOwner = 0;
    const CircBufferCallback callback;
    bool inCallback = false;
    UINT waiters = 0;
    HCIRCLOCK hlock = nullptr;
};
