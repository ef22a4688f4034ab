/* Making variants and their dates. */
#pragma once

#include <brenvik/api.h>

#include <ole2.h>

ZO_BEGIN_DECLS

/* Initialise a variant, whatever it held, with a number or with a new BSTR. */
void WINAPI VARIANT_InitI4(VARIANT* variant, LONG value);
void WINAPI VARIANT_InitBSTRA(VARIANT* variant, LPCSTR text);
void WINAPI VARIANT_InitBSTRW(VARIANT* variant, LPCOLESTR text);

/* Fails with the system's error for a bad file time, and with E_INVALIDARG for one that no DATE can hold. */
HRESULT WINAPI FileTimeToVariantTime(const FILETIME* time, DATE* date);

/* Reserved: E_NOTIMPL. */
HRESULT WINAPI VariantTimeToFileTime(DATE date, FILETIME* time);

ZO_END_DECLS
