#include "control.h"

#include <galdry/window_class.h>
#include <incpriv/chars.h>

namespace {

template <class Char>
int Register(HINSTANCE module, const Char* name, WNDPROC procedure, int extraBytes)
{
    if (!module)
        return 1;
    return ZO_AW(Char, RegisterWindowClass)(kControlClassStyle, procedure, 0, extraBytes, module, nullptr, nullptr,
                                            nullptr, nullptr, name);
}

template <class Char>
int RegisterDerived(HINSTANCE module, const Char* name, WNDPROC procedure, const Char* baseName, WNDPROC* base)
{
    if (!module)
        return 1;
    return ZO_AW(Char, RegisterSuperClass)(kControlClassStyle, procedure, module, nullptr, nullptr, nullptr, nullptr,
                                           name, baseName, base);
}

} // namespace

int RegisterControl(HINSTANCE module, LPCSTR name, WNDPROC procedure, int extraBytes)
{
    return Register(module, name, procedure, extraBytes);
}

int RegisterControl(HINSTANCE module, LPCWSTR name, WNDPROC procedure, int extraBytes)
{
    return Register(module, name, procedure, extraBytes);
}

int RegisterDerivedControl(HINSTANCE module, LPCSTR name, WNDPROC procedure, LPCSTR baseName, WNDPROC* base)
{
    return RegisterDerived(module, name, procedure, baseName, base);
}

int RegisterDerivedControl(HINSTANCE module, LPCWSTR name, WNDPROC procedure, LPCWSTR baseName, WNDPROC* base)
{
    return RegisterDerived(module, name, procedure, baseName, base);
}
