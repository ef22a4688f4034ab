/* The family's own memory and string routines. They behave as their namesakes of the C library do, and like them check
 * no argument. The compares return the difference of the first pair that differs, with ANSI characters taken as signed
 * and bytes and wide characters as unsigned. */
#pragma once

#include <brenvik/api.h>

ZO_BEGIN_DECLS

void* WINAPI Rt_memset(void* destination, int value, UINT length);
/* Copies forward, even when the blocks overlap. */
void* WINAPI Rt_memcpy(void* destination, const void* source, UINT length);
void* WINAPI Rt_memmove(void* destination, const void* source, UINT length);
int WINAPI Rt_memcmp(const void* first, const void* second, UINT length);

int WINAPI Rt_strlen(LPCSTR text);
int WINAPI Rt_wcslen(LPCWSTR text);
/* A limit of 0 or less gives 0. */
int WINAPI Rt_strnlen(LPCSTR text, int limit);
int WINAPI Rt_wcsnlen(LPCWSTR text, int limit);

int WINAPI Rt_strcmp(LPCSTR first, LPCSTR second);
int WINAPI Rt_wcscmp(LPCWSTR first, LPCWSTR second);
/* A count of 0 or less gives 0. */
int WINAPI Rt_strncmp(LPCSTR first, LPCSTR second, int count);
int WINAPI Rt_wcsncmp(LPCWSTR first, LPCWSTR second, int count);

LPSTR WINAPI Rt_strcpy(LPSTR destination, LPCSTR source);
LPWSTR WINAPI Rt_wcscpy(LPWSTR destination, LPCWSTR source);
/* Pad a short source with terminators, and leave a long one unterminated. */
LPSTR WINAPI Rt_strncpy(LPSTR destination, LPCSTR source, UINT count);
LPWSTR WINAPI Rt_wcsncpy(LPWSTR destination, LPCWSTR source, UINT count);
LPSTR WINAPI Rt_strcat(LPSTR destination, LPCSTR source);
LPWSTR WINAPI Rt_wcscat(LPWSTR destination, LPCWSTR source);
/* Append at most `count` characters and then a terminator. */
LPSTR WINAPI Rt_strncat(LPSTR destination, LPCSTR source, UINT count);
LPWSTR WINAPI Rt_wcsncat(LPWSTR destination, LPCWSTR source, UINT count);

/* The terminator can be searched for. */
LPSTR WINAPI Rt_strchr(LPCSTR text, int character);
LPWSTR WINAPI Rt_wcschr(LPCWSTR text, int character);
LPSTR WINAPI Rt_strrchr(LPCSTR text, int character);
LPWSTR WINAPI Rt_wcsrchr(LPCWSTR text, int character);
LPSTR WINAPI Rt_strstr(LPCSTR text, LPCSTR part);
LPWSTR WINAPI Rt_wcsstr(LPCWSTR text, LPCWSTR part);

/* Change the case of one character by the system's rules. */
int WINAPI Rt_tolower(int character);
int WINAPI Rt_towlower(int character);
int WINAPI Rt_toupper(int character);
int WINAPI Rt_towupper(int character);

/* Tells the user that a pure virtual function was called, and ends the process with exit code 1. */
DECLSPEC_NORETURN void WINAPI Rt_purecall(void);

ZO_END_DECLS
