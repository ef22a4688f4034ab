/* Deleting and reopening registry keys. A deletion returns a Win32 error code, and stops at the first error. */
#pragma once

#include <brenvik/api.h>

ZO_BEGIN_DECLS

/* They have nothing to do. Registry_Initialise returns 0. */
int WINAPI Registry_Initialise(void);
void WINAPI Registry_Uninitialise(void);

/* Deletes the key with all its subkeys. */
LONG WINAPI Reg_DeleteKeyTreeA(HKEY parent, LPCSTR name);
LONG WINAPI Reg_DeleteKeyTreeW(HKEY parent, LPCWSTR name);

/* ERROR_KEY_HAS_CHILDREN for a key with subkeys. Values do not count. */
LONG WINAPI Reg_DeleteKeyIfEmptyA(HKEY parent, LPCSTR name);
LONG WINAPI Reg_DeleteKeyIfEmptyW(HKEY parent, LPCWSTR name);

/* One or the other, asking only for KEY_READ and KEY_WRITE where they ask for KEY_ALL_ACCESS. */
LONG WINAPI Reg_DeleteKeyExA(HKEY parent, LPCSTR name, BOOL recursive);
LONG WINAPI Reg_DeleteKeyExW(HKEY parent, LPCWSTR name, BOOL recursive);

/* Another handle to an open key, which the caller closes, or NULL. A predefined key may come back as itself. */
HKEY WINAPI Reg_OpenKeyAgain(HKEY key, REGSAM access);
HKEY WINAPI Reg_OpenKeyAgainW(HKEY key, REGSAM access);

ZO_END_DECLS
