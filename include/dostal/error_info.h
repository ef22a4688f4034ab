/* The thread's error information, and Automation's exception records. Any text may be NULL. */
#pragma once

#include <brenvik/api.h>

#include <ole2.h>

ZO_BEGIN_DECLS

/* Replace the calling thread's error information. */
HRESULT WINAPI ErrorInfo_SetDescA(LPCSTR description);
HRESULT WINAPI ErrorInfo_SetDescW(LPCOLESTR description);
HRESULT WINAPI ErrorInfo_SetA(LPCSTR description, LPCSTR source, REFGUID guid);
HRESULT WINAPI ErrorInfo_SetW(LPCOLESTR description, LPCOLESTR source, REFGUID guid);
HRESULT WINAPI ErrorInfo_SetHelpA(LPCSTR description, LPCSTR source, REFGUID guid, LPCSTR helpFile, DWORD helpContext);
HRESULT WINAPI ErrorInfo_SetHelpW(LPCOLESTR description, LPCOLESTR source, REFGUID guid, LPCOLESTR helpFile,
                                  DWORD helpContext);

/* Fill a record, whatever it held. It has a code or a status: both together are E_INVALIDARG. */
HRESULT WINAPI EXCEPINFO_InitA(EXCEPINFO* record, WORD code, SCODE status, LPCSTR source, LPCSTR description,
                               LPCSTR helpFile, DWORD helpContext);
HRESULT WINAPI EXCEPINFO_InitW(EXCEPINFO* record, WORD code, SCODE status, LPCOLESTR source, LPCOLESTR description,
                               LPCOLESTR helpFile, DWORD helpContext);
HRESULT WINAPI EXCEPINFO_InitCallback(EXCEPINFO* record, WORD code, SCODE status, HRESULT(WINAPI* fillIn)(EXCEPINFO*));

/* Frees a record's three strings and sets them to NULL. */
HRESULT WINAPI EXCEPINFO_Clear(EXCEPINFO* record);

ZO_END_DECLS
