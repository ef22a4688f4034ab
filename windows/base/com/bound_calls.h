// The functions of COM and Dostal that Galdry uses. Each loads its library for the one call, so that a program which
// only wants windows does not carry COM. When the function cannot be had, the result is the HRESULT of the reason.
#pragma once

#include <oaidl.h>

namespace bound {

HRESULT StringFromCLSID(REFCLSID clsid, LPOLESTR* text);

void SysFreeString(BSTR text);
void VariantInit(VARIANT* variant);
HRESULT VariantClear(VARIANT* variant);
HRESULT VariantChangeType(VARIANT* destination, VARIANT* source, USHORT flags, VARTYPE type);

HRESULT ErrorInfo_SetDescW(LPCOLESTR description);
HRESULT Dispatch_GetProperty(IUnknown* object, DISPID member, VARIANT* result);
LPOLESTR OleString_Dup(LPCOLESTR text);
void OleString_Destroy(LPOLESTR* text);

} // namespace bound
