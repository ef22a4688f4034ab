// A circular buffer is one block of global memory: this object, the ring's bytes and their guard. The handle is the
// object's address, and callers may read the object as the buffer's header, so its fields keep their places.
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

    // Every call is counted in the buffer's life beside the references, and the buffer is freed once both are gone.
    // Enter refuses a call once the last reference has gone, and writes nothing then; the thread whose Leave brings the
    // count to nothing frees the buffer.
    int Enter();
    void Leave();

    // The reference count changes outside the critical section, and the other calls hold it, except while they wait.
    // Neither takes a reference once the last one has gone.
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
        KernelHandle event;
    };

    CircularBuffer(UINT capacity, UINT allocated, DWORD flags, CircBufferCallback callback);
    ~CircularBuffer();
    bool CreateEvents();
    void Free();
    void Finish();

    // HCStatus_InvalidHandle once the last reference has gone, and HCStatus_TooLarge when there is no room for another.
    int ChangeReferences(LONG change, LONG& left);
    // What a destroy that leaves references does under the section.
    int LeaveShared();
    bool IsReleased() const;
    // Each thread that waits gives up, once the last reference has gone.
    void WakeWaiters() const;

    void Notify(CircBufferEvent event);
    // Wakes every thread that waits for the condition.
    void Signal(const Condition& condition) const;
    // `before` is told before the wait, and the event after it once it is over. HCStatus_NoError when it waited,
    // `otherwise` when the buffer does not wait for the condition, and HCStatus_InvalidHandle when the last reference
    // has gone: the caller then looks at its condition once more, and gives up rather than wait again.
    int Wait(const Condition& condition, CircBufferEvent before, int otherwise);
    bool IsCalledFromCallback(LPCSTR function) const;
    bool IsTooLargeToRead(UINT offset, UINT count) const;

    int CopyLocked(HCIRCLOCK token, UINT offset, UINT count, void* destination);
    void Unlock();

    HCIRCBUFFER self;
    Ring ring;
    // The references in the low half, where callers who read the header find the count, and the calls inside above.
    LONG volatile life = 1;
    UINT lastAppend = 0;
    CRITICAL_SECTION section;
    Condition data;
    Condition space;
    Condition unlocked;
    DWORD lockOwner = 0;
    const CircBufferCallback callback;
    BOOL inCallback = FALSE;
    UINT waiters = 0;
    const DWORD reserved = 0;
    HCIRCLOCK hlock = nullptr;
};
