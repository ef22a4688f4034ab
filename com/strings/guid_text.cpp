#define ZO_UNIT "QOConv"
#include "wide_text.h"

#include <dostal/guid_text.h>
#include <incpriv/assertion.h>

namespace {

template <class Char>
bool CheckText(const Char* text)
{
    ZO_ASSERT(text, "lpszStr");
    return ZO_ASSERT(!ZO_AW(Char, IsBadStringPtr)(text, UINT_MAX),
                     Pick<Char>("!::IsBadStringPtrA(lpszStr, (UINT)-1)", "!::IsBadStringPtrW(lpszStr, (UINT)-1)"));
}

template <class Char>
bool CheckBuffer(const Char* buffer)
{
    ZO_ASSERT(buffer, "szStr");
    return ZO_ASSERT(!ZO_AW(Char, IsBadStringPtr)(buffer, CCH_GUID),
                     Pick<Char>("!::IsBadStringPtrA(szStr, CCH_GUID)", "!::IsBadStringPtrW(szStr, CCH_GUID)"));
}

} // namespace

HRESULT WINAPI ZoGUIDFromStringW(GUID* guid, LPCOLESTR text)
{
    return CheckText(text) ? CLSIDFromString(text, guid) : E_POINTER;
}

HRESULT WINAPI ZoGUIDFromStringA(GUID* guid, LPCSTR text)
{
    if (!CheckText(text))
        return E_POINTER;
    WCHAR wide[CCH_GUID + 1];
    StoreWide(wide, text, rt::Length(text, CCH_GUID));
    return ZoGUIDFromStringW(guid, wide);
}

HRESULT WINAPI ZoStringFromGUIDW(LPOLESTR buffer, REFGUID guid)
{
    if (!CheckBuffer(buffer))
        return E_POINTER;
    return StringFromGUID2(guid, buffer, CCH_GUID) ? S_OK : E_OUTOFMEMORY;
}

HRESULT WINAPI ZoStringFromGUIDA(LPSTR buffer, REFGUID guid)
{
    if (!CheckBuffer(buffer))
        return E_POINTER;
    WCHAR wide[CCH_GUID] = {};
    const HRESULT result = ZoStringFromGUIDW(wide, guid);
    if (SUCCEEDED(result))
        WideCharToMultiByte(CP_ACP, 0, wide, CCH_GUID, buffer, CCH_GUID, nullptr, nullptr);
    return result;
}
