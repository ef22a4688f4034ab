#include "bound_calls.h"

#include <dostal/dispatch.h>
#include <dostal/error_info.h>
#include <dostal/ole_string.h>
#include <incpriv/cast.h>
#include <incpriv/com_ptr.h>

namespace {

constexpr char kOle[] = "OLE32.DLL";
constexpr char kAutomation[] = "OLEAUT32.DLL";
constexpr char kDostal[] = "DOSTAL.DLL";

template <class Function, class... Arguments>
auto CallByName(LPCSTR library, LPCSTR name, Arguments... arguments)
{
    using Result = std::invoke_result_t<Function, Arguments...>;

    const LoadedModule module{LoadLibraryA(library)};
    if (const auto function = As<Function>(module ? GetProcAddress(module, name) : nullptr))
        return function(arguments...);
    if constexpr (std::is_same_v<Result, HRESULT>)
        return GetLastError() ? LastErrorResult() : E_FAIL;
    else
        return Result();
}

} // namespace

#define CALL_BY_NAME(library, name, ...) CallByName<decltype(&::name)>(library, #name, __VA_ARGS__)

namespace bound {

HRESULT StringFromCLSID(REFCLSID clsid, LPOLESTR* text) { return CALL_BY_NAME(kOle, StringFromCLSID, clsid, text); }

void SysFreeString(BSTR text) { CALL_BY_NAME(kAutomation, SysFreeString, text); }
void VariantInit(VARIANT* variant) { CALL_BY_NAME(kAutomation, VariantInit, variant); }
HRESULT VariantClear(VARIANT* variant) { return CALL_BY_NAME(kAutomation, VariantClear, variant); }

HRESULT VariantChangeType(VARIANT* destination, VARIANT* source, USHORT flags, VARTYPE type)
{
    return CALL_BY_NAME(kAutomation, VariantChangeType, destination, source, flags, type);
}

HRESULT ErrorInfo_SetDescW(LPCOLESTR description) { return CALL_BY_NAME(kDostal, ErrorInfo_SetDescW, description); }

HRESULT Dispatch_GetProperty(IUnknown* object, DISPID member, VARIANT* result)
{
    return CALL_BY_NAME(kDostal, Dispatch_GetProperty, object, member, result);
}

LPOLESTR OleString_Dup(LPCOLESTR text) { return CALL_BY_NAME(kDostal, OleString_Dup, text); }
void OleString_Destroy(LPOLESTR* text) { CALL_BY_NAME(kDostal, OleString_Destroy, text); }

} // namespace bound
