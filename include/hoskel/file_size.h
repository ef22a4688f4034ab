/* The sizes of files and folder trees, and sizes as text. */
#pragma once

#include <brenvik/api.h>

ZO_BEGIN_DECLS

/* Not counted: the first call names the module whose strings 7006 and 7007 are the units and returns 1, later calls
 * return 0, and the first uninitialise ends it for everybody. -1 on failure. */
int WINAPI FileSize_Initialise(HINSTANCE module);
void WINAPI FileSize_Uninitialise(void);

/* Forgets the folder totals, which are otherwise kept however the folders change. */
void WINAPI FileSize_ClearCache(void);

/* The size in bytes of `path`, or of the entry `name` in it when that is not NULL. A folder is walked, and the thread's
 * messages are pumped before each subfolder. -1 for failure, for 4 GB or more, and when WM_QUIT arrives, which is
 * posted again. From 2 GB on the result is negative, and fails the calculation of an enclosing folder. */
LONG WINAPI FileSize_CalcA(LPCSTR path, LPCSTR name);
LONG WINAPI FileSize_CalcW(LPCWSTR path, LPCWSTR name);

/* Writes "2,047 bytes" or, from 2048 on, "2 KB", cut to the buffer and terminated. Digits are grouped as the user's
 * locale says, but always with commas. Returns `bufferSize`; the size 0xFFFFFFFF gives an empty text and 0. */
int WINAPI FileSize_ToStringA(LPSTR buffer, int bufferSize, DWORD size);
int WINAPI FileSize_ToStringW(LPWSTR buffer, int bufferSize, DWORD size);

ZO_END_DECLS
