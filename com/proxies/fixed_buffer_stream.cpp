// Lets code that expects an IStream read and write a fixed piece of memory. Reads, writes and
// seeks share one position, which stays between the two ends, and nothing here grows or frees the
// memory.
#define ZO_UNIT "QOStmFix"
#include "fixed_buffer_stream.h"

#include <brenvik/runtime.h>
#include <incpriv/assertion.h>

#include <algorithm>

FixedBufferStream::FixedBufferStream(void* begin, ULONG size, Overflow overflow)
    : begin{static_cast<BYTE*>(begin)}, end{this->begin + size}, position{this->begin}, overflow{overflow}
{}

// The count starts at 1 for the user who owns the stream, and Release does not delete. Any other
// count here means that a reference was left over or released too often.
FixedBufferStream::~FixedBufferStream() { ZO_ASSERT(references == 1, "m_refs == 1"); }

HRESULT WINAPI FixedBufferStream::QueryInterface(REFIID iid, void** result)
{
    if (!result)
        return E_POINTER;
    const bool known = iid == IID_IUnknown || iid == IID_ISequentialStream || iid == IID_IStream;
    *result = known ? this : nullptr;
    if (!known)
        return E_NOINTERFACE;
    AddRef();
    return S_OK;
}

HRESULT WINAPI FixedBufferStream::Read(void* buffer, ULONG count, ULONG* read)
{
    if (read)
        *read = 0;
    if (!buffer)
        return E_POINTER;
    // At the end even a read of zero bytes fails. Before it, a read that asks for too much gets
    // what is left, with S_OK.
    if (position == end)
        return STG_E_MEDIUMFULL;
    const ULONG taken = std::min(count, Left());
    Rt_memcpy(buffer, position, taken);
    position += taken;
    if (read)
        *read = taken;
    return S_OK;
}

HRESULT WINAPI FixedBufferStream::Write(const void* buffer, ULONG count, ULONG* written)
{
    if (written)
        *written = 0;
    if (!buffer)
        return E_POINTER;
    // With 4 bytes left, a write of 6 puts 4 under Cut and none under Refused.
    if (position == end || (overflow == Overflow::Refused && count > Left()))
        return STG_E_MEDIUMFULL;
    const ULONG put = std::min(count, Left());
    Rt_memcpy(position, buffer, put);
    position += put;
    if (written)
        *written = put;
    return S_OK;
}

HRESULT WINAPI FixedBufferStream::Seek(LARGE_INTEGER move, DWORD origin, ULARGE_INTEGER* newPosition)
{
    if (newPosition)
        newPosition->QuadPart = 0;
    const ULONGLONG size = end - begin;
    ULONGLONG base;
    switch (origin) {
    case STREAM_SEEK_SET: base = 0; break;
    case STREAM_SEEK_CUR: base = position - begin; break;
    case STREAM_SEEK_END: base = size; break;
    default: return STG_E_INVALIDFUNCTION;
    }
    // Unsigned wrapping handles negative moves: from 10, a move of -4 gives 6, while -12 gives a
    // huge number that the one comparison below refuses. An offset equal to the size is allowed.
    const ULONGLONG offset = base + static_cast<ULONGLONG>(move.QuadPart);
    if (offset > size)
        return STG_E_MEDIUMFULL;
    position = begin + offset;
    if (newPosition)
        newPosition->QuadPart = offset;
    return S_OK;
}

HRESULT WINAPI FixedBufferStream::Stat(STATSTG* status, DWORD flags)
{
    if (!status)
        return E_POINTER;
    LPOLESTR name = nullptr;
    if (flags == STATFLAG_DEFAULT) {
        // The name is empty but still allocated, as the caller of Stat frees it with
        // CoTaskMemFree.
        name = static_cast<LPOLESTR>(CoTaskMemAlloc(sizeof(OLECHAR)));
        if (!name)
            return E_OUTOFMEMORY;
        *name = 0;
    } else if (flags != STATFLAG_NONAME) {
        return E_INVALIDARG;
    }
    *status = {.pwcsName = name, .type = STGTY_STREAM, .cbSize = {.QuadPart = static_cast<ULONGLONG>(end - begin)}};
    return S_OK;
}
