/*
 * Passes bytes between threads through a ring of fixed capacity, under one critical section for
 * each buffer. Append writes as room appears and signals data; Read and ReadAndUnlock consume
 * bytes and signal space. LockAndCopy hands out a token with which bytes can be copied and left in
 * the ring until ReadAndUnlock takes them. A call that cannot go on uses Wait, which lets the
 * section go meanwhile, so its caller tests the condition again in a loop. References and running
 * calls share one counter, and the call that brings it to zero frees the block.
 */
#include "circular_buffer.h"
#include "waiters.h"

#include <incpriv/allocation.h>
#include <incpriv/cast.h>
#include <incpriv/trace.h>

#include <algorithm>
#include <climits>
#include <cstddef>
#include <new>

namespace {

constexpr UINT kGranularity = 64;

// The buffer's life: its references in the low half, the calls inside it in the high half.
constexpr LONG kReferenceMask = 0xFFFF;
// A life of 0x00020001 is one reference and two calls; adding or taking kCall leaves the low half
// alone.
constexpr LONG kCall = 0x10000;
constexpr LONG kMostCalls = 0x7FFF;

LONG ReferencesIn(LONG life) { return life & kReferenceMask; }
LONG CallsIn(LONG life) { return life / kCall; }

// After this long a waiting thread looks at its condition again, signalled or not. Every change wakes the threads that
// wait for it, so this is only a bound.
constexpr DWORD kWaitMilliseconds = 10'000;

// The counter goes up by 2 and the low bit is set, which gives 1, 3, 5 and so on. A token is thus
// never null, even after the counter wraps, and a null hlock can mean unlocked.
HCIRCLOCK NewToken()
{
    static LONG volatile counter;
    return As<HCIRCLOCK>(InterlockedExchangeAdd(&counter, 2) | 1);
}

} // namespace

CircularBuffer* CircularBuffer::Create(UINT capacity, DWORD flags, CircBufferCallback callback)
{
    constexpr UINT kOverhead = sizeof(CircularBuffer) + Ring::kGuardSize;
    // Leaves room for the overhead and for rounding up, which adds at most 63 bytes, so that the
    // size below cannot overflow.
    if (capacity > INT_MAX - kOverhead - kGranularity)
        return nullptr;
    const UINT size = RoundUp(kOverhead + capacity, kGranularity);
    void* block = GlobalAlloc(GMEM_FIXED, size);
    if (!block)
        return nullptr;

    auto* buffer = new (block) CircularBuffer{capacity, size - kOverhead, flags, callback};
    if (buffer->CreateEvents())
        return buffer;
    buffer->Free();
    return nullptr;
}

CircularBuffer::CircularBuffer(UINT capacity, UINT allocated, DWORD flags, CircBufferCallback callback)
    : self{As<HCIRCBUFFER>(this)}, ring{As<BYTE*>(this + 1), capacity, allocated, flags}, callback{callback}
{
    // Callers may read the header through the handle.
    ZO_PIN_LAYOUT(offsetof(CircularBuffer, ring) == 4 && sizeof(Ring) == 44);
    ZO_PIN_LAYOUT(offsetof(Ring, siUsed) == 12 && offsetof(Ring, reservedCount) == 16 &&
                  offsetof(Ring, siAlloc) == 20 && offsetof(Ring, flags) == 24 && offsetof(Ring, pyBegin) == 28 &&
                  offsetof(Ring, pyFree) == 40);
    ZO_PIN_LAYOUT(offsetof(CircularBuffer, life) == 48 && offsetof(CircularBuffer, lastAppend) == 52 &&
                  offsetof(CircularBuffer, section) == 56 && offsetof(CircularBuffer, data) == 80 &&
                  offsetof(CircularBuffer, space) == 84 && offsetof(CircularBuffer, unlocked) == 88);
    ZO_PIN_LAYOUT(offsetof(CircularBuffer, lockOwner) == 92 && offsetof(CircularBuffer, callback) == 96 &&
                  offsetof(CircularBuffer, inCallback) == 100 && offsetof(CircularBuffer, waiters) == 104 &&
                  offsetof(CircularBuffer, reserved) == 108 && offsetof(CircularBuffer, hlock) == 112);
    ZO_PIN_LAYOUT(sizeof(CircularBuffer) == 116);
    InitializeCriticalSection(&section);
}

CircularBuffer::~CircularBuffer()
{
    DeleteCriticalSection(&section);
    if (!ring.IsGuardIntact()) {
        Trace_PrintfA("Circular buffer (0x%08x) memory buffer overrun!\n", self);
        ZO_FAIL("_CircBuffer_memory_buffer_overrun");
    }
    SecureZeroMemory(&self, sizeof(self)); // a plain store to a dying object would be left out
}

