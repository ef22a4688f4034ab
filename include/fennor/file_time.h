/* A FILETIME as text in the user's locale, and as a duration. */
#pragma once

#include <brenvik/api.h>

ZO_BEGIN_DECLS

#define FTS_TIME       0x0001
#define FTS_DATE       0x0002
#define FTS_DATETIME   0x0003
#define FTS_TIMEDATE   0x0007
#define FTS_DURATION   0x0008
#define FTS_LAYOUTMASK 0x000F

#define FTS_NOSECONDS    0x0100
#define FTS_FORCE24HOUR  0x0400
#define FTS_NOTIMEMARKER 0x0800
#define FTS_MILLISECONDS 0x1000 /* implies the two before it */

/* They have nothing to do. */
void WINAPI FileTimeString_Initialise(void);
void WINAPI FileTimeString_Uninitialise(void);

/* Writes `count` characters (negative: 46 ANSI or 44 wide ones), padded with zeros and unterminated when the text fills
 * them. The hours run to 23 in every locale; where that overrides the locale's 12-hour clock the AM/PM marker goes as
 * well, and FTS_FORCE24HOUR alone keeps it. FALSE for failure. */
BOOL WINAPI FileTimeStringA(const FILETIME* time, UINT type, LPSTR buffer, int count);
BOOL WINAPI FileTimeStringW(const FILETIME* time, UINT type, LPWSTR buffer, int count);

/* Reserved: they write nothing and return 0. */
int WINAPI FileTimeFromStringA(LPCSTR text, UINT type, FILETIME* time, LPCSTR* end, void* reserved);
int WINAPI FileTimeFromStringW(LPCWSTR text, UINT type, FILETIME* time, LPCWSTR* end, void* reserved);

#define FTD_TOTAL       0x0
#define FTD_REMAINDER   0x1 /* 0 to 59 */
#define FTD_WHOLE_HOURS 0x2 /* the total, rounded down to an hour; wins over FTD_REMAINDER */

/* The whole units of a duration. */
LONG WINAPI FileTime_GetHours(const FILETIME* duration);
ULONG WINAPI FileTime_GetMinutes(const FILETIME* duration, UINT flags);
ULONG WINAPI FileTime_GetSeconds(const FILETIME* duration, UINT flags);

ZO_END_DECLS
