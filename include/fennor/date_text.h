/* Local dates and times in the fixed English layouts of the C library. Times are 32 bits wide. */
#pragma once

#include <brenvik/api.h>

#include <time.h>

ZO_BEGIN_DECLS

/* "02 Jan 1980", in the buffer of the system runtime's ctime. NULL for a time that ctime refuses. */
LPSTR WINAPI cdate(const __time32_t* time);
LPWSTR WINAPI _wcdate(const __time32_t* time);

/* Read "Wed Jan 02 10:30:00 1980" and "02 Jan 1980" by position. -1 for a text that ends before its year, and for a
 * time out of range. An unknown month is December of the year before. */
__time32_t WINAPI strtotime(LPCSTR text);
__time32_t WINAPI strtodate(LPCSTR text);

/* They read their numbers with LongFromStringW, which is reserved, and so return -1. */
__time32_t WINAPI _wcstotime(LPCWSTR text);
__time32_t WINAPI _wcstodate(LPCWSTR text);

ZO_END_DECLS