// The events reset themselves once a wait has used the signal. The one for the lock starts
// signalled, as a new buffer is not locked. A condition without its flag gets no event, which
// turns a wait for it into a refusal.
bool CircularBuffer::CreateEvents()
{
    const auto create = [this](DWORD flag, Condition& condition, BOOL signalled) {
        if (!(ring.flags & flag))
            return true;
        condition.event.Reset(CreateEventA(nullptr, FALSE, signalled, nullptr));
        return static_cast<bool>(condition.event);
    };
    return create(CircBuffer_WaitForData, data, FALSE) && create(CircBuffer_WaitForSpace, space, FALSE) &&
           create(CircBuffer_WaitForLock, unlocked, TRUE);
}

void CircularBuffer::Free()
{
    this->~CircularBuffer();
    GlobalFree(this);
}

CircularBuffer* CircularBuffer::From(HCIRCBUFFER handle)
{
    auto* buffer = As<CircularBuffer*>(handle);
    return buffer && !IsBadReadPtr(buffer, sizeof(*buffer)) && buffer->self == handle ? buffer : nullptr;
}

void CircularBuffer::Notify(CircBufferEvent event)
{
    if (!callback)
        return;
    // The flag is only ever the section holder's, so that another thread's call waits for the callback instead of
    // being refused.
    const LockScope scope{&section};
    // The section can be entered again by its holder, so a callback that calls CircBuffer_AddRef
    // gets here a second time. Putting the old value back keeps the outer callback marked as still
    // running.
    const BOOL nested = std::exchange(inCallback, TRUE);
    callback(self, event, 0);
    inCallback = nested;
}

void CircularBuffer::Signal(const Condition& condition) const
{
    if (!condition.event)
        return;
    // With nobody waiting, the event stays signalled for the next wait.
    if (waiters == 0)
        SetEvent(condition.event);
    else
        Waiter::Signal(condition.event);
}

// Lets the section go while it waits, so anything read before the call may have changed after it.
// HCStatus_NoError does not say that the condition holds, and callers test it in a loop.
int CircularBuffer::Wait(const Condition& condition, CircBufferEvent before, int otherwise)
{
    if (!condition.event)
        return otherwise;
    if (IsReleased())
        return HCStatus_InvalidHandle;
    Notify(before);
    // The callback may have given up the last reference, and then nothing wakes the wait.
    if (!IsReleased()) {
        ++waiters;
        {
            // It is among the waiters from before it lets the section go until it holds it again, so that it is told
            // of every signal in between.
            const Waiter waiter{condition.event};
            // The section is held just once here, because calls that wait are refused inside a
            // callback. A second hold would shut out the threads that could end the wait.
            const UnlockScope outside{&section};
            WaitForSingleObject(condition.event, kWaitMilliseconds);
        }
        --waiters;
    }
    // Relies on each After event being the Before event's value plus 1.
    Notify(static_cast<CircBufferEvent>(before + 1));
    return HCStatus_NoError;
}

void CircularBuffer::WakeWaiters() const
{
    if (waiters == 0)
        return;
    for (const Condition* condition : {&data, &space, &unlocked}) {
        if (condition->event)
            Waiter::Signal(condition->event);
    }
}

// Callers hold the section, so a set flag means a callback on this very thread.
bool CircularBuffer::IsCalledFromCallback(LPCSTR function) const
{
    if (!inCallback)
        return false;
    Trace_PrintfA("%s() illegally called from within event callback!\n", function);
    char expression[128];
    wsprintfA(expression, "_%s_illegally_called_from_within_event_callback", function);
    ZO_FAIL(expression);
    return true;
}

bool CircularBuffer::IsTooLargeToRead(UINT offset, UINT count) const
{
    // Compared by subtraction because the sum can wrap: offset 8 and count 0xFFFFFFFC add up to 4.
    // Refusing here also keeps a caller from waiting for more than the ring can hold.
    if (offset <= ring.siCurrent && count <= ring.siCurrent - offset)
        return false;
    Trace_PrintfA("Cannot read %d bytes from circular buffer whose capacity is %d bytes!\n", offset + count,
                  ring.siCurrent);
    return true;
}

int CircularBuffer::Enter()
{
    for (LONG seen = life;;) {
        if (ReferencesIn(seen) == 0)
            return HCStatus_InvalidHandle;
        if (CallsIn(seen) == kMostCalls)
            return HCStatus_TooLarge;
        const LONG found = InterlockedCompareExchange(&life, seen + kCall, seen);
        if (found == seen)
            return HCStatus_NoError;
        seen = found;
    }
}

