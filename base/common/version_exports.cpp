// Compiled into each library with its own numbers.
#include <brenvik/module_version.h>

extern "C" HRESULT WINAPI DllGetVersion(DLLVERSIONINFO* info)
{
    if (!info)
        return E_POINTER;
    if (info->cbSize != sizeof(DLLVERSIONINFO))
        return E_INVALIDARG;
    *info = {sizeof(DLLVERSIONINFO), ZO_VERSION_MAJOR, ZO_VERSION_MINOR, ZO_VERSION_BUILD, DLLVER_PLATFORM_WINDOWS};
    return S_OK;
}

extern "C" DWORD WINAPI ZoDllGetVersion(DWORD* buildAndRevision)
{
    if (buildAndRevision)
        *buildAndRevision = MAKELONG(ZO_VERSION_BUILD, ZO_VERSION_REVISION);
    return MAKELONG(ZO_VERSION_MINOR, ZO_VERSION_MAJOR);
}
