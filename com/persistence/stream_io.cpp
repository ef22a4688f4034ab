/*
 * Turns the short reads and writes that a stream may report as success into failures, and puts a
 * stream back where it stood when an operation is not kept.
 */
#include "stream_io.h"

#include <com/core/blocks.h>
#include <com/strings/wide_text.h>

#include <algorithm>

StreamPositionGuard::StreamPositionGuard(IStream* stream) : stream{ComPtr<IStream>::Share(stream)}
{
    // Moving by zero only reports the position. If that fails, the destructor sees the failure
    // here and does not seek; Keep uses the same field.
    seekResult = stream->Seek({}, STREAM_SEEK_CUR, &position);
}

StreamPositionGuard::~StreamPositionGuard()
{
    if (SUCCEEDED(seekResult))
        stream->Seek({.QuadPart = static_cast<LONGLONG>(position.QuadPart)}, STREAM_SEEK_SET, nullptr);
}

HRESULT ReadBytes(IStream* stream, void* bytes, ULONG size)
{
    ULONG read = 0;
    if (const HRESULT result = size ? stream->Read(bytes, size, &read) : S_OK; FAILED(result))
        return result;
    return read == size ? S_OK : STG_E_READFAULT;
}

HRESULT WriteBytes(IStream* stream, const void* bytes, ULONG size)
{
    ULONG written = 0;
    if (const HRESULT result = size ? stream->Write(bytes, size, &written) : S_OK; FAILED(result))
        return result;
    return written == size ? S_OK : STG_E_MEDIUMFULL;
}

// The block grows as the bytes arrive, so that a false size costs no more memory than the stream really holds.
HRESULT ReadText(IStream* stream, ULONG size, TaskBlock<OLECHAR>& text)
{
    constexpr ULONG kFirstPiece = 0x10000;
    constexpr ULONG kTerminatorRoom = 1 + sizeof(OLECHAR); // an odd size leaves half a character to complete

    if (size > kMaxStringBytes)
        return E_OUTOFMEMORY;
    TaskBlock<BYTE> block;
    ULONG filled = 0;
    do {
        // A size of 0x28000 is read up to 0x10000, then 0x20000, then 0x28000. The doubling cannot
        // overflow, as `filled` is below kMaxStringBytes here.
        const ULONG end = std::min(size, std::max(kFirstPiece, 2 * filled));
        if (!Reallocate(block, end + kTerminatorRoom))
            return E_OUTOFMEMORY;
        if (const HRESULT result = ReadBytes(stream, block.Get() + filled, end - filled); FAILED(result))
            return result;
        filled = end;
    } while (filled < size);

    // After 5 bytes, the first zero completes the third character and the other two are the
    // terminator.
    Rt_memset(block.Get() + size, 0, kTerminatorRoom);
    text.Reset(reinterpret_cast<LPOLESTR>(block.Release()));
    return S_OK;
}
