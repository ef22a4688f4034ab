/* GUIDs to and from their text in braces. A bad pointer raises an assertion and gives E_POINTER. */
#pragma once

#include <brenvik/api.h>

#include <ole2.h>

ZO_BEGIN_DECLS

/* The characters of the text, with its terminator. */
#define CCH_GUID 39

/* The result is CLSIDFromString's. The A form reads at most CCH_GUID bytes. */
HRESULT WINAPI ZoGUIDFromStringA(GUID* guid, LPCSTR text);
HRESULT WINAPI ZoGUIDFromStringW(GUID* guid, LPCOLESTR text);

/* Fill a buffer of CCH_GUID characters. */
HRESULT WINAPI ZoStringFromGUIDA(LPSTR buffer, REFGUID guid);
HRESULT WINAPI ZoStringFromGUIDW(LPOLESTR buffer, REFGUID guid);

ZO_END_DECLS
