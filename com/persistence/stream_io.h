// Reads and writes that are whole or fail, and the guard that winds a stream back after a failure.
#pragma once

#include <incpriv/com_ptr.h>

// Seeks back to where the stream stood, unless the operation is kept. A stream that cannot seek stays where it is.
class [[nodiscard]] StreamPositionGuard {
public:
    explicit StreamPositionGuard(IStream* stream);
    ~StreamPositionGuard();

    void Keep() { seekResult = E_ABORT; }

    // Keeps the position after a success, and passes the result on.
    HRESULT Conclude(HRESULT result)
    {
        if (SUCCEEDED(result))
            Keep();
        return result;
    }

private:
    ComPtr<IStream> stream;
    HRESULT seekResult;
    ULARGE_INTEGER position{};
};

// S_OK, the stream's failure, or for too few bytes STG_E_READFAULT and STG_E_MEDIUMFULL.
HRESULT ReadBytes(IStream* stream, void* bytes, ULONG size);
HRESULT WriteBytes(IStream* stream, const void* bytes, ULONG size);

template <class T>
HRESULT ReadValue(IStream* stream, T& value)
{
    return ReadBytes(stream, &value, sizeof(value));
}

template <class T>
HRESULT WriteValue(IStream* stream, const T& value)
{
    return WriteBytes(stream, &value, sizeof(value));
}

// Reads `size` bytes as a string that is terminated whatever they end with. Above 0x7FFFFFFF it is E_OUTOFMEMORY.
HRESULT ReadText(IStream* stream, ULONG size, TaskBlock<OLECHAR>& text);
