#pragma once

#include <incpriv/chars.h>

// The file of a loaded module. False also when its name does not fit.
template <class Char, DWORD kSize>
bool GetModulePath(HMODULE module, Char (&path)[kSize])
{
    const DWORD length = ZO_AW(Char, GetModuleFileName)(module, path, kSize);
    return length > 0 && length < kSize;
}
