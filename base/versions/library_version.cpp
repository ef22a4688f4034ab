// Asking a library for its version.
#include <base/files/failure.h>
#include <brenvik/version_info.h>
#include <incpriv/assertion.h>
#include <incpriv/cast.h>
#include <incpriv/qstring.h>

namespace {

constexpr DWORD kWindowsNTBit = 0x80000000;

BOOL AskFamilyExport(HMODULE module, DLLVERSIONINFO& info)
{
    if (info.cbSize != sizeof info) {
        Trace_PrintfA("LibVer_GetVersionInfo failure: Invalid version-info parameter size (%d)!\n", info.cbSize);
        return FailWith(ERROR_INVALID_PARAMETER);
    }
    const auto getVersion = As<ZODLLGETVERSIONPROC>(GetProcAddress(module, "ZoDllGetVersion"));
    if (!getVersion)
        return FailWith(ERROR_PROC_NOT_FOUND);

    DWORD build = 0;
    const LONG version = getVersion(&build);
    if (version < 0)
        return FailWith(ERROR_GEN_FAILURE);
    info.dwMajorVersion = HIWORD(version);
    info.dwMinorVersion = LOWORD(version);
    info.dwBuildNumber = LOWORD(build);
    info.dwPlatformID = build & kWindowsNTBit ? DLLVER_PLATFORM_NT : DLLVER_PLATFORM_WINDOWS;
    return TRUE;
}

BOOL AskStandardExport(HMODULE module, DLLVERSIONINFO& info)
{
    if (info.cbSize != sizeof info) {
        Trace_PrintfA("LibVer_GetVersionInfo failure: Invalid pvi size (%d)!\n", info.cbSize);
        return FailWith(ERROR_INVALID_ADDRESS);
    }
    const auto getVersion = As<DLLGETVERSIONPROC>(GetProcAddress(module, "DllGetVersion"));
    if (!getVersion)
        return FailWith(ERROR_PROC_NOT_FOUND);
    return FAILED(getVersion(&info)) ? FailWith(ERROR_GEN_FAILURE) : TRUE;
}

BOOL AskModule(HMODULE module, DLLVERSIONINFO* info, UINT flags)
{
    if (!ZO_ASSERT(module, "hinst") || !ZO_ASSERT(info, "pvi"))
        return FailWith(ERROR_INVALID_PARAMETER);
    if ((flags & LIBVER_ASK_FAMILY) && AskFamilyExport(module, *info))
        return TRUE;
    return !(flags & LIBVER_NO_FALLBACK) && AskStandardExport(module, *info);
}

template <class Char>
BOOL GetVersionInfo(const Char* library, DLLVERSIONINFO* info, UINT flags)
{
    if (!ZO_ASSERT(library, "lpszDll"))
        return FailWith(ERROR_INVALID_PARAMETER);
    SetLastError(ERROR_SUCCESS);

    LastErrorKeeper lastError;
    const LoadedModule module{ZO_AW(Char, LoadLibrary)(library)};
    const BOOL answered = module && AskModule(module, info, flags);
    lastError.Set(GetLastError());
    if (!module)
        Trace_PrintfA("Unable to load module %s!\n", qs::Convert<char>(library));
    return answered;
}

template <class Char>
DWORD GetMajorAndMinor(const Char* library, UINT flags)
{
    DLLVERSIONINFO info{.cbSize = sizeof info};
    return GetVersionInfo(library, &info, flags) ? MAKELONG(info.dwMinorVersion, info.dwMajorVersion) : 0;
}

} // namespace

BOOL WINAPI LibVer_GetVersionInfoA(LPCSTR library, DLLVERSIONINFO* info, UINT flags)
{
    return GetVersionInfo(library, info, flags);
}

BOOL WINAPI LibVer_GetVersionInfoW(LPCWSTR library, DLLVERSIONINFO* info, UINT flags)
{
    return GetVersionInfo(library, info, flags);
}

DWORD WINAPI LibVer_GetVersionA(LPCSTR library, UINT flags) { return GetMajorAndMinor(library, flags); }
DWORD WINAPI LibVer_GetVersionW(LPCWSTR library, UINT flags) { return GetMajorAndMinor(library, flags); }