// The exchange returns the old value: kCall alone means one call, this one, and no references.
void CircularBuffer::Leave()
{
    // Once the references have gone none comes back and no call comes in, so only one thread sees the life end.
    if (InterlockedExchangeAdd(&life, -kCall) == kCall)
        Finish();
}

int CircularBuffer::ChangeReferences(LONG change, LONG& left)
{
    for (LONG seen = life;;) {
        const LONG references = ReferencesIn(seen);
        if (references == 0)
            return HCStatus_InvalidHandle;
        // A count of 0xFFFF plus 1 would carry into the calls. Taking one away cannot borrow from
        // them, as 0 was refused above: 0x00010001 becomes 0x00010000, no reference and one call.
        if (references + change > kReferenceMask)
            return HCStatus_TooLarge;
        const LONG found = InterlockedCompareExchange(&life, seen + change, seen);
        if (found == seen) {
            left = references + change;
            return HCStatus_NoError;
        }
        seen = found;
    }
}

int CircularBuffer::AddRef(HCIRCBUFFER* reference)
{
    // Once the last reference has gone the buffer is as good as freed, also for the callback that hears of it.
    LONG left;
    if (const int status = ChangeReferences(+1, left); status != HCStatus_NoError)
        return status;
    Notify(CircEvent_BeforeAddRef);
    *reference = self;
    Notify(CircEvent_AfterAddRef);
    return HCStatus_NoError;
}

// Runs as a call counted by Enter, so even when the last reference goes here the buffer lasts
// until Leave, after the section has been let go.
int CircularBuffer::Release()
{
    LONG left;
    if (const int status = ChangeReferences(-1, left); status != HCStatus_NoError)
        return status;
    const LockScope scope{&section};
    if (left != 0)
        return LeaveShared();
    // The calls inside still hold the buffer, and the last of them to leave frees it.
    WakeWaiters();
    return HCStatus_NoError;
}

int CircularBuffer::LeaveShared()
{
    if (IsCalledFromCallback("CircBuffer_Destroy"))
        return HCStatus_CalledFromCallback; // the reference has gone all the same
    Notify(CircEvent_BeforeRelease);
    // A thread that gives back a reference also gives up the lock it holds.
    if (lockOwner == Thread_GetCurrentId())
        Unlock();
    Notify(CircEvent_AfterRelease);
    return HCStatus_NoError;
}

bool CircularBuffer::IsReleased() const { return ReferencesIn(life) == 0; }

void CircularBuffer::Finish()
{
    Notify(CircEvent_BeforeFree);
    if (ring.siUsed != 0)
        Trace_ThreadPrintfA("Circular buffer (0x%08x) destroyed %d bytes in use!\n", self, ring.siUsed);
    if (hlock)
        Trace_ThreadPrintfA("Circular buffer (0x%08x) destroyed whilst locked (lock: 0x%08x)!\n", self, hlock);

    // Free ends the object, so the callback is copied first; CircEvent_AfterFree gets NULL for a
    // handle.
    const CircBufferCallback lastCallback = callback;
    Free();
    if (lastCallback)
        lastCallback(nullptr, CircEvent_AfterFree, 0);
}

int CircularBuffer::GetInfo(CircBufferInfo& info)
{
    if (info.size != sizeof(info))
        return HCStatus_InvalidParameter;
    const LockScope scope{&section};
    info = {sizeof(info), ring.siMin, ring.siMax, ring.siCurrent, ring.siUsed, ring.reservedCount, waiters, lastAppend};
    return HCStatus_NoError;
}

// Tells two things: locked says whether the lock is taken at all, and the result whether this
// thread has it.
int CircularBuffer::IsLockedByCaller(BOOL& locked)
{
    const LockScope scope{&section};
    locked = hlock != nullptr;
    return lockOwner == Thread_GetCurrentId();
}

int CircularBuffer::Append(UINT count, const BYTE* bytes)
{
    const LockScope scope{&section};
    if (IsCalledFromCallback("CircBuffer_Append"))
        return HCStatus_CalledFromCallback;
    if (count == 0)
        return HCStatus_NoError;
    if (count > ring.siMax) {
        Trace_PrintfA("Cannot write %d bytes to circular buffer whose maximum capacity is %d bytes!\n", count,
                      ring.siMax);
        return HCStatus_TooLarge;
    }

    lastAppend = 0;
    // Without an event to wait for, an append goes in whole or not at all.
    if (count > ring.Free() && !space.event)
        return HCStatus_NoSpace;
    // Each piece is signalled at once, so a reader can make room for the next. With 24 bytes free,
    // an append of 50 writes 24, waits, and writes 26 once that much is free; if the wait fails,
    // the 24 bytes stay in.
    for (UINT written = 0; written < count;) {
        while (ring.Free() == 0) {
            if (const int status = Wait(space, CircEvent_BeforeSpaceWait, HCStatus_NoSpace); status != HCStatus_NoError)
                return status;
        }
        const UINT piece = std::min(count - written, ring.Free());
        ring.Write(bytes + written, piece);
        lastAppend = written += piece;
        Signal(data);
    }
    ring.CheckInvariants();
    return HCStatus_NoError;
}

