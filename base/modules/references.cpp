#include "module_path.h"

#include <brenvik/module.h>
#include <incpriv/assertion.h>
#include <incpriv/platform_version.h>

namespace {

template <class Char>
HMODULE LoadAgain(HMODULE module)
{
    Char path[MAX_PATH];
    if (!GetModulePath(module, path))
        return nullptr;
    const HMODULE loaded = ZO_AW(Char, LoadLibrary)(path);
    ZO_ASSERT(loaded == module, "hRet == hlib");
    return loaded;
}

} // namespace

void WINAPI Module_Initialise() {}
void WINAPI Module_Uninitialise() {}

HMODULE WINAPI Module_AddRef(HMODULE module)
{
    if (!module)
        return nullptr;
    return IsWindowsNT() ? LoadAgain<WCHAR>(module) : LoadAgain<char>(module);
}

void WINAPI Module_Release(HMODULE module)
{
    if (module)
        FreeLibrary(module);
}
