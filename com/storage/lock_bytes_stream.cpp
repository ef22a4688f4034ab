// A stream over any lock bytes: a position and an end of its own, and every operation a call of the lock bytes there.
#include "threading_model.h"

#include <com/core/object.h>
#include <dostal/lock_bytes.h>

#include <algorithm>

namespace {

constexpr ULONG kCopyOnStack = 512;

template <class Threading>
class LockBytesStream final : public ComObject<Threading, IStream, IThreadingModel, IWriteToFile> {
public:
    LockBytesStream() { CreateFTM(static_cast<IStream*>(this), marshaler.Put()); }

    HRESULT Initialise(ILockBytes* storage, DWORD givenFlags)
    {
        lockBytes = ComPtr<ILockBytes>::Share(storage);
        STATSTG status;
        if (const HRESULT result = lockBytes->Stat(&status, STATFLAG_NONAME); FAILED(result))
            return result;
        end = status.cbSize.QuadPart;
        flags = givenFlags;
        return S_OK;
    }

    HRESULT WINAPI Read(void* buffer, ULONG count, ULONG* read) override
    {
        const auto lock = this->Locked();
        ULONG taken = 0;
        const HRESULT result = lockBytes->ReadAt({.QuadPart = position}, buffer, count, &taken);
        if (FAILED(result))
            taken = 0;
        position += taken;
        if (read)
            *read = taken;
        return result;
    }

    // Another stream over the same lock bytes may have written beyond this one's end, so the lock bytes' own size
    // decides whether they must grow to the position first.
    HRESULT WINAPI Write(const void* buffer, ULONG count, ULONG* written) override
    {
        const auto lock = this->Locked();
        if (written)
            *written = 0;
        if (count && position > end) {
            if (STATSTG status; SUCCEEDED(lockBytes->Stat(&status, STATFLAG_NONAME)))
                end = std::max(end, status.cbSize.QuadPart);
            if (position > end) {
                if (const HRESULT result = SetSize({.QuadPart = position}); FAILED(result))
                    return result;
            }
        }
        ULONG put = 0;
        const HRESULT result = lockBytes->WriteAt({.QuadPart = position}, buffer, count, &put);
        if (FAILED(result))
            return result;
        position += put;
        if (count && position > end)
            end = position;
        if (written)
            *written = put;
        return result;
    }

    // Callers rely on a position below 0 being taken.
    HRESULT WINAPI Seek(LARGE_INTEGER move, DWORD origin, ULARGE_INTEGER* newPosition) override
    {
        if (newPosition)
            newPosition->QuadPart = 0;
        const auto lock = this->Locked();
        ULONGLONG base;
        switch (origin) {
        case STREAM_SEEK_SET: base = 0; break;
        case STREAM_SEEK_CUR: base = position; break;
        case STREAM_SEEK_END: base = end; break;
        default: return STG_E_INVALIDFUNCTION;
        }
        position = base + static_cast<ULONGLONG>(move.QuadPart);
        if (newPosition)
            newPosition->QuadPart = position;
        return S_OK;
    }

    HRESULT WINAPI SetSize(ULARGE_INTEGER newSize) override
    {
        const auto lock = this->Locked();
        const HRESULT result = lockBytes->SetSize(newSize);
        if (SUCCEEDED(result))
            end = newSize.QuadPart;
        return result;
    }

    // One read and one write of the whole count. Callers rely on 4 GB, the usual "everything", being refused.
    HRESULT WINAPI CopyTo(IStream* destination, ULARGE_INTEGER count, ULARGE_INTEGER* read,
                          ULARGE_INTEGER* written) override
    {
        if (read)
            read->QuadPart = 0;
        if (written)
            written->QuadPart = 0;
        if (!destination)
            return E_POINTER;
        if (count.HighPart)
            return STG_E_MEDIUMFULL;

        const auto lock = this->Locked();
        BYTE onStack[kCopyOnStack];
        const TaskBlock<BYTE> onHeap{count.LowPart > kCopyOnStack ? static_cast<BYTE*>(CoTaskMemAlloc(count.LowPart))
                                                                  : nullptr};
        BYTE* const buffer = count.LowPart > kCopyOnStack ? onHeap.Get() : onStack;
        if (!buffer)
            return E_OUTOFMEMORY;

        ULONG taken = 0;
        if (const HRESULT result = Read(buffer, count.LowPart, &taken); FAILED(result))
            return result;
        if (read)
            read->QuadPart = taken;
        ULONG put = 0;
        const HRESULT result = destination->Write(buffer, taken, &put);
        if (written && SUCCEEDED(result))
            written->QuadPart = put;
        return result;
    }

    HRESULT WINAPI Commit(DWORD commitFlags) override
    {
        if (commitFlags & STGC_DANGEROUSLYCOMMITMERELYTODISKCACHE)
            return S_OK;
        const HRESULT result = lockBytes->Flush();
        return FAILED(result) ? result : S_OK;
    }

