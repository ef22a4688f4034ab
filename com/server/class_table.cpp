#include "class_table.h"
#include "module.h"

#include <dostal/identifiers.h>
#include <incpriv/locks.h>

namespace {

constexpr ClassTableEntry kClassTable[] = {
    {&CLSID_EnumString, CreateCollection, Aggregation::Refused},
    {&CLSID_EnumBSTR, CreateCollection, Aggregation::Refused},
    {&CLSID_EnumUnknown, CreateCollection, Aggregation::Refused},
    {&CLSID_EnumGUID, CreateCollection, Aggregation::Refused},
    {&CLSID_EnumVARIANT, CreateCollection, Aggregation::Refused},
    {&CLSID_PropertyBag, CreatePropertyBag, Aggregation::Refused},
    {&CLSID_PropertyBag_ST, CreatePropertyBag, Aggregation::Refused},
    {&CLSID_FTP, CreateFtp, Aggregation::Refused},
    {&CLSID_FTM, CreateFtm, Aggregation::Allowed},
    {&IID_IZoEnumGUID, CreateGuidProxyStub, Aggregation::Allowed},
    {&IID_ICollGUID, CreateGuidProxyStub, Aggregation::Allowed},
    {&IID_ISeqGUID, CreateGuidProxyStub, Aggregation::Allowed},
    {&IID_ICollUnknown, CreateUnknownProxyStub, Aggregation::Allowed},
    {&IID_ISeqUnknown, CreateUnknownProxyStub, Aggregation::Allowed},
};

} // namespace

HRESULT WINAPI DllGetClassObject(REFCLSID clsid, REFIID iid, void** result)
{
    const LockScope lock{&serverModule.lock};
    if (!result)
        return E_POINTER;
    for (const ClassTableEntry& row : kClassTable) {
        if (*row.clsid == clsid)
            return CreateClassFactory(row, iid, result);
    }
    *result = nullptr;
    return CLASS_E_CLASSNOTAVAILABLE;
}

HRESULT WINAPI DllCanUnloadNow()
{
    const LockScope lock{&serverModule.lock};
    return serverModule.serverLocks > 0 || serverModule.liveObjects > 0 ? S_FALSE : S_OK;
}
