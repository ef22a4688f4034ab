/* Directories and drives. */
#pragma once

#include <brenvik/api.h>

ZO_BEGIN_DECLS

/* Creates a directory with its missing parents. One that exists already gives TRUE and the last error
 * ERROR_FILE_EXISTS; a file in its place gives FALSE and ERROR_ALREADY_EXISTS. */
BOOL WINAPI CreateDirectoryRecurseA(LPCSTR path, SECURITY_ATTRIBUTES* security);
BOOL WINAPI CreateDirectoryRecurseW(LPCWSTR path, SECURITY_ATTRIBUTES* security);

/* Reserved: they trace, delete nothing and return FALSE. */
BOOL WINAPI DeleteDirectoryRecurseA(LPCSTR path, BOOL force, DWORD reserved);
BOOL WINAPI DeleteDirectoryRecurseW(LPCWSTR path, BOOL force, DWORD reserved);

#define ZODIRF_RECURSE 0x1
#define ZODIRF_FORCE   0x2

/* The system's functions, or with ZODIRF_RECURSE the two above. */
BOOL WINAPI File_CreateDirectoryA(LPCSTR path, UINT flags);
BOOL WINAPI File_CreateDirectoryW(LPCWSTR path, UINT flags);
BOOL WINAPI File_RemoveDirectoryA(LPCSTR path, UINT flags);
BOOL WINAPI File_RemoveDirectoryW(LPCWSTR path, UINT flags);

#define ZODRIVE_UNKNOWN_MEDIA (-1) /* also a drive that is not ready */
#define ZODRIVE_NOT_FLOPPY    0
#define ZODRIVE_FLOPPY        1
#define ZODRIVE_CANNOT_OPEN   2

/* What the drive with this letter holds: one of the values above. */
int WINAPI Drive_IsFloppy(CHAR letter);
int WINAPI Drive_IsFloppyW(WCHAR letter);

ZO_END_DECLS
