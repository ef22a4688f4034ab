/* Automation strings. NULL is a BSTR too, and stands for no string.
 *
 * A negative length means up to the terminator, and the A forms convert from the ANSI code page. A function that
 * returns a BSTR returns NULL when memory is short, and then leaves the BSTR that it was given to the caller. */
#pragma once

#include <brenvik/api.h>

#include <ole2.h>

ZO_BEGIN_DECLS

/* With no text, `length` characters that are not set; NULL for a negative length. To the A form an empty text is none.
 */
BSTR WINAPI BSTR_CreateA(LPCSTR text, int length);
BSTR WINAPI BSTR_CreateW(LPCOLESTR text, int length);

/* Replace a string's text or add to it, and return the string to use from then on. */
BSTR WINAPI BSTR_RecreateA(BSTR string, LPCSTR text, int length);
BSTR WINAPI BSTR_RecreateW(BSTR string, LPCOLESTR text, int length);
BSTR WINAPI BSTR_AppendA(BSTR string, LPCSTR text, int length);
BSTR WINAPI BSTR_AppendW(BSTR string, LPCOLESTR text, int length);

/* The first 259 characters of a string resource; NULL when there is none. */
BSTR WINAPI BSTR_FromResourceA(HINSTANCE module, UINT id);
BSTR WINAPI BSTR_FromResourceW(HINSTANCE module, UINT id);

/* The system's text for an error, on one line and without its full stop; NULL when there is none. */
BSTR WINAPI BSTR_FromWin32Error(DWORD error);

/* Copy a string up to its first NUL character. BSTR_Redup replaces `string`, and frees it when the source is NULL. */
BSTR WINAPI BSTR_Dup(BSTR source);
BSTR WINAPI BSTR_Redup(BSTR string, BSTR source);

/* Frees a string and sets the variable to NULL. */
void WINAPI BSTR_Destroy(BSTR* string);

/* Gives a string the length `size` in bytes, and the bytes when there are any. FALSE leaves the string as it was. */
BOOL WINAPI SysReallocStringByteLen(BSTR* string, LPCSTR bytes, UINT size);

/* The difference of the first characters that differ. NULL comes before everything, even before NULL. */
int WINAPI BSTR_Cmp(BSTR first, BSTR second);

ZO_END_DECLS
