// Kelvar, the outside library that names interface identifiers for Dostal's traces. Dostal imports it by ordinal.
#pragma once

#include <windows.h>

inline constexpr DWORD kKelvarInterfaceName = 8;

// Writes a terminated name and returns its length. Without a name that fits it returns 0 and leaves the buffer alone.
extern "C" int WINAPI Kelvar_GetName(DWORD kind, const IID* iid, char* buffer, DWORD size);
