// Reading, writing and deleting one registry value. A library compiles these in by linking zo_registry_values.
//
// Each returns a Win32 error code. A NULL root is HKEY_CURRENT_USER, and without a subkey the root itself is the key;
// no subkey together with no root, or with `keyOut`, is ERROR_INVALID_HANDLE. The caller closes a key that it is given.
#pragma once

#include <windows.h>

// Creates the key and sets the value. NULL data deletes the named value; with no name either, only the key is made.
// `keyOut` receives the key even when the write fails.
LONG Reg_SetValueA(HKEY root, LPCSTR subKey, LPCSTR name, DWORD type, const BYTE* data, DWORD size, REGSAM access,
                   SECURITY_ATTRIBUTES* security = nullptr, HKEY* keyOut = nullptr, DWORD* disposition = nullptr);
LONG Reg_SetValueW(HKEY root, LPCWSTR subKey, LPCWSTR name, DWORD type, const BYTE* data, DWORD size, REGSAM access,
                   SECURITY_ATTRIBUTES* security = nullptr, HKEY* keyOut = nullptr, DWORD* disposition = nullptr);

// The same for a REG_SZ, where a NULL text deletes, and for a REG_DWORD.
LONG Reg_SetStringA(HKEY root, LPCSTR subKey, LPCSTR name, LPCSTR text, REGSAM access,
                    SECURITY_ATTRIBUTES* security = nullptr, HKEY* keyOut = nullptr, DWORD* disposition = nullptr);
LONG Reg_SetStringW(HKEY root, LPCWSTR subKey, LPCWSTR name, LPCWSTR text, REGSAM access,
                    SECURITY_ATTRIBUTES* security = nullptr, HKEY* keyOut = nullptr, DWORD* disposition = nullptr);
LONG Reg_SetDWordA(HKEY root, LPCSTR subKey, LPCSTR name, DWORD value, REGSAM access,
                   SECURITY_ATTRIBUTES* security = nullptr, HKEY* keyOut = nullptr, DWORD* disposition = nullptr);
LONG Reg_SetDWordW(HKEY root, LPCWSTR subKey, LPCWSTR name, DWORD value, REGSAM access,
                   SECURITY_ATTRIBUTES* security = nullptr, HKEY* keyOut = nullptr, DWORD* disposition = nullptr);

// Opens the key and reads the value as RegQueryValueEx does. `keyOut` receives the key only when the read succeeds.
LONG Reg_QueryValueA(HKEY root, LPCSTR subKey, LPCSTR name, DWORD* type, BYTE* data, DWORD* size, REGSAM access,
                     HKEY* keyOut = nullptr);
LONG Reg_QueryValueW(HKEY root, LPCWSTR subKey, LPCWSTR name, DWORD* type, BYTE* data, DWORD* size, REGSAM access,
                     HKEY* keyOut = nullptr);

// Reads a value of any type as a text, which is always terminated. `size` is in characters with the terminator: the
// room on entry, then the size read or (ERROR_MORE_DATA, or no buffer) needed, and 0 after any other failure.
LONG Reg_GetStringA(HKEY root, LPCSTR subKey, LPCSTR name, LPSTR buffer, DWORD* size, REGSAM access,
                    HKEY* keyOut = nullptr);
LONG Reg_GetStringW(HKEY root, LPCWSTR subKey, LPCWSTR name, LPWSTR buffer, DWORD* size, REGSAM access,
                    HKEY* keyOut = nullptr);

// The value is 0 when nothing is read. Another type than REG_DWORD is ERROR_INVALID_DATA, although it has been read.
LONG Reg_GetDWordA(HKEY root, LPCSTR subKey, LPCSTR name, DWORD* value, REGSAM access, HKEY* keyOut = nullptr);
LONG Reg_GetDWordW(HKEY root, LPCWSTR subKey, LPCWSTR name, DWORD* value, REGSAM access, HKEY* keyOut = nullptr);
