// The free-threaded marshaler, for where the system has none. Within a process an object travels as its raw pointer,
// which FTP reads back; to any other destination, and for marshalling to a table, the standard marshaler takes over.
//
// FTP reads back only pointers that are in the table of written pointers, so that data from anywhere else, forged or
// used up already, is refused before anything is called through it.
#include "written_pointers.h"

#include <com/core/object.h>
#include <com/server/class_table.h>
#include <dostal/identifiers.h>
#include <dostal/lock_bytes.h>

namespace {

// A table may be unmarshalled many times and its data must keep a reference of its own, which a raw pointer cannot.
bool TravelsAsPointer(DWORD destination, DWORD marshalFlags)
{
    return destination == MSHCTX_INPROC && !(marshalFlags & (MSHLFLAGS_TABLESTRONG | MSHLFLAGS_TABLEWEAK));
}

// The pointer and the reference that the marshal data carries. A short read, NULL, or a pointer whose data this
// process did not write or has used up already, is E_FAIL and gives nothing.
HRESULT ReadPointer(IStream* stream, IUnknown*& pointer)
{
    pointer = nullptr;
    IUnknown* read = nullptr;
    ULONG count = 0;
    if (!stream || stream->Read(&read, sizeof(read), &count) != S_OK || count != sizeof(read) ||
        !WrittenPointers_Take(read))
        return E_FAIL;
    pointer = read;
    return S_OK;
}

HRESULT ReleasePointer(IStream* stream)
{
    IUnknown* pointer;
    const HRESULT result = ReadPointer(stream, pointer);
    if (SUCCEEDED(result))
        pointer->Release();
    return result;
}

HRESULT Unimplemented()
{
    ZO_FAIL("0");
    return E_NOTIMPL;
}

class Ftm final : public ComObject<Immutable, IUnknown>, public Delegating<IMarshal> {
public:
    Ftm(IUnknown* outer, LONG* liveObjects) : ComObject{liveObjects}, Delegating{outer} {}

    HRESULT WINAPI GetUnmarshalClass(REFIID iid, void* object, DWORD destination, void* destinationContext,
                                     DWORD marshalFlags, CLSID* clsid) override
    {
        if (!clsid)
            return E_POINTER;
        if (!TravelsAsPointer(destination, marshalFlags))
            return Delegate(iid, object, destination, destinationContext, marshalFlags, [&](IMarshal* standard) {
                return standard->GetUnmarshalClass(iid, object, destination, destinationContext, marshalFlags, clsid);
            });
        *clsid = CLSID_FTP;
        return S_OK;
    }

    HRESULT WINAPI GetMarshalSizeMax(REFIID iid, void* object, DWORD destination, void* destinationContext,
                                     DWORD marshalFlags, DWORD* size) override
    {
        if (!size)
            return E_POINTER;
        if (!TravelsAsPointer(destination, marshalFlags))
            return Delegate(iid, object, destination, destinationContext, marshalFlags, [&](IMarshal* standard) {
                return standard->GetMarshalSizeMax(iid, object, destination, destinationContext, marshalFlags, size);
            });
        *size = sizeof(void*);
        return S_OK;
    }

    HRESULT WINAPI MarshalInterface(IStream* stream, REFIID iid, void* object, DWORD destination,
                                    void* destinationContext, DWORD marshalFlags) override
    {
        if (!stream)
            return E_POINTER;
        if (!TravelsAsPointer(destination, marshalFlags))
            return Delegate(iid, object, destination, destinationContext, marshalFlags, [&](IMarshal* standard) {
                return standard->MarshalInterface(stream, iid, object, destination, destinationContext, marshalFlags);
            });

        // There is no default object to fall back on.
        if (!object)
            return E_INVALIDARG;
        ComPtr<IUnknown> answer;
        if (const HRESULT result = answer.Query(static_cast<IUnknown*>(object), iid); FAILED(result))
            return result;
        IUnknown* const pointer = answer;
        // Entered first, so that the data can be read back as soon as it is in the stream.
        if (!WrittenPointers_Add(pointer))
            return E_OUTOFMEMORY;
        ULONG written = 0;
        HRESULT result = stream->Write(&pointer, sizeof(pointer), &written);
        if (SUCCEEDED(result) && written != sizeof(pointer))
            result = STG_E_MEDIUMFULL;
        if (FAILED(result)) {
            WrittenPointers_Take(pointer);
            return result;
        }
        answer.Detach(); // the data holds the reference now
        return result;
    }

