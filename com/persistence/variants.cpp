/*
 * Stores a variant as its raw bytes, followed by the string or object that it points to. Saving
 * first resolves a reference to a value, and loading puts fresh pointers in place of the stored
 * ones. A guard spans both steps, so a type that is refused after its raw bytes have passed leaves
 * the stream where it began.
 */
#include "objects.h"
#include "stream_io.h"

#include <dostal/persistence.h>

#include <algorithm>

namespace {

// The raw bytes are the stream's format, so a build with another size, such as the 24 bytes of
// 64-bit Windows, must not compile.
static_assert(sizeof(VARIANT) == 16);

// The types whose value lies whole in the variant's own bytes.
constexpr VARTYPE kPlainTypes[] = {VT_EMPTY, VT_NULL, VT_I2, VT_I4,  VT_R4,  VT_R8,  VT_CY,  VT_DATE,
                                   VT_ERROR, VT_BOOL, VT_I1, VT_UI1, VT_UI2, VT_UI4, VT_INT, VT_UINT};

HRESULT RequirePlain(VARTYPE type)
{
    if (std::ranges::count(kPlainTypes, type) != 0)
        return S_OK;
    OutputDebugStringA("Unrecognised variant type\n");
    return DISP_E_BADVARTYPE;
}

HRESULT SavePayload(IStream* stream, const VARIANT& variant)
{
    switch (variant.vt) {
    case VT_BSTR: return BSTR_SaveToStream(stream, variant.bstrVal);
    case VT_DISPATCH:
    case VT_UNKNOWN: return OleSaveUnknownToStream(stream, variant.punkVal);
    case VT_ARRAY: return SAFEARRAY_SaveToStream(stream, variant.parray);
    default: return RequirePlain(variant.vt);
    }
}

// Replaces the dead pointer that was read with the variant.
HRESULT LoadPayload(IStream* stream, VARIANT& variant)
{
    switch (variant.vt) {
    case VT_BSTR: return BSTR_LoadFromStream(stream, &variant.bstrVal);
    // The object is asked for as IDispatch, so the pointer stored through punkVal is also right
    // when read as pdispVal.
    case VT_DISPATCH: return LoadObject(stream, IID_IDispatch, &variant.punkVal);
    case VT_UNKNOWN: return LoadObject(stream, IID_IUnknown, &variant.punkVal);
    case VT_ARRAY: return SAFEARRAY_LoadFromStream(stream, &variant.parray);
    default: return RequirePlain(variant.vt);
    }
}

HRESULT Save(IStream* stream, const VARIANT& variant)
{
    StreamPositionGuard guard{stream};
    const HRESULT result = WriteValue(stream, variant);
    return guard.Conclude(FAILED(result) ? result : SavePayload(stream, variant));
}

} // namespace

HRESULT WINAPI VARIANT_SaveToStream(IStream* stream, const VARIANT* variant)
{
    if (!stream || !variant)
        return E_POINTER;
    if (!(variant->vt & VT_BYREF))
        return Save(stream, *variant);

    if (variant->vt & VT_ARRAY) {
        OutputDebugStringA("Cannot load a variant with VT_BYREF|VT_ARRAY, so save operation is prohibited\n");
        return E_INVALIDARG;
    }
    // The copy holds the value itself, since an address would mean nothing to whoever loads it.
    OwnedVariant value;
    const HRESULT result = VariantCopyInd(&value, const_cast<VARIANT*>(variant));
    return FAILED(result) ? result : Save(stream, value);
}

HRESULT WINAPI VARIANT_LoadFromStream(IStream* stream, VARIANT* variant)
{
    if (!stream || !variant)
        return E_POINTER;
    StreamPositionGuard guard{stream};
    VariantInit(variant);

    // This is a plain VARIANT and is not cleared on failure, because its pointer may still be the
    // one from the stream. The caller's variant then stays VT_EMPTY.
    VARIANT loaded;
    HRESULT result = ReadValue(stream, loaded);
    if (SUCCEEDED(result))
        result = LoadPayload(stream, loaded);
    if (SUCCEEDED(result))
        *variant = loaded;
    return guard.Conclude(result);
}

HRESULT WINAPI VARIANT_GetSizeMax(const VARIANT*, ULONG*) { return E_NOTIMPL; }

HRESULT WINAPI SAFEARRAY_GetSizeMax(SAFEARRAY*, ULONG*) { return E_NOTIMPL; }
HRESULT WINAPI SAFEARRAY_SaveToStream(IStream*, SAFEARRAY*) { return E_NOTIMPL; }
HRESULT WINAPI SAFEARRAY_LoadFromStream(IStream*, SAFEARRAY**) { return E_NOTIMPL; }
