// The circular buffer's exports, which check the pointers first and then the handle.
#include "circular_buffer.h"

namespace {

// Enter comes before the operation and Leave after it, so the buffer outlasts the operation even
// if another thread destroys it meanwhile. Leave may free the buffer, so the status is kept by
// value and the buffer is not touched afterwards.
template <class Operation>
int Call(HCIRCBUFFER handle, bool pointersGiven, Operation operation)
{
    if (!pointersGiven)
        return HCStatus_NullPointer;
    CircularBuffer* buffer = CircularBuffer::From(handle);
    if (!buffer)
        return HCStatus_InvalidHandle;
    if (const int entered = buffer->Enter(); entered != HCStatus_NoError)
        return entered;
    const int status = operation(*buffer);
    buffer->Leave();
    return status;
}

} // namespace

// A maximum other than the capacity is refused, and the handle is then not written. Past that
// check a failure sets it to NULL; too large a capacity and a lack of memory both give
// HCStatus_NoSpace.
int WINAPI CircBuffer_Create(UINT capacity, UINT maximum, DWORD flags, HCIRCBUFFER* handle, CircBufferCallback callback)
{
    if (!handle)
        return HCStatus_NullPointer;
    if (maximum != capacity) {
        Trace_PrintfA("CircBuffer_Create(): resizable buffer not currently supported\n");
        return HCStatus_InvalidParameter;
    }
    const CircularBuffer* buffer = CircularBuffer::Create(capacity, flags, callback);
    *handle = buffer ? buffer->Handle() : nullptr;
    return buffer ? HCStatus_NoError : HCStatus_NoSpace;
}

int WINAPI CircBuffer_AddRef(HCIRCBUFFER handle, HCIRCBUFFER* reference)
{
    return Call(handle, reference, [&](CircularBuffer& buffer) { return buffer.AddRef(reference); });
}

int WINAPI CircBuffer_Destroy(HCIRCBUFFER handle)
{
    return Call(handle, true, [](CircularBuffer& buffer) { return buffer.Release(); });
}

int WINAPI CircBuffer_GetInfo(HCIRCBUFFER handle, CircBufferInfo* info)
{
    return Call(handle, info, [&](CircularBuffer& buffer) { return buffer.GetInfo(*info); });
}

// Goes through Call so that a bad handle still gives its status, in the same result as the count.
int WINAPI CircBuffer_GetReservedCount(HCIRCBUFFER handle)
{
    return Call(handle, true, [](const CircularBuffer&) { return 0; });
}

int WINAPI CircBuffer_Append(HCIRCBUFFER handle, UINT count, const void* data)
{
    return Call(handle, data || !count,
                [&](CircularBuffer& buffer) { return buffer.Append(count, static_cast<const BYTE*>(data)); });
}

// A null countRead is allowed: it selects the read that waits for the full count.
int WINAPI CircBuffer_Read(HCIRCBUFFER handle, UINT count, void* destination, UINT* countRead)
{
    return Call(handle, destination || !count,
                [&](CircularBuffer& buffer) { return buffer.Read(count, destination, countRead); });
}

// The result is 1 or 0 once the buffer is entered, and a status otherwise.
int WINAPI CircBuffer_IsLockedByCaller(HCIRCBUFFER handle, BOOL* locked)
{
    return Call(handle, locked, [&](CircularBuffer& buffer) { return buffer.IsLockedByCaller(*locked); });
}

// The place for the token is needed even with a count of 0, which takes the lock without waiting
// for data.
int WINAPI CircBuffer_LockAndCopy(HCIRCBUFFER handle, UINT count, void* destination, HCIRCLOCK* lock)
{
    return Call(handle, lock && (destination || !count),
                [&](CircularBuffer& buffer) { return buffer.LockAndCopy(count, destination, *lock); });
}

int WINAPI CircBuffer_Copy(HCIRCBUFFER handle, HCIRCLOCK lock, UINT offset, UINT count, void* destination)
{
    return Call(handle, destination || !count,
                [&](CircularBuffer& buffer) { return buffer.Copy(lock, offset, count, destination); });
}

// A count of 0 needs no destination: with an offset it drops that many bytes, and without one it
// only unlocks.
int WINAPI CircBuffer_ReadAndUnlock(HCIRCBUFFER handle, HCIRCLOCK lock, UINT offset, UINT count, void* destination)
{
    return Call(handle, destination || !count,
                [&](CircularBuffer& buffer) { return buffer.ReadAndUnlock(lock, offset, count, destination); });
}
