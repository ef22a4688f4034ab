#include "module.h"

#include <dostal/identifiers.h>
#include <dostal/registration.h>
#include <incpriv/registry_values.h>

#include <olectl.h>

namespace {

constexpr char kKnownDllsKey[] = "SYSTEM\\CurrentControlSet\\Control\\Session Manager\\KnownDlls";

ZO_FAMILY_GUID(kNamelessInterface, 3, 0x02);

// A class, or without a threading model the proxy/stub entries of an interface.
struct Registration {
    const GUID* id;
    LPCSTR text;
    DWORD threading = 0;
    LPCSTR progId = nullptr;
};

// Installations rely on this list as it is: it has interfaces that no proxy serves, and lacks EnumBSTR and EnumVARIANT.
constexpr Registration kRegistrations[] = {
    {&CLSID_EnumGUID, "EnumGUID Class", ZOREGSVRF_THREADINGBOTH, "TorvaleSoftware.EnumGUID"},
    {&IID_IZoEnumGUID, "IEnumGUID"},
    {&IID_ICollGUID, "ICollGUID"},
    {&IID_ISeqGUID, "ISeqGUID"},
    {&CLSID_EnumUnknown, "EnumUnknown Class", ZOREGSVRF_THREADINGBOTH, "TorvaleSoftware.EnumUnknown"},
    {&IID_ICollUnknown, "ICollUnknown"},
    {&IID_ISeqUnknown, "ISeqUnknown"},
    {&CLSID_EnumString, "EnumString Class", ZOREGSVRF_THREADINGBOTH, "TorvaleSoftware.EnumString"},
    {&IID_ICollString, "ICollString"},
    {&IID_ISeqString, "ISeqString"},
    {&CLSID_PropertyBag, "PropertyBag Class", ZOREGSVRF_THREADINGBOTH, "TorvaleSoftware.PropertyBag"},
    {&IID_IPropertyBagEdit, "IPropertyBagEdit"},
    {&CLSID_PropertyBag_ST, "PropertyBag Class (single threaded)", ZOREGSVRF_THREADINGAPARTMENT,
     "TorvaleSoftware.PropertyBag_ST"},
    {&IID_IPropertyBagEdit, "IPropertyBagEdit"},
    {&kNamelessInterface, nullptr},
    {&CLSID_FTP, "FTP", ZOREGSVRF_THREADINGBOTH},
    {&CLSID_FTM, "FTM", ZOREGSVRF_THREADINGBOTH},
};

bool Apply(const Registration& row, LPCSTR path, DWORD flags)
{
    constexpr WORD kVersion = 1;
    return row.threading ? RegisterInprocServer(*row.id, row.text, path, row.progId, kVersion, flags | row.threading)
                         : RegisterProxyStub(*row.id, *row.id, row.text, path, flags);
}

// NULL deletes the value.
void SetKnownDll(LPCSTR path) { Reg_SetStringA(HKEY_LOCAL_MACHINE, kKnownDllsKey, "Dostal", path, KEY_SET_VALUE); }

} // namespace

HRESULT WINAPI DllRegisterServer()
{
    char path[MAX_PATH];
    if (const DWORD length = GetModuleFileNameA(serverModule.handle, path, MAX_PATH); length == 0 || length >= MAX_PATH)
        return SELFREG_E_CLASS;
    for (const Registration& row : kRegistrations) {
        if (!Apply(row, path, 0))
            return SELFREG_E_CLASS;
    }
    SetKnownDll(path);
    return S_OK;
}

HRESULT WINAPI DllUnregisterServer()
{
    for (const Registration& row : kRegistrations)
        Apply(row, nullptr, ZOREGSVRF_UNREGISTER);
    SetKnownDll(nullptr);
    return S_OK;
}
