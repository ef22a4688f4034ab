/* Numbers to and from decimal text. */
#pragma once

#include <brenvik/api.h>

ZO_BEGIN_DECLS

/* Counted: 0, or -1 for failure. The library holds one reference itself. */
int WINAPI LongToString_Initialise(void);
void WINAPI LongToString_Uninitialise(void);

/* Each thread has an ANSI and a wide result buffer, which these functions share: a text is valid until the thread's
 * next call for the same character set. When the buffer cannot be allocated the text is empty. */
LPCSTR WINAPI LongToStringA(LONG value);
LPCWSTR WINAPI LongToStringW(LONG value);
LPCSTR WINAPI ULongToStringA(ULONG value);
LPCWSTR WINAPI ULongToStringW(ULONG value);
LPCSTR WINAPI LLongToStringA(LONGLONG value);
LPCWSTR WINAPI LLongToStringW(LONGLONG value);
LPCSTR WINAPI ULLongToStringA(ULONGLONG value);
LPCWSTR WINAPI ULLongToStringW(ULONGLONG value);

/* The same, filled with zeros to the low 7 bits of the width, and cut at 127 characters. */
LPCSTR WINAPI LongToStringPadA(LONG value, int width);
LPCWSTR WINAPI LongToStringPadW(LONG value, int width);
LPCSTR WINAPI ULongToStringPadA(ULONG value, int width);
LPCWSTR WINAPI ULongToStringPadW(ULONG value, int width);
LPCSTR WINAPI DoubleToStringPadA(double value, int width, int precision);
LPCWSTR WINAPI DoubleToStringPadW(double value, int width, int precision);

/* Into the caller's buffer, filled with blanks to the width. A positive count is the most characters to write, and a
 * text that fills it is not terminated; 0 stands for 21, or 41 for a double. A negative count is the size of a buffer
 * that is always terminated. The result is the text's length, or else the count as given: when the text was cut, and
 * when it fills a buffer of negative count. A negative width puts the blanks after the text; a width or precision of
 * any size gives the start of the text that it makes. */
int WINAPI ltostr(LONG value, LPSTR buffer, int count, int width);
int WINAPI ltowcs(LONG value, LPWSTR buffer, int count, int width);
int WINAPI ultostr(ULONG value, LPSTR buffer, int count, int width);
int WINAPI ultowcs(ULONG value, LPWSTR buffer, int count, int width);
int WINAPI dtostr(double value, LPSTR buffer, int count, int width, int precision);
int WINAPI dtowcs(double value, LPWSTR buffer, int count, int width, int precision);

/* They have nothing to do. LongFromString_Initialise returns 0. */
int WINAPI LongFromString_Initialise(void);
void WINAPI LongFromString_Uninitialise(void);

/* Skips white space and zeros in any mix, and reads a signed number; 0 for none. An overflow gives the limit, sets
 * errno to ERANGE and stops after the digit that caused it. The optional `end` receives where the scan stopped. */
LONG WINAPI LongFromStringA(LPCSTR text, LPCSTR* end);

/* Reserved: they trace, raise an assertion, and return 0 without writing `end`. */
LONG WINAPI LongFromStringW(LPCWSTR text, LPCWSTR* end);
ULONG WINAPI ULongFromStringA(LPCSTR text, LPCSTR* end);
ULONG WINAPI ULongFromStringW(LPCWSTR text, LPCWSTR* end);
double WINAPI DoubleFromStringA(LPCSTR text, LPCSTR* end);
double WINAPI DoubleFromStringW(LPCWSTR text, LPCWSTR* end);

ZO_END_DECLS
