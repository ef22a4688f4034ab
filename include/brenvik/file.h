/* The attributes and times of files, and the name of an open one. */
#pragma once

#include <brenvik/api.h>

ZO_BEGIN_DECLS

/* They have nothing to do. File_Initialise returns 0. */
int WINAPI File_Initialise(void);
void WINAPI File_Uninitialise(void);

/* The letters of the attributes, in the order DSTHRAC, in a buffer that all threads share. A destination receives
 * `count` characters (8 at most, and for a negative count), padded with zeros and unterminated when they fill it. */
LPCSTR WINAPI File_AttribToStringA(DWORD attributes, LPSTR destination, int count);
LPCWSTR WINAPI File_AttribToStringW(DWORD attributes, LPWSTR destination, int count);

/* The reverse, in any order and case. INVALID_FILE_ATTRIBUTES for NULL and for any other character. */
DWORD WINAPI File_StringToAttrib(LPCSTR letters);
DWORD WINAPI File_StringToAttribW(LPCWSTR letters);

/* TRUE when the two share the archive, hidden, read-only or system bit, or when the second has none of read-only,
 * hidden, system and temporary. */
BOOL WINAPI File_MatchAttributes(DWORD attributes, DWORD filter);

/* FALSE for failure, when File_GetAttributes stores INVALID_FILE_ATTRIBUTES. */
BOOL WINAPI File_SetAttributesA(LPCSTR path, DWORD attributes);
BOOL WINAPI File_SetAttributesW(LPCWSTR path, DWORD attributes);
BOOL WINAPI File_GetAttributesA(LPCSTR path, DWORD* attributes);
BOOL WINAPI File_GetAttributesW(LPCWSTR path, DWORD* attributes);

/* Whether the file exists with all of the required attributes and none of the excluded ones. */
BOOL WINAPI File_TestAttributesA(LPCSTR path, DWORD required, DWORD excluded);
BOOL WINAPI File_TestAttributesW(LPCWSTR path, DWORD required, DWORD excluded);

/* GetFileAttributesEx for every Windows. Returns the attributes, which are INVALID_FILE_ATTRIBUTES on failure. */
DWORD WINAPI GetFileAttributeDataA(LPCSTR path, WIN32_FILE_ATTRIBUTE_DATA* data);
DWORD WINAPI GetFileAttributeDataW(LPCWSTR path, WIN32_FILE_ATTRIBUTE_DATA* data);

#define ZOSFADF_ATTRIBUTES     0x001
#define ZOSFADF_CREATIONTIME   0x010
#define ZOSFADF_LASTACCESSTIME 0x020
#define ZOSFADF_LASTWRITETIME  0x040
#define ZOSFADF_SIZE           0x100 /* refused */

/* Changes the fields that the flags name; 0 names the attributes and all three times. */
BOOL WINAPI SetFileAttributeDataA(LPCSTR path, const WIN32_FILE_ATTRIBUTE_DATA* data, DWORD flags);
BOOL WINAPI SetFileAttributeDataW(LPCWSTR path, const WIN32_FILE_ATTRIBUTE_DATA* data, DWORD flags);

/* Every time is optional. They open the file, so they fail for a directory. */
BOOL WINAPI GetFileTimesA(LPCSTR path, FILETIME* creation, FILETIME* lastAccess, FILETIME* lastWrite);
BOOL WINAPI GetFileTimesW(LPCWSTR path, FILETIME* creation, FILETIME* lastAccess, FILETIME* lastWrite);
BOOL WINAPI SetFileTimesA(LPCSTR path, const FILETIME* creation, const FILETIME* lastAccess, const FILETIME* lastWrite);
BOOL WINAPI SetFileTimesW(LPCWSTR path, const FILETIME* creation, const FILETIME* lastAccess,
                          const FILETIME* lastWrite);

/* Reserved: they trace, move nothing, and return this value, which is not FALSE. */
#define FILE_MOVE_NOT_IMPLEMENTED 0x10000000
DWORD WINAPI File_MoveA(LPCSTR from, LPCSTR to, DWORD flags);
DWORD WINAPI File_MoveW(LPCWSTR from, LPCWSTR to, DWORD flags);

/* The path of a readable file that is not empty, terminated only when there is room; 0 for failure. The wide form
 * returns the full length. The ANSI form returns the length it copied, or the full length when there is no buffer. */
DWORD WINAPI GetFileNameFromHandleA(HANDLE file, LPSTR buffer, DWORD size);
DWORD WINAPI GetFileNameFromHandleW(HANDLE file, LPWSTR buffer, DWORD size);

ZO_END_DECLS
