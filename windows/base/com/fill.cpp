// Filling a control from an enumerator. For each kind of element there is a function that adds its text and releases
// it.
#include <galdry/com_window.h>

#include "bound_calls.h"
#include "control_fillers.h"

#include <dostal/collections.h>
#include <dostal/identifiers.h>
#include <incpriv/com_ptr.h>

#include <comcat.h>

namespace {

// A further interface with the methods of IEnumBSTR.
constexpr IID kOtherEnumBstr = {0x35372049, 0x0BC6, 0x11D2, {0xA0, 0x33, 0x00, 0xC0, 0x4F, 0xB6, 0x80, 0x9F}};

struct Target {
    HWND control;
    const ControlFiller& filler;

    HRESULT Add(LPCWSTR text) const { return filler.add(control, text ? text : L""); }
};

HRESULT AddString(const Target& target, LPOLESTR& text)
{
    const ScopeExit destroy{[&] { bound::OleString_Destroy(&text); }};
    return target.Add(text);
}

HRESULT AddBstr(const Target& target, BSTR& text) { return target.Add(Owner<BSTR, bound::SysFreeString>{text}); }

HRESULT ChangeToText(VARIANT& value) { return bound::VariantChangeType(&value, &value, VARIANT_ALPHABOOL, VT_BSTR); }

HRESULT AddVariant(const Target& target, VARIANT& value)
{
    const ScopeExit clear{[&] { bound::VariantClear(&value); }};
    const HRESULT result = ChangeToText(value);
    return FAILED(result) ? result : target.Add(value.bstrVal);
}

HRESULT AddGuid(const Target& target, GUID& guid)
{
    LPOLESTR text = nullptr;
    const HRESULT result = bound::StringFromCLSID(guid, &text);
    return FAILED(result) ? result : AddString(target, text);
}

HRESULT ReadValueProperty(ComPtr<IUnknown> object, LPOLESTR& text)
{
    VARIANT value{};
    bound::VariantInit(&value);
    const ScopeExit clear{[&] { bound::VariantClear(&value); }};
    HRESULT result = bound::Dispatch_GetProperty(object, DISPID_VALUE, &value);
    if (SUCCEEDED(result))
        result = ChangeToText(value);
    if (FAILED(result))
        return result;
    text = bound::OleString_Dup(value.bstrVal ? value.bstrVal : L"");
    return text ? S_OK : E_OUTOFMEMORY;
}

HRESULT AddObject(const Target& target, IUnknown*& object)
{
    LPOLESTR text = nullptr;
    const HRESULT result = ReadValueProperty(ComPtr{object}, text);
    return FAILED(result) ? result : AddString(target, text);
}

template <class Enumerator, class Element, HRESULT (*AddElement)(const Target&, Element&)>
HRESULT AddAll(IUnknown* queried, const Target& target)
{
    auto* enumerator = static_cast<Enumerator*>(queried);
    enumerator->Reset();
    HRESULT result;
    do {
        Element element{};
        result = enumerator->Next(1, &element, nullptr);
        if (result == S_OK)
            result = AddElement(target, element);
    } while (result == S_OK);
    return FAILED(result) ? result : S_OK;
}

// In the order of preference.
constexpr struct {
    const IID& iid;
    HRESULT (*addAll)(IUnknown* queried, const Target& target);
} kEnumReaders[] = {
    {IID_IEnumString, AddAll<IEnumString, LPOLESTR, AddString>},
    {IID_IEnumBSTR, AddAll<IEnumBSTR, BSTR, AddBstr>},
    {kOtherEnumBstr, AddAll<IEnumBSTR, BSTR, AddBstr>},
    {IID_IEnumVARIANT, AddAll<IEnumVARIANT, VARIANT, AddVariant>},
    {IID_IZoEnumGUID, AddAll<IZoEnumGUID, GUID, AddGuid>},
    {IID_IEnumGUID, AddAll<IEnumGUID, GUID, AddGuid>},
    {IID_IEnumUnknown, AddAll<IEnumUnknown, IUnknown*, AddObject>},
};

HRESULT Refuse(LPCOLESTR description)
{
    bound::ErrorInfo_SetDescW(description);
    return E_INVALIDARG;
}

} // namespace

HRESULT WINAPI Control_FillFromEnum(HWND control, IUnknown* enumerator, DWORD flags)
{
    const bool reset = flags & ZOCFEF_RESET;
    if ((!enumerator && !reset) || !IsWindow(control))
        return E_INVALIDARG;
    const ControlFiller* filler = FindControlFiller(control);
    if (!filler)
        return Refuse(L"Window not of recognised class");
    if (!enumerator)
        return filler->reset(control);

    for (const auto& reader : kEnumReaders) {
        ComPtr<IUnknown> queried;
        if (FAILED(queried.Query(enumerator, reader.iid)))
            continue;
        if (reset)
            filler->reset(control);
        return reader.addAll(queried, {control, *filler});
    }
    return Refuse(L"Enumerator not of recognised type");
}

HRESULT WINAPI Control_FillFromEnumEx(HWND, IUnknown*, DWORD, void*) { return E_NOTIMPL; }
