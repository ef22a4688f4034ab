/*
 * Calls members of a COM object through its IDispatch, by identifier or by name, and looks up
 * identifiers for names. The exported functions check their pointers, query the object for
 * IDispatch, hold it in a ComPtr for the length of the call and pass the request to the shared
 * Invoke. The named forms first turn the name into an identifier with FindMember, and property
 * reads go through GetProperty, which passes no arguments.
 */
#include <dostal/dispatch.h>
#include <incpriv/com_ptr.h>

#include <climits>

namespace {

// Gets the object's IDispatch and its identifier for a name.
HRESULT FindMember(IUnknown* object, LPOLESTR name, ComPtr<IDispatch>& dispatch, DISPID& member)
{
    // Nothing sets `member` when the query fails, so callers must check the result before they use
    // it.
    const HRESULT result = dispatch.Query(object, IID_IDispatch);
    return FAILED(result) ? result : dispatch->GetIDsOfNames(IID_NULL, &name, 1, LOCALE_SYSTEM_DEFAULT, &member);
}

HRESULT Invoke(IDispatch* dispatch, DISPID member, WORD flags, DISPPARAMS parameters, VARIANT* result,
               UINT* badArgument)
{
    // A member may return a value that the caller did not ask for, so it is given a place to store
    // one even when `result` is null.
    OwnedVariant unwanted;
    // No EXCEPINFO is passed, so when a member raises an exception the caller learns only the
    // HRESULT and not its description.
    return dispatch->Invoke(member, IID_NULL, LOCALE_SYSTEM_DEFAULT, flags, &parameters, result ? result : &unwanted,
                            nullptr, badArgument);
}

HRESULT GetProperty(IDispatch* dispatch, DISPID member, VARIANT* result)
{
    // The index of a bad argument is received here but not handed on.
    UINT badArgument = UINT_MAX;
    return Invoke(dispatch, member, DISPATCH_PROPERTYGET, {}, result, &badArgument);
}

} // namespace

HRESULT WINAPI Dispatch_GetMethodIDs(IUnknown* object, REFIID iid, LPOLESTR* names, UINT count, LCID locale,
                                     DISPID* ids)
{
    if (!object || !names || !ids)
        return E_POINTER;
    if (count == 0)
        return E_INVALIDARG;
    ComPtr<IDispatch> dispatch;
    HRESULT status = dispatch.Query(object, IID_IDispatch);
    if (FAILED(status))
        return status;

    // GetIDsOfNames takes the names after the first as parameters of that member, so independent
    // names have to be asked for one at a time.
    bool missed = false;
    for (UINT i = 0; i < count; ++i) {
        status = dispatch->GetIDsOfNames(iid, &names[i], 1, locale, &ids[i]);
        if (status == DISP_E_UNKNOWNNAME) {
            // An unknown name does not end the loop, so the names after it still get their
            // identifiers.
            ids[i] = DISPID_UNKNOWN;
            missed = true;
        } else if (FAILED(status)) {
            break;
        }
    }
    // A name found after a miss leaves `status` successful, and the flag keeps the miss: known,
    // unknown, known returns DISP_E_UNKNOWNNAME with the first and third identifiers usable.
    return missed ? DISP_E_UNKNOWNNAME : status;
}

// The arguments go into rgvarg as they stand, so the caller stores them in IDispatch order, the
// last argument first.
HRESULT WINAPI Dispatch_Invoke(IUnknown* object, DISPID member, WORD flags, UINT count, VARIANTARG* arguments,
                               VARIANT* result)
{
    if (!object)
        return E_POINTER;
    if (count && !arguments)
        return E_INVALIDARG;
    ComPtr<IDispatch> dispatch;
    if (const HRESULT status = dispatch.Query(object, IID_IDispatch); FAILED(status))
        return status;
    return Invoke(dispatch, member, flags, {.rgvarg = arguments, .cArgs = count}, result, nullptr);
}

HRESULT WINAPI Dispatch_NamedInvoke(IUnknown* object, LPOLESTR name, WORD flags, UINT count, VARIANTARG* arguments,
                                    VARIANT* result)
{
    if (!object)
        return E_POINTER;
    if (!name || (count && !arguments))
        return E_INVALIDARG;
    ComPtr<IDispatch> dispatch;
    DISPID member;
    if (const HRESULT status = FindMember(object, name, dispatch, member); FAILED(status))
        return status;

    DISPPARAMS parameters{.rgvarg = arguments, .cArgs = count};
    // IDispatch expects the new value of a property as an argument named DISPID_PROPERTYPUT. Named
    // arguments come first in rgvarg, so the value is arguments[0]. The identifier is a local that
    // must outlive the Invoke call below.
    DISPID newValue = DISPID_PROPERTYPUT;
    if (flags == DISPATCH_PROPERTYPUT || flags == DISPATCH_PROPERTYPUTREF) {
        parameters.rgdispidNamedArgs = &newValue;
        parameters.cNamedArgs = 1;
    }
    UINT badArgument = UINT_MAX;
    return Invoke(dispatch, member, flags, parameters, result, &badArgument);
}

// For callers without a place for a result; Invoke puts a local variant in place of the null.
HRESULT WINAPI _Dispatch_Invoke_old(IUnknown* object, DISPID member, WORD flags, UINT count, VARIANTARG* arguments)
{
    return Dispatch_Invoke(object, member, flags, count, arguments, nullptr);
}

HRESULT WINAPI _Dispatch_NamedInvoke_old(IUnknown* object, LPOLESTR name, WORD flags, UINT count, VARIANTARG* arguments)
{
    return Dispatch_NamedInvoke(object, name, flags, count, arguments, nullptr);
}

HRESULT WINAPI Dispatch_GetProperty(IUnknown* object, DISPID member, VARIANT* result)
{
    if (!object || !result)
        return E_POINTER;
    ComPtr<IDispatch> dispatch;
    const HRESULT status = dispatch.Query(object, IID_IDispatch);
    return FAILED(status) ? status : GetProperty(dispatch, member, result);
}

HRESULT WINAPI Dispatch_GetNamedProperty(IUnknown* object, LPOLESTR name, VARIANT* result)
{
    if (!object || !result)
        return E_POINTER;
    // A null name is E_INVALIDARG, while a null object or result is E_POINTER.
    if (!name)
        return E_INVALIDARG;
    ComPtr<IDispatch> dispatch;
    DISPID member;
    const HRESULT status = FindMember(object, name, dispatch, member);
    return FAILED(status) ? status : GetProperty(dispatch, member, result);
}
