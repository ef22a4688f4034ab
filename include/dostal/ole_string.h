/* OLE strings, which are terminated wide strings in task memory, and questions to the task allocator.
 *
 * A negative length means up to the terminator, and the A forms convert from the ANSI code page. The result is NULL for
 * a NULL text and when memory is short. Free it with OleString_Destroy or CoTaskMemFree. */
#pragma once

#include <brenvik/api.h>

#include <ole2.h>

ZO_BEGIN_DECLS

/* A new string with the text. */
LPOLESTR WINAPI OleString_CreateA(LPCSTR text, int length);
LPOLESTR WINAPI OleString_CreateW(LPCOLESTR text, int length);
LPOLESTR WINAPI OleString_Dup(LPCOLESTR text);

/* Replace a string's text. A NULL text frees the string; a shortage of memory leaves it to the caller. */
LPOLESTR WINAPI OleString_RecreateA(LPOLESTR string, LPCSTR text, int length);
LPOLESTR WINAPI OleString_RecreateW(LPOLESTR string, LPCOLESTR text, int length);

/* The first 259 characters of a string resource; NULL when there is none. */
LPOLESTR WINAPI OleString_FromResourceA(HINSTANCE module, UINT id);
LPOLESTR WINAPI OleString_FromResourceW(HINSTANCE module, UINT id);

/* Frees a string and sets the variable to NULL. A block that the task allocator disowns is reported and not freed. */
void WINAPI OleString_Destroy(LPOLESTR* string);

/* IMalloc's DidAlloc, GetSize and HeapMinimize. Without a task allocator they give -1, 0 and CoGetMalloc's failure. */
int WINAPI CoTaskMemDidAlloc(void* block);
ULONG WINAPI CoTaskMemGetSize(void* block);
HRESULT WINAPI CoTaskMemHeapMinimise(void);

ZO_END_DECLS