int CircularBuffer::Read(UINT count, void* destination, UINT* countRead)
{
    const LockScope scope{&section};
    if (IsCalledFromCallback("CircBuffer_Read"))
        return HCStatus_CalledFromCallback;
    if (countRead)
        *countRead = 0;
    if (IsTooLargeToRead(0, count))
        return HCStatus_TooLarge;

    // With countRead the call takes what is there and does not wait: asked for 30 with 10 in the
    // ring, it reads 10. Without it the call waits for all 30.
    if (countRead)
        *countRead = count = std::min(count, ring.siUsed);
    while (ring.siUsed < count) {
        if (const int status = Wait(data, CircEvent_BeforeDataWait, HCStatus_NoData); status != HCStatus_NoError)
            return status;
    }
    ring.Peek(0, count, destination);
    ring.Consume(count);
    Signal(space);
    // What is left may be enough for another reader.
    if (ring.siUsed != 0)
        Signal(data);
    ring.CheckInvariants();
    return HCStatus_NoError;
}

int CircularBuffer::LockAndCopy(UINT count, void* destination, HCIRCLOCK& token)
{
    const LockScope scope{&section};
    if (IsCalledFromCallback("CircBuffer_LockAndCopy"))
        return HCStatus_CalledFromCallback;
    if (IsTooLargeToRead(0, count))
        return HCStatus_TooLarge;
    while (hlock) {
        if (lockOwner == Thread_GetCurrentId())
            return HCStatus_LockBusy;
        if (const int status = Wait(unlocked, CircEvent_BeforeLockWait, HCStatus_LockBusy); status != HCStatus_NoError)
            return status;
    }

    // Other lockers are kept out while this one waits for its data.
    hlock = NewToken();
    while (ring.siUsed < count) {
        if (const int status = Wait(data, CircEvent_BeforeDataWait, HCStatus_NoData); status != HCStatus_NoError) {
            // Lets the next locker in, as no token was handed out to give this lock back with.
            Unlock();
            return status;
        }
    }
    ring.Peek(0, count, destination);
    token = hlock;
    lockOwner = Thread_GetCurrentId();
    return HCStatus_NoError;
}

int CircularBuffer::CopyLocked(HCIRCLOCK token, UINT offset, UINT count, void* destination)
{
    // A null token would equal the hlock of an unlocked buffer.
    if (!token)
        return HCStatus_InvalidParameter;
    if (IsTooLargeToRead(offset, count))
        return HCStatus_TooLarge;

    // Another thread may give the lock up during a wait.
    while (token == hlock && ring.siUsed < offset + count) {
        if (const int status = Wait(data, CircEvent_BeforeDataWait, HCStatus_NoData); status != HCStatus_NoError)
            return status;
    }
    if (token != hlock)
        return HCStatus_InvalidParameter;
    ring.Peek(offset, count, destination);
    return HCStatus_NoError;
}

int CircularBuffer::Copy(HCIRCLOCK token, UINT offset, UINT count, void* destination)
{
    const LockScope scope{&section};
    if (IsCalledFromCallback("CircBuffer_Copy"))
        return HCStatus_CalledFromCallback;
    return CopyLocked(token, offset, count, destination);
}

int CircularBuffer::ReadAndUnlock(HCIRCLOCK token, UINT offset, UINT count, void* destination)
{
    const LockScope scope{&section};
    if (IsCalledFromCallback("CircBuffer_ReadAndUnlock"))
        return HCStatus_CalledFromCallback;
    // A failed copy consumes nothing and leaves the lock as it is.
    if (const int status = CopyLocked(token, offset, count, destination); status != HCStatus_NoError)
        return status;

    // The bytes skipped by the offset go as well: offset 4 and count 10 take 14 from the ring.
    ring.Consume(offset + count);
    if (offset + count != 0)
        Signal(space);
    Unlock();
    ring.CheckInvariants();
    return HCStatus_NoError;
}

void CircularBuffer::Unlock()
{
    hlock = nullptr;
    lockOwner = 0;
    Signal(unlocked);
    // A copy under the lock waits for data, and gives up once another thread has given the lock up.
    if (waiters != 0)
        Signal(data);
}
