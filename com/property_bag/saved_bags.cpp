/*
 * Offers the saving and loading of whole bags as plain functions on top of the general object
 * persistence, and adds the rules that are special to bags.
 */
#include <com/persistence/objects.h>
#include <com/persistence/stream_io.h>
#include <com/server/class_table.h>
#include <dostal/persistence.h>
#include <dostal/property_bag.h>

#include <olectl.h>

HRESULT WINAPI PropertyBag_GetSizeMax(IUnknown* object, ULONG* size)
{
    if (!object || !size)
        return E_POINTER;
    *size = 0;

    ComPtr<IPersistStream> persistence;
    ULARGE_INTEGER fullSize{};
    HRESULT result = persistence.Query(object, IID_IPersistStream);
    if (SUCCEEDED(result))
        result = persistence->GetSizeMax(&fullSize);
    if (FAILED(result))
        return result;
    // The full size has 64 bits but the caller's only 32, so 4 GB or more is an error and not cut
    // short.
    if (fullSize.HighPart)
        return PERSIST_E_SIZEDEFINITE;
    *size = fullSize.LowPart;
    return result;
}

HRESULT WINAPI PropertyBag_LoadFromStream(IStream* stream, IPropertyBag** bag)
{
    if (!bag)
        return E_POINTER;
    *bag = nullptr;
    // No stream means a new, empty bag.
    if (!stream)
        return CreatePropertyBag(&CLSID_PropertyBag, nullptr, nullptr, IID_IPropertyBag, reinterpret_cast<void**>(bag));

    // A saved NULL is no bag.
    StreamPositionGuard guard{stream};
    const HRESULT result = LoadObject(stream, IID_IPropertyBag, reinterpret_cast<IUnknown**>(bag));
    // LoadObject reports a saved NULL as S_OK. Making it a failure here also lets the guard wind
    // the stream back over the class id.
    return guard.Conclude(SUCCEEDED(result) && !*bag ? REGDB_E_CLASSNOTREG : result);
}

HRESULT WINAPI PropertyBag_InitFromStream(IStream* stream, IUnknown* object)
{
    return OleInitFromStream(stream, object);
}
HRESULT WINAPI PropertyBag_SaveToStream(IStream* stream, IUnknown* object)
{
    return OleSaveUnknownToStream(stream, object);
}

HRESULT WINAPI PropertyBag_SaveToStreamAndRelease(IStream* stream, IUnknown* object)
{
    const HRESULT result = PropertyBag_SaveToStream(stream, object);
    // The caller's reference is given up only after a successful save; after a failure the caller
    // still holds it.
    if (SUCCEEDED(result) && object)
        object->Release();
    return result;
}
