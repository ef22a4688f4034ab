/* Named variants in memory: the classes PropertyBag (free-threaded) and PropertyBag_ST (for one thread).
 *
 * A bag answers IPropertyBag, IPropertyBagEdit, ISupportErrorInfo and IPersistStream. Names are case-sensitive and keep
 * their order. A bag loads a 16-byte header (the version byte 1, and at offset 4 a 32-bit count) and that many
 * properties of <dostal/persistence.h>; it cannot save itself. A value read out of a bag is copied from storage that
 * stays whole until the copy is made, whatever the copy's calls (an AddRef) do to the bag meanwhile. */
#pragma once

#include <dostal/identifiers.h>

#include <ocidl.h>

ZO_BEGIN_DECLS

/* S_FALSE from Empty (no properties) and from Add (no name, or a value replaced) comes with error information.
 * Remove gives S_FALSE for no name and E_FAIL for an unknown one. _NewEnum needs the EnumString class registered. */
/* clang-format off */
#undef INTERFACE
#define INTERFACE IPropertyBagEdit
DECLARE_INTERFACE_(IPropertyBagEdit, IUnknown)
{
#ifndef __cplusplus
    STDMETHOD(QueryInterface)(THIS_ REFIID iid, void** result) PURE;
    STDMETHOD_(ULONG, AddRef)(THIS) PURE;
    STDMETHOD_(ULONG, Release)(THIS) PURE;
#endif
    STDMETHOD(Count)(THIS_ long* count) PURE;
    STDMETHOD(Remove)(THIS_ LPCWSTR name) PURE;
    STDMETHOD(Empty)(THIS) PURE;
    STDMETHOD(Add)(THIS_ LPCWSTR name, VARIANT* value) PURE;
    STDMETHOD(Item)(THIS_ LPCWSTR name, VARIANT* value) PURE;
    STDMETHOD(_NewEnum)(THIS_ IEnumString** names) PURE;
};
#undef INTERFACE
/* clang-format on */

/* IPersistStream::GetSizeMax of any object; PERSIST_E_SIZEDEFINITE from 4 GB on. */
HRESULT WINAPI PropertyBag_GetSizeMax(IUnknown* object, ULONG* size);

/* The bag that is saved as an object in the stream, or without a stream a new, empty PropertyBag. */
HRESULT WINAPI PropertyBag_LoadFromStream(IStream* stream, IPropertyBag** bag);

/* OleInitFromStream and OleSaveUnknownToStream. The last releases the object too, unless it fails. */
HRESULT WINAPI PropertyBag_InitFromStream(IStream* stream, IUnknown* object);
HRESULT WINAPI PropertyBag_SaveToStream(IStream* stream, IUnknown* object);
HRESULT WINAPI PropertyBag_SaveToStreamAndRelease(IStream* stream, IUnknown* object);

ZO_END_DECLS
