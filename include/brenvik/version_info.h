/* The version of a library, as it tells it itself, and of a file, as its version resource has it. */
#pragma once

#include <brenvik/module_version.h>

#include <stdarg.h>

ZO_BEGIN_DECLS

#define LIBVER_ASK_FAMILY  0x1 /* ask "ZoDllGetVersion" first */
#define LIBVER_NO_FALLBACK 0x2 /* do not ask "DllGetVersion" */

/* Loads the library and asks it; the caller sets cbSize. Failure gives FALSE with the last error set. */
BOOL WINAPI LibVer_GetVersionInfoA(LPCSTR library, DLLVERSIONINFO* info, UINT flags);
BOOL WINAPI LibVer_GetVersionInfoW(LPCWSTR library, DLLVERSIONINFO* info, UINT flags);

/* MAKELONG(minor, major), or 0. */
DWORD WINAPI LibVer_GetVersionA(LPCSTR library, UINT flags);
DWORD WINAPI LibVer_GetVersionW(LPCWSTR library, UINT flags);

/* The lengths leave out the terminators. */
typedef struct VerInfoString {
    UINT keyLength;
    LPCSTR key;
    UINT valueLength;
    LPCSTR value;
} VerInfoString;
ZO_PIN_LAYOUT(sizeof(VerInfoString) == 16);

typedef struct VerInfoStringTable {
    WORD language; /* not decoded: always 0xFFFF */
    WORD codePage; /* likewise */
    UINT stringCount;
    const VerInfoString* strings;
} VerInfoStringTable;
ZO_PIN_LAYOUT(sizeof(VerInfoStringTable) == 12);

/* The summary of a version resource. The version texts read like "3.7.01.0122". */
#define ZO_VERINFO_FIELDS(Text)                                                                                        \
    WORD fileVersion[4];                                                                                               \
    int fileVersionLength;                                                                                             \
    Text fileVersionText;                                                                                              \
    WORD productVersion[4];                                                                                            \
    int productVersionLength;                                                                                          \
    Text productVersionText;                                                                                           \
    DWORD fileFlagsMask;                                                                                               \
    DWORD fileFlags;                                                                                                   \
    DWORD fileOS;                                                                                                      \
    DWORD fileType;                                                                                                    \
    DWORD fileSubtype;                                                                                                 \
    FILETIME fileTime; /* the resource's date, or else the file's last write time */                                   \
    UINT stringTableCount;                                                                                             \
    VerInfoStringTable* stringTables;

typedef struct VerInfoBlockA {
    ZO_VERINFO_FIELDS(LPCSTR)
} VerInfoBlockA, VerInfoBlock;

/* Never has string tables. */
typedef struct VerInfoBlockW {
    ZO_VERINFO_FIELDS(LPCWSTR)
} VerInfoBlockW;

#undef ZO_VERINFO_FIELDS
ZO_PIN_LAYOUT(sizeof(VerInfoBlockA) == 68 && offsetof(VerInfoBlockA, fileTime) == 52);

/* Counted: 0, or -1 for failure. */
int WINAPI VerInfo_Initialise(void);
void WINAPI VerInfo_Uninitialise(void);

/* NULL without a usable version resource and when memory runs out. Damaged string tables are read as far as they go. */
VerInfoBlockA* WINAPI VerInfo_CreateA(LPCSTR file);
VerInfoBlockW* WINAPI VerInfo_CreateW(LPCWSTR file);
void WINAPI VerInfo_DestroyA(VerInfoBlockA* block);
void WINAPI VerInfo_DestroyW(VerInfoBlockW* block);

/* wsprintf with five more tokens: %j, %n, %r and %b for the numbers of the file version, and %Y for the year. The
 * buffer must hold the text, of up to 1024 characters. Returns its length, or -1. */
int WINAPIV VerInfo_FormatA(const VerInfoBlockA* block, LPSTR buffer, DWORD reserved, LPCSTR format, ...);
int WINAPIV VerInfo_FormatW(const VerInfoBlockW* block, LPWSTR buffer, DWORD reserved, LPCWSTR format, ...);
int WINAPI VerInfo_FormatVA(const VerInfoBlockA* block, LPSTR buffer, DWORD reserved, LPCSTR format, va_list values);
int WINAPI VerInfo_FormatVW(const VerInfoBlockW* block, LPWSTR buffer, DWORD reserved, LPCWSTR format, va_list values);

ZO_END_DECLS
