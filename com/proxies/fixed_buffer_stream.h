// A stream over a fixed range of memory, such as part of a message, that lives on its user's stack.
#pragma once

#include <ole2.h>

class FixedBufferStream final : public IStream {
public:
    // What a write that does not fit gets: cut short with S_OK, as for any stream, or refused with STG_E_MEDIUMFULL.
    enum class Overflow { Cut, Refused };

    FixedBufferStream(void* begin, ULONG size, Overflow overflow = Overflow::Cut);
    FixedBufferStream(const FixedBufferStream&) = delete;
    FixedBufferStream& operator=(const FixedBufferStream&) = delete;
    ~FixedBufferStream();

    HRESULT WINAPI QueryInterface(REFIID iid, void** result) override;
    ULONG WINAPI AddRef() override { return ++references; }
    ULONG WINAPI Release() override { return --references; }

    HRESULT WINAPI Read(void* buffer, ULONG count, ULONG* read) override;
    HRESULT WINAPI Write(const void* buffer, ULONG count, ULONG* written) override;
    HRESULT WINAPI Seek(LARGE_INTEGER move, DWORD origin, ULARGE_INTEGER* newPosition) override;
    HRESULT WINAPI SetSize(ULARGE_INTEGER) override { return E_NOTIMPL; }
    HRESULT WINAPI CopyTo(IStream*, ULARGE_INTEGER, ULARGE_INTEGER*, ULARGE_INTEGER*) override { return E_NOTIMPL; }
    HRESULT WINAPI Commit(DWORD) override { return E_NOTIMPL; }
    HRESULT WINAPI Revert() override { return E_NOTIMPL; }
    HRESULT WINAPI LockRegion(ULARGE_INTEGER, ULARGE_INTEGER, DWORD) override { return STG_E_INVALIDFUNCTION; }
    HRESULT WINAPI UnlockRegion(ULARGE_INTEGER, ULARGE_INTEGER, DWORD) override { return STG_E_INVALIDFUNCTION; }
    HRESULT WINAPI Stat(STATSTG* status, DWORD flags) override;
    HRESULT WINAPI Clone(IStream**) override { return E_NOTIMPL; }

private:
    ULONG Left() const { return end - position; }

    BYTE* begin;
    BYTE* end;
    BYTE* position;
    LONG references = 1;
    Overflow overflow;
};
