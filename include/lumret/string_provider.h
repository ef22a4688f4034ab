/* A control's text: a counted string, NULL, or a callback value that stands for asking the parent each time.
 *
 * Sizes are those of QSTRING_GetA: 0 is no bound, or with no buffer asks for the length; n allows n characters and
 * promises no terminator; -n is a buffer of n characters that is terminated. */
#pragma once

#include <brenvik/qstring.h>

ZO_BEGIN_DECLS

/* The WM_NOTIFY request for a callback text. The parent copies at most `size` characters and answers how many; for a
 * size of 0 it answers the text's length. */
typedef struct CaptionNotifyA {
    NMHDR hdr;
    LPSTR buffer; /* may be NULL */
    int size;
} CaptionNotifyA;

typedef struct CaptionNotifyW {
    NMHDR hdr;
    LPWSTR buffer;
    int size;
} CaptionNotifyW;
ZO_PIN_LAYOUT(sizeof(CaptionNotifyA) == 20 && sizeof(CaptionNotifyW) == 20);

typedef CaptionNotifyA CaptionNotify;

/* Stores a text, or the callback value, in `member`. A string stays as it was when memory is short. */
void WINAPI StrPrv_SetTextA(HWND control, HQSTRINGA* member, LPCSTR text, LPCSTR callback);
void WINAPI StrPrv_SetTextW(HWND control, HQSTRINGW* member, LPCWSTR text, LPCWSTR callback);

/* Reads `member`, or asks the parent with the notification `code`. The number of characters; -1 for a NULL member. */
int WINAPI StrPrv_GetTextA(HWND control, LPCSTR member, int size, LPSTR buffer, LPCSTR callback, UINT code);
int WINAPI StrPrv_GetTextW(HWND control, LPCWSTR member, int size, LPWSTR buffer, LPCWSTR callback, UINT code);

/* The A or the W form, by a flag. `member` of the first is the address of a handle of that width. */
void WINAPI StrPrv_SetText(HWND control, void* member, const void* text, const void* callback, BOOL wide);
int WINAPI StrPrv_GetText(HWND control, HQSTRING member, int size, void* buffer, const void* callback, UINT code,
                          BOOL wide);

ZO_END_DECLS
