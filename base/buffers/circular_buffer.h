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

    // The reference count rises outside the critical section, and falls inside it. Each call but AddRef holds the
    // section, except while it waits, and returns a status. Neither takes a reference once the last one has gone.
    int AddRef(HCIRCBUFFER* reference);
    // Afterwards the buffer may be gone.
    int Release();
    // Frees the buffer when a callback has given up its last reference and no callback runs any longer. Every call but
    // Release ends with it.
    void FinishIfReleased();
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

    // False, with the count left at 0, once the last reference has gone.
    bool ChangeReferences(LONG change);
    // What a destroy that leaves references does under the section.
    int LeaveShared();
    bool IsReleased() const;

    void Notify(CircBufferEvent event);
    // Wakes every thread that waits for the condition.
    void Signal(const Condition& condition) const;
    // `before` is told before the wait, and the event after it once it is over.
    bool Wait(const Condition& condition, CircBufferEvent before);
    bool IsCalledFromCallback(LPCSTR function) const;
    bool IsTooLargeToRead(UINT offset, UINT count) const;

    int CopyLocked(HCIRCLOCK token, UINT offset, UINT count, void* destination);
    void Unlock();

    HCIRCBUFFER self;
    Ring ring;
    LONG volatile references = 1;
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
