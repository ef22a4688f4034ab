#include "keys.h"

#include <brenvik/registry.h>

namespace {

constexpr DWORD kInprocServer = ZOREGSVRF_INPROCSERVER32 | ZOREGSVRF_CLSID | ZOREGSVRF_DESCRIPTION;
constexpr DWORD kBothProgIds = ZOREGSVRF_PROGID | ZOREGSVRF_VERSIONEDPROGID | ZOREGSVRF_VERSIONINDEPENDENTPROGID;

template <class Char>
HRESULT GetRegisteredName(REFCLSID clsid, Char* buffer, ULONG* size)
{
    if (!size)
        return E_POINTER;
    const GuidName<Char> key{clsid, ZO_TEXT(Char, "CLSID\\")};
    const LONG error =
        ZO_AW(Char, Reg_GetString)(HKEY_CLASSES_ROOT, key, nullptr, buffer, size, KEY_QUERY_VALUE, nullptr);
    return HRESULT_FROM_WIN32(error);
}

} // namespace

BOOL WINAPI RegisterInprocServer(REFCLSID clsid, LPCSTR description, LPCSTR modulePath, LPCSTR versionIndependentProgId,
                                 WORD version, DWORD flags)
{
    if (RefusesUnicode(flags, "RegisterInprocServer error: ZOREGSVRF_UNICODE flag not currently supported!\n"))
        return FALSE;

    char shortDescription[kNameSize];
    rt::CopyTruncated(shortDescription, description ? description : "", kNameSize);
    const ComRegRecord record{
        .flags = kInprocServer | kBothProgIds | (flags & (ZOREGSVRF_UNREGISTER | ZOREGSVRF_THREADINGBOTH)),
        .description = shortDescription,
        .clsid = clsid,
        .inprocServer32 = modulePath,
        .version = version,
        .versionIndependentProgId = versionIndependentProgId,
    };
    return RegisterServer(&record);
}

BOOL WINAPI RegisterProxyStub(REFIID iid, REFCLSID proxyStub, LPCSTR interfaceName, LPCSTR modulePath, DWORD flags)
{
    constexpr int kLongestName = 56;
    constexpr char kSuffix[] = " ProxyStub Factory";

    if (RefusesUnicode(flags, "RegisterProxyStub error: ZOREGSVRF_UNICODE flag not currently supported!\n"))
        return FALSE;

    char description[kLongestName + sizeof(kSuffix)] = {};
    if (interfaceName)
        rt::Append(rt::Append(description, interfaceName, kLongestName), kSuffix);
    const ComRegRecord record{
        .flags = kInprocServer | ZOREGSVRF_THREADINGBOTH | (flags & ZOREGSVRF_UNREGISTER),
        .description = description,
        .clsid = proxyStub == GUID_NULL ? iid : proxyStub,
        .inprocServer32 = modulePath,
    };
    if (!RegisterServer(&record))
        return FALSE;

    const GuidName interfaceKey{iid, "Interface\\"};
    if (flags & ZOREGSVRF_UNREGISTER)
        Reg_DeleteKeyTreeA(HKEY_CLASSES_ROOT, interfaceKey);
    else if (const RegKey key = WriteKey(HKEY_CLASSES_ROOT, interfaceKey, interfaceName))
        WriteKey(key, "ProxyStubClsid32", GuidName{record.clsid});
    return TRUE;
}

HRESULT WINAPI CoReg_GetClassNameA(REFCLSID clsid, LPSTR buffer, ULONG* size)
{
    return GetRegisteredName(clsid, buffer, size);
}
HRESULT WINAPI CoReg_GetClassNameW(REFCLSID clsid, LPWSTR buffer, ULONG* size)
{
    return GetRegisteredName(clsid, buffer, size);
}
