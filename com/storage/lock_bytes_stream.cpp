// A stream over any lock bytes: a position of its own, and every operation a call of the lock bytes there.
//
// The end of the stream is the lock bytes' size, asked for where it is needed, so that every stream over the same lock
// bytes, a clone or not, sees what the others wrote or cut off. The stream's lock guards its position alone and is
// never held while the lock bytes or another stream are called, since either may call back, or wait for a thread that
// does. A read or a write takes its stretch from the position before it calls, so that calls made at the same time on
// one stream work on stretches of their own and see each other as if one came after the other. A write takes all that
// it asks for; a read takes no more than the lock bytes hold, asked for before it takes, so that what comes after it
// starts where it ends. Either gives back what it did not use while nobody has moved the position since.
#include "threading_model.h"

#include <com/core/object.h>
#include <dostal/lock_bytes.h>

#include <algorithm>

namespace {

// A copy of up to this much needs no memory but the stack.
constexpr ULONG kCopyOnStack = 512;
// The largest piece that a copy reads and writes at a time. A larger count is copied piece after piece.
constexpr ULONG kCopyPiece = 64 * 1024;

// The size of the lock bytes, for lock bytes that give out a name that they were not asked for too.
HRESULT SizeOf(ILockBytes* lockBytes, ULONGLONG& size)
{
    STATSTG status{};
    const HRESULT result = lockBytes->Stat(&status, STATFLAG_NONAME);
    CoTaskMemFree(status.pwcsName);
    if (SUCCEEDED(result))
        size = status.cbSize.QuadPart;
    return result;
}

// The buffer of a copy: on the stack for a small count, else one block of task memory for a piece, or the stack again
// when that cannot be had.
class CopyBuffer {
public:
    explicit CopyBuffer(ULARGE_INTEGER count)
    {
        if (count.QuadPart <= kCopyOnStack)
            return;
        const ULONG wanted = static_cast<ULONG>(std::min<ULONGLONG>(count.QuadPart, kCopyPiece));
        block.Reset(static_cast<BYTE*>(CoTaskMemAlloc(wanted)));
        if (block)
            capacity = wanted;
    }

    BYTE* Get() { return block ? block.Get() : onStack; }
    ULONG Capacity() const { return capacity; }

private:
    BYTE onStack[kCopyOnStack];
    TaskBlock<BYTE> block;
    ULONG capacity = kCopyOnStack;
};

template <class Threading>
class LockBytesStream final : public ComObject<Threading, IStream, IThreadingModel, IWriteToFile> {
public:
    LockBytesStream() { CreateFTM(static_cast<IStream*>(this), marshaler.Put()); }

    // The lock bytes must answer Stat, which tells that they work.
    HRESULT Initialise(ILockBytes* storage, DWORD givenFlags, ULONGLONG startAt = 0)
    {
        lockBytes = ComPtr<ILockBytes>::Share(storage);
        ULONGLONG size;
        if (const HRESULT result = SizeOf(lockBytes, size); FAILED(result))
            return result;
        flags = givenFlags;
        position = startAt;
        return S_OK;
    }

    // A read needs the lock bytes' size, and fails with their answer when they cannot give it. At or beyond the end it
    // reads nothing and succeeds without asking them more. A short read is a success, whatever they answer with it, and
    // so is a read that they refuse when they have been cut off before its start meanwhile.
    HRESULT WINAPI Read(void* buffer, ULONG count, ULONG* read) override
    {
        if (read)
            *read = 0;
        if (!buffer)
            return E_POINTER;
        ULONGLONG size;
        if (const HRESULT result = SizeOf(lockBytes, size); FAILED(result))
            return result;
        const auto [start, stretch] = TakeUpTo(size, count);
        if (!stretch)
            return S_OK;
        ULONG taken = 0;
        HRESULT result = lockBytes->ReadAt({.QuadPart = start}, buffer, stretch, &taken);
        taken = std::min(taken, stretch);
        if (result != S_OK && (taken || AtOrBeyondEnd(start)))
            result = S_OK;
        if (FAILED(result))
            taken = 0;
        GiveBack(start, stretch, taken);
        if (read)
            *read = taken;
        return result;
    }

    // The lock bytes grow to the end of a write themselves, so a write beyond the end cuts off nothing that another
    // stream wrote further on.
    HRESULT WINAPI Write(const void* buffer, ULONG count, ULONG* written) override
    {
        if (written)
            *written = 0;
        const ULONGLONG start = Take(count);
        ULONG put = 0;
        const HRESULT result = lockBytes->WriteAt({.QuadPart = start}, buffer, count, &put);
        put = SUCCEEDED(result) ? std::min(put, count) : 0;
        GiveBack(start, count, put);
        if (written)
            *written = put;
        return result;
    }

