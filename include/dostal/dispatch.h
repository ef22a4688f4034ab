/* Calls through any object's IDispatch, in the system's default locale and with no exception record. */
#pragma once

#include <brenvik/api.h>

#include <ole2.h>

ZO_BEGIN_DECLS

/* Looks up each name by itself. An unknown name gets DISPID_UNKNOWN and makes the result DISP_E_UNKNOWNNAME. */
HRESULT WINAPI Dispatch_GetMethodIDs(IUnknown* object, REFIID iid, LPOLESTR* names, UINT count, LCID locale,
                                     DISPID* ids);

/* Invoke a member; `result` may be NULL. Only Dispatch_NamedInvoke adds the named argument of a property put, and only
 * when `flags` is exactly DISPATCH_PROPERTYPUT or DISPATCH_PROPERTYPUTREF. */
HRESULT WINAPI Dispatch_Invoke(IUnknown* object, DISPID member, WORD flags, UINT count, VARIANTARG* arguments,
                               VARIANT* result);
HRESULT WINAPI Dispatch_NamedInvoke(IUnknown* object, LPOLESTR name, WORD flags, UINT count, VARIANTARG* arguments,
                                    VARIANT* result);

/* The same without a result. */
HRESULT WINAPI _Dispatch_Invoke_old(IUnknown* object, DISPID member, WORD flags, UINT count, VARIANTARG* arguments);
HRESULT WINAPI _Dispatch_NamedInvoke_old(IUnknown* object, LPOLESTR name, WORD flags, UINT count,
                                         VARIANTARG* arguments);

/* Read a property into a variant that the caller has initialised. */
HRESULT WINAPI Dispatch_GetProperty(IUnknown* object, DISPID member, VARIANT* result);
HRESULT WINAPI Dispatch_GetNamedProperty(IUnknown* object, LPOLESTR name, VARIANT* result);

ZO_END_DECLS