    HRESULT WINAPI UnmarshalInterface(IStream*, REFIID, void**) override { return Unimplemented(); }
    HRESULT WINAPI ReleaseMarshalData(IStream* stream) override { return ReleasePointer(stream); }
    HRESULT WINAPI DisconnectObject(DWORD) override { return S_OK; }

private:
    IUnknown* FindInterface(REFIID iid) override
    {
        return FindIn(iid, {{IID_IUnknown, static_cast<ComObject*>(this)}, {IID_IMarshal, LentFace<IMarshal>()}});
    }

    // Wine's standard marshaler needs an object: the one being marshalled, or else the outer one.
    template <class Call>
    HRESULT Delegate(REFIID iid, void* object, DWORD destination, void* destinationContext, DWORD marshalFlags,
                     Call&& call)
    {
        ComPtr<IMarshal> standard;
        const HRESULT result = CoGetStandardMarshal(iid, object ? static_cast<IUnknown*>(object) : Outer(), destination,
                                                    destinationContext, marshalFlags, standard.Put());
        return FAILED(result) ? result : call(standard);
    }
};

class Ftp final : public ComObject<Immutable, IMarshal> {
public:
    explicit Ftp(LONG* liveObjects) : ComObject{liveObjects} {}

    HRESULT WINAPI GetUnmarshalClass(REFIID, void*, DWORD, void*, DWORD, CLSID*) override { return Unimplemented(); }
    HRESULT WINAPI GetMarshalSizeMax(REFIID, void*, DWORD, void*, DWORD, DWORD*) override { return Unimplemented(); }
    HRESULT WINAPI MarshalInterface(IStream*, REFIID, void*, DWORD, void*, DWORD) override { return Unimplemented(); }

    HRESULT WINAPI UnmarshalInterface(IStream* stream, REFIID iid, void** result) override
    {
        if (result)
            *result = nullptr;
        IUnknown* pointer;
        if (FAILED(ReadPointer(stream, pointer)))
            return E_FAIL;
        const ComPtr<IUnknown> carried{pointer};
        return result ? pointer->QueryInterface(iid, result) : E_POINTER;
    }

    HRESULT WINAPI ReleaseMarshalData(IStream* stream) override { return ReleasePointer(stream); }
    HRESULT WINAPI DisconnectObject(DWORD) override { return S_OK; }

private:
    IUnknown* FindInterface(REFIID iid) override { return FindIn(iid, {{IID_IUnknown, this}, {IID_IMarshal, this}}); }
};

} // namespace

HRESULT CreateFtm(const CLSID*, IUnknown* outer, LONG* liveObjects, REFIID iid, void** result)
{
    if (result)
        *result = nullptr;
    if (!outer)
        return E_POINTER;
    if (const HRESULT status = CheckAggregation(outer, iid, result); FAILED(status))
        return status;
    return HandOut(new Ftm{outer, liveObjects}, iid, result);
}

HRESULT CreateFtp(const CLSID*, IUnknown* outer, LONG* liveObjects, REFIID iid, void** result)
{
    if (const HRESULT status = CheckAggregation(outer, iid, result); FAILED(status))
        return status;
    return HandOut(new Ftp{liveObjects}, iid, result);
}

HRESULT WINAPI CreateFTM(IUnknown* outer, IUnknown** marshaler)
{
    if (!marshaler)
        return E_POINTER;
    const HRESULT result = CoCreateFreeThreadedMarshaler(outer, marshaler);
    if (SUCCEEDED(result))
        return result;
    return CoCreateInstance(CLSID_FTM, outer, CLSCTX_INPROC_SERVER | CLSCTX_INPROC_HANDLER, IID_IUnknown,
                            reinterpret_cast<void**>(marshaler));
}
