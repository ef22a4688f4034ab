// The family's own number parsers. Callers rely on how they differ from the C library's:
//  - a number starts with a digit or a sign, never with a letter, and "0x" is skipped in base 0 only;
//  - `end` receives the place where the scan stopped, also when there was no number;
//  - an overflow sets errno to ERANGE, gives the limit, and ends the scan just after the digit that caused it.
// A library that calls them links msvcrt, for errno.
#pragma once

#include <windows.h>

LONG Rt_strtol(LPCSTR text, LPCSTR* end, int base);
LONG Rt_wcstol(LPCWSTR text, LPCWSTR* end, int base);

// A minus sign negates the value, which wraps round.
ULONG Rt_strtoul(LPCSTR text, LPCSTR* end, int base);
ULONG Rt_wcstoul(LPCWSTR text, LPCWSTR* end, int base);