    HRESULT WINAPI Revert() override { return S_OK; }

    HRESULT WINAPI LockRegion(ULARGE_INTEGER offset, ULARGE_INTEGER count, DWORD type) override
    {
        const auto lock = this->Locked();
        return lockBytes->LockRegion(offset, count, type);
    }

    HRESULT WINAPI UnlockRegion(ULARGE_INTEGER offset, ULARGE_INTEGER count, DWORD type) override
    {
        const auto lock = this->Locked();
        return lockBytes->UnlockRegion(offset, count, type);
    }

    HRESULT WINAPI Stat(STATSTG* status, DWORD statFlags) override
    {
        const auto lock = this->Locked();
        const HRESULT result = lockBytes->Stat(status, statFlags);
        if (SUCCEEDED(result) && status)
            status->type = STGTY_STREAM;
        return result;
    }

    HRESULT WINAPI Clone(IStream** result) override;

    HRESULT WINAPI GetThreadingModel(DWORD* model) override
    {
        if (!model)
            return E_POINTER;
        const auto lock = this->Locked();
        *model = ThreadingModelOf(flags);
        return S_OK;
    }

    HRESULT WINAPI WriteToFile(LPCWSTR path, DWORD disposition, DWORD reserved) override
    {
        ComPtr<IWriteToFile> writer;
        if (FAILED(writer.Query(lockBytes, IID_IWriteToFile)))
            return E_FAIL;
        return writer->WriteToFile(path, disposition, reserved);
    }

private:
    template <class Other>
    friend class LockBytesStream;

    // The marshaler stays hidden, and so does ISequentialStream: callers rely on both being refused.
    IUnknown* FindInterface(REFIID iid) override
    {
        return FindIn(iid, {{IID_IUnknown, this->template Face<IStream>()},
                            {IID_IStream, this->template Face<IStream>()},
                            {IID_IThreadingModel, this->template Face<IThreadingModel>()},
                            {IID_IWriteToFile, this->template Face<IWriteToFile>()}});
    }

    // A stream's contents are written when it goes, whoever else holds its lock bytes.
    void OnFinalRelease() override
    {
        if (lockBytes)
            lockBytes->Flush();
    }

    ComPtr<ILockBytes> lockBytes;
    ComPtr<IUnknown> marshaler;
    DWORD flags = 0;
    ULONGLONG position = 0;
    ULONGLONG end = 0;
};

template <class Threading>
HRESULT LockBytesStream<Threading>::Clone(IStream** result)
{
    if (!result)
        return E_POINTER;
    *result = nullptr;
    ComPtr<LockBytesStream<FreeThreaded>> clone{new LockBytesStream<FreeThreaded>};
    if (!clone)
        return E_OUTOFMEMORY;

    const auto lock = this->Locked();
    if (const HRESULT status = clone->Initialise(lockBytes, flags); FAILED(status))
        return status;
    clone->position = position;
    clone->end = end;
    return clone->QueryInterface(IID_IStream, reinterpret_cast<void**>(result));
}

HRESULT CreateStream(ILockBytes* lockBytes, DWORD flags, IStream** result)
{
    if (!lockBytes || !result)
        return E_POINTER;
    *result = nullptr;
    const auto create = [&]<class Threading>(LockBytesStream<Threading>* stream) {
        if (!stream)
            return E_OUTOFMEMORY;
        const ComPtr<LockBytesStream<Threading>> held{stream};
        const HRESULT status = stream->Initialise(lockBytes, flags);
        return FAILED(status) ? status : stream->QueryInterface(IID_IStream, reinterpret_cast<void**>(result));
    };
    if (flags & ZOCLBOMF_NOLOCK)
        return create(new LockBytesStream<SingleThreaded>);
    return create(new LockBytesStream<FreeThreaded>);
}

} // namespace

// The lock bytes' threading model is asked for, but the caller's flag alone decides how the stream locks.
HRESULT WINAPI CreateStreamOnLockBytes(ILockBytes* lockBytes, DWORD flags, IStream** stream)
{
    if (flags & ~ZOCLBOMF_NOLOCK)
        return E_INVALIDARG;
    if (!lockBytes)
        return E_POINTER;
    DWORD model = ZO_THREADINGMODEL_FREE;
    if (ComPtr<IThreadingModel> threading; SUCCEEDED(threading.Query(lockBytes, IID_IThreadingModel)))
        threading->GetThreadingModel(&model);
    return CreateStream(lockBytes, flags, stream);
}

HRESULT WINAPI CreateStreamOnMemory(void* memory, DWORD si, DWORD flags, void* parameter, IStream** stream)
{
    if (!stream)
        return E_POINTER;
    *stream = nullptr;
    ComPtr<ILockBytes> lockBytes;
    if (const HRESULT result = CreateLockBytesOnMemory(memory, si, flags, parameter, lockBytes.Put()); FAILED(result))
        return result;
    return CreateStream(lockBytes, flags, stream);
}
