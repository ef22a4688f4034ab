/* Saving strings, variants, objects and properties to a stream, and loading them. Numbers are little-endian.
 *
 * A function that fails hands out nothing and leaves the stream where it stood. A stream that ends early gives
 * STG_E_READFAULT, and one that takes fewer bytes than it is given STG_E_MEDIUMFULL. What is loaded is the caller's. */
#pragma once

#include <brenvik/api.h>

#include <ole2.h>

ZO_BEGIN_DECLS

/* A string is a 32-bit count of bytes, 0 for NULL, and then that many: the text and its 2-byte terminator. */
HRESULT WINAPI BSTR_GetSizeMax(BSTR string, ULONG* size);
HRESULT WINAPI BSTR_SaveToStream(IStream* stream, BSTR string);
HRESULT WINAPI BSTR_LoadFromStream(IStream* stream, BSTR* string);
HRESULT WINAPI OleString_GetSizeMax(LPCOLESTR string, ULONG* size);
HRESULT WINAPI OleString_SaveToStream(IStream* stream, LPCOLESTR string);
HRESULT WINAPI OleString_LoadFromStream(IStream* stream, LPOLESTR* string);

/* A variant is its 16 bytes as they lie in memory, and then the string or the object that it holds. A reference is
 * saved as its value. 64-bit integers, decimals and arrays are DISP_E_BADVARTYPE. Loading does not clear the variant.
 */
HRESULT WINAPI VARIANT_SaveToStream(IStream* stream, const VARIANT* variant);
HRESULT WINAPI VARIANT_LoadFromStream(IStream* stream, VARIANT* variant);

/* An object is its class identifier and then what its IPersistStream or IPersistStreamInit saves; NULL is CLSID_NULL
 * alone. A failed save is not wound back, and a NULL stream is E_POINTER. Loading the state of another class into an
 * object is TYPE_E_INVALIDID. */
HRESULT WINAPI OleSaveUnknownToStream(IStream* stream, IUnknown* object);
HRESULT WINAPI OleInitFromStream(IStream* stream, IUnknown* object);

/* A property is a 32-bit count of bytes, the name padded with zeros to that multiple of 4, and a variant. A NULL value
 * is saved as VT_EMPTY, and an empty name is E_INVALIDARG. The name is loaded as an OLE string. */
HRESULT WINAPI Property_SaveToStream(IStream* stream, LPCOLESTR name, const VARIANT* value);
HRESULT WINAPI Property_LoadFromStream(IStream* stream, LPOLESTR* name, VARIANT* value);

/* Reserved: E_NOTIMPL. Property_GetSizeMax checks its arguments first, and stores 0. */
HRESULT WINAPI VARIANT_GetSizeMax(const VARIANT* variant, ULONG* size);
HRESULT WINAPI Property_GetSizeMax(LPCOLESTR name, const VARIANT* value, ULONG* size);
HRESULT WINAPI SAFEARRAY_GetSizeMax(SAFEARRAY* array, ULONG* size);
HRESULT WINAPI SAFEARRAY_SaveToStream(IStream* stream, SAFEARRAY* array);
HRESULT WINAPI SAFEARRAY_LoadFromStream(IStream* stream, SAFEARRAY** array);

ZO_END_DECLS