    // Callers rely on a position below 0 being taken.
    HRESULT WINAPI Seek(LARGE_INTEGER move, DWORD origin, ULARGE_INTEGER* newPosition) override
    {
        if (newPosition)
            newPosition->QuadPart = 0;
        ULONGLONG base = 0;
        switch (origin) {
        case STREAM_SEEK_SET:
        case STREAM_SEEK_CUR: break;
        case STREAM_SEEK_END:
            if (const HRESULT result = SizeOf(lockBytes, base); FAILED(result))
                return result;
            break;
        default: return STG_E_INVALIDFUNCTION;
        }
        const auto lock = this->Locked();
        if (origin == STREAM_SEEK_CUR)
            base = position;
        position = base + static_cast<ULONGLONG>(move.QuadPart);
        if (newPosition)
            newPosition->QuadPart = position;
        return S_OK;
    }

    HRESULT WINAPI SetSize(ULARGE_INTEGER newSize) override { return lockBytes->SetSize(newSize); }

    // Copies what there is, up to the count, piece by piece: any count, all ones included, copies the rest of the
    // stream. As with the system's streams, a destination that takes less than a piece does not end the copy, and the
    // counts are what was read and written, also when a call fails on the way.
    HRESULT WINAPI CopyTo(IStream* destination, ULARGE_INTEGER count, ULARGE_INTEGER* read,
                          ULARGE_INTEGER* written) override
    {
        if (read)
            read->QuadPart = 0;
        if (written)
            written->QuadPart = 0;
        if (!destination)
            return E_POINTER;

        CopyBuffer buffer{count};
        ULONGLONG left = count.QuadPart, totalRead = 0, totalWritten = 0;
        HRESULT result = S_OK;
        while (left) {
            const ULONG asked = static_cast<ULONG>(std::min<ULONGLONG>(left, buffer.Capacity()));
            ULONG taken = 0, put = 0;
            if (result = Read(buffer.Get(), asked, &taken); FAILED(result) || taken == 0)
                break;
            totalRead += taken;
            result = destination->Write(buffer.Get(), taken, &put);
            if (FAILED(result))
                break;
            totalWritten += std::min(put, taken);
            if (taken < asked)
                break;
            left -= taken;
        }
        if (read)
            read->QuadPart = totalRead;
        if (written)
            written->QuadPart = totalWritten;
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
        return lockBytes->LockRegion(offset, count, type);
    }

    HRESULT WINAPI UnlockRegion(ULARGE_INTEGER offset, ULARGE_INTEGER count, DWORD type) override
    {
        return lockBytes->UnlockRegion(offset, count, type);
    }

    HRESULT WINAPI Stat(STATSTG* status, DWORD statFlags) override
    {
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

    ULONGLONG CurrentPosition()
    {
        const auto lock = this->Locked();
        return position;
    }

    // Moves the position past the stretch that a call asks for, and gives the stretch's start.
    ULONGLONG Take(ULONG count)
    {
        const auto lock = this->Locked();
        return std::exchange(position, position + count);
    }

    struct Stretch {
        ULONGLONG start;
        ULONG count;
    };

    // Takes what there is of the count before the end at `size`: nothing at or beyond it.
    Stretch TakeUpTo(ULONGLONG size, ULONG count)
    {
        const auto lock = this->Locked();
        const ULONG there = position < size ? static_cast<ULONG>(std::min<ULONGLONG>(count, size - position)) : 0;
        return {std::exchange(position, position + there), there};
    }

    // Leaves the position after what a call did, unless another call or a seek has moved it since.
    void GiveBack(ULONGLONG start, ULONG asked, ULONG done)
    {
        const auto lock = this->Locked();
        if (position == start + asked)
            position = start + done;
    }

    // Asked again when the lock bytes have refused a read, since they may have been cut short since the read began.
    bool AtOrBeyondEnd(ULONGLONG start) const
    {
        ULONGLONG size;
        return SUCCEEDED(SizeOf(lockBytes, size)) && start >= size;
    }

    ComPtr<ILockBytes> lockBytes;
    ComPtr<IUnknown> marshaler;
    DWORD flags = 0;
    ULONGLONG position = 0;
};

template <class Threading>
HRESULT LockBytesStream<Threading>::Clone(IStream** result)
{
    if (!result)
        return E_POINTER;
    *result = nullptr;
    const ComPtr<LockBytesStream<FreeThreaded>> clone{new LockBytesStream<FreeThreaded>};
    if (!clone)
        return E_OUTOFMEMORY;
    if (const HRESULT status = clone->Initialise(lockBytes, flags, CurrentPosition()); FAILED(status))
        return status;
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
