// The layout is that of OleSaveToStream and OleLoadFromStream. They are not used, because the one takes a short write
// for success, and the other cannot tell a saved NULL from a class that is not registered, and under Wine hands out an
// object that has failed to load.
#include "objects.h"
#include "stream_io.h"

#include <dostal/persistence.h>
#include <incpriv/cast.h>

#include <ocidl.h>

namespace {

// Objects may hold objects. A stream that nests them deeper than this is taken for damaged, not followed down the
// stack.
constexpr UINT kMaxNesting = 64;

DWORD nestingSlot = TLS_OUT_OF_INDEXES;

// IPersistStreamInit has the methods of IPersistStream in the same places.
HRESULT QueryPersistence(IUnknown* object, ComPtr<IPersistStream>& persistence)
{
    const HRESULT result = persistence.Query(object, IID_IPersistStream);
    return SUCCEEDED(result) ? result : persistence.Query(object, IID_IPersistStreamInit);
}

HRESULT LoadNested(IPersistStream* persistence, IStream* stream)
{
    const auto depth = As<UINT>(TlsGetValue(nestingSlot));
    if (depth >= kMaxNesting)
        return STG_E_READFAULT;
    TlsSetValue(nestingSlot, As<void*>(depth + 1));
    const HRESULT result = persistence->Load(stream);
    TlsSetValue(nestingSlot, As<void*>(depth));
    return result;
}

} // namespace

void ObjectLoading_Initialise() { nestingSlot = TlsAlloc(); }
void ObjectLoading_Uninitialise() { TlsFree(nestingSlot); }

HRESULT LoadObject(IStream* stream, REFIID iid, IUnknown** object)
{
    *object = nullptr;
    CLSID clsid;
    if (const HRESULT result = ReadValue(stream, clsid); FAILED(result) || clsid == CLSID_NULL)
        return result;

    ComPtr<IUnknown> created;
    ComPtr<IPersistStream> persistence;
    HRESULT result = CoCreateInstance(clsid, nullptr, CLSCTX_SERVER, iid, created.PutVoid());
    if (SUCCEEDED(result))
        result = QueryPersistence(created, persistence);
    if (SUCCEEDED(result))
        result = LoadNested(persistence, stream);
    if (SUCCEEDED(result))
        *object = created.Detach();
    return result;
}

HRESULT WINAPI OleInitFromStream(IStream* stream, IUnknown* object)
{
    if (!stream || !object)
        return E_POINTER;
    ComPtr<IPersistStream> persistence;
    if (FAILED(QueryPersistence(object, persistence)))
        return E_NOINTERFACE;

    StreamPositionGuard guard{stream};
    CLSID stored;
    if (const HRESULT result = ReadValue(stream, stored); FAILED(result))
        return result;
    CLSID own;
    if (FAILED(persistence->GetClassID(&own)) || own != stored)
        return TYPE_E_INVALIDID;
    return guard.Conclude(persistence->Load(stream));
}

HRESULT WINAPI OleSaveUnknownToStream(IStream* stream, IUnknown* object)
{
    if (!stream)
        return E_POINTER;
    if (!object)
        return WriteValue(stream, CLSID_NULL);

    ComPtr<IPersistStream> persistence;
    CLSID clsid;
    HRESULT result = QueryPersistence(object, persistence);
    if (SUCCEEDED(result))
        result = persistence->GetClassID(&clsid);
    if (SUCCEEDED(result))
        result = WriteValue(stream, clsid);
    return FAILED(result) ? result : persistence->Save(stream, TRUE);
}
