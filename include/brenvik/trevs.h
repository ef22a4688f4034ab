/* Trevs, the recursive file search.
 *
 * A search reports the matches of a directory in the order of the file system, and then walks its sub-directories in
 * the same way. A junction or a link to a directory is reported as a directory but not walked. It belongs to one caller
 * at a time. Entries are counted, outlive their search, and may cross threads.
 */
#pragma once

#include <brenvik/api.h>

ZO_BEGIN_DECLS

/* Negative is failure. */
typedef LONG TrevsResult;

#define TREVS_RC_OK                       0
#define TREVS_RC_NO_CURRENT_NODE          (-1002)
#define TREVS_RC_INVALID_DIRECTORY        (-1003)
#define TREVS_RC_NO_MORE_DATA             (-1004)
#define TREVS_RC_OUT_OF_MEMORY            (-1005)
#define TREVS_RC_NOT_IMPLEMENTED          (-1006)
#define TREVS_RC_INVALID_SEARCH_TYPE      (-1007)
#define TREVS_RC_INVALID_SEARCH_PROTOCOL  (-1008)
#define TREVS_RC_UNEXPECTED               (-1009)
#define TREVS_RC_DOTS_IN_RECURSIVE_SEARCH (-1010)
#define TREVS_RC_SEARCH_CANCELLED         (-1011)
#define TREVS_RC_FTP_INIT_FAILED          (-1012)
#define TREVS_RC_FTP_CONNECTION_FAILED    (-1013)

#define TREVS_F_FILES           0x00001
#define TREVS_F_DIRECTORIES     0x00002
#define TREVS_F_TYPEMASK        0x00FFF /* with none of these bits, files are reported */
#define TREVS_F_RECURSIVE       0x10000
#define TREVS_F_DIRECTORY_PARTS 0x40000

typedef struct TrevsSearch* TrevsSearchHandle;

typedef struct TrevsText {
    LPCSTR begin;
    LPCSTR end;
} TrevsText;

/* The examples are for C:\dir\sub\name.tar.gz. The path and the short name are terminated; the rest lie in the path. */
#pragma pack(push, 4)
typedef struct TrevsEntry {
    DWORD attributes;
    TrevsText path;
    TrevsText shortName; /* empty when the file system has none */
    CHAR drive;          /* 0 for a network path */
    TrevsText directory; /* "\dir\sub\" */
    TrevsText fileName;  /* "name.tar" */
    TrevsText fileExt;   /* "gz" */
    struct {
        const TrevsText* begin;
        const TrevsText* end;
    } directoryParts; /* "\", "dir\" and "sub\", with TREVS_F_DIRECTORY_PARTS */
    FILETIME creationTime;
    FILETIME lastWriteTime;
    FILETIME lastAccessTime;
    ULONGLONG size;
} TrevsEntry;
#pragma pack(pop)
ZO_PIN_LAYOUT(sizeof(TrevsEntry) == 88 && offsetof(TrevsEntry, creationTime) == 56);

/* The root (NULL: the current directory) may be in double quotes, and may follow "file://". A NULL pattern is "*.*". On
 * success the search stands on its first entry; otherwise the handle is NULL, with TREVS_RC_NO_MORE_DATA for no match.
 * A root whose full path does not fit in MAX_PATH characters is TREVS_RC_INVALID_DIRECTORY, a pattern that does not fit
 * matches nothing, and a sub-directory whose path does not fit is passed over.
 */
TrevsResult WINAPI Trevs_StartSearch(LPCSTR root, LPCSTR pattern, UINT flags, TrevsSearchHandle* search);

/* NULL does nothing. */
void WINAPI Trevs_EndSearch(TrevsSearchHandle search);

/* Moving past the last entry gives TREVS_RC_NO_MORE_DATA, and every call after that TREVS_RC_NO_CURRENT_NODE. The
 * caller releases an entry that it is given. After TREVS_RC_OUT_OF_MEMORY the search can go on, without what did not
 * fit. */
TrevsResult WINAPI Trevs_Advance(TrevsSearchHandle search);
TrevsResult WINAPI Trevs_GetEntry(TrevsSearchHandle search, const TrevsEntry** entry);
TrevsResult WINAPI Trevs_AdvanceAndGetEntry(TrevsSearchHandle search, const TrevsEntry** entry);

/* The result of the latest of those three. */
TrevsResult WINAPI Trevs_GetSearchResult(TrevsSearchHandle search);

/* Returns 0 to cancel the search. The entry is only lent. */
typedef int(WINAPI* TrevsEntryCallback)(const TrevsEntry* entry, void* parameter);

/* A whole search. TREVS_RC_OK when it ran to its end, even with no match. */
TrevsResult WINAPI Trevs_ForEachEntry(LPCSTR root, LPCSTR pattern, UINT flags, TrevsEntryCallback callback,
                                      void* parameter);

/* Take and give up a reference. Both accept NULL. */
TrevsResult WINAPI Trevs_ShareEntry(const TrevsEntry* entry, const TrevsEntry** shared);
void WINAPI Trevs_ReleaseEntry(const TrevsEntry* entry);

/* The entries that are alive in the whole process. */
TrevsResult WINAPI Trevs_CountLiveEntries(TrevsSearchHandle search, UINT* count);

/* The functions that copy a text return the characters copied, or without a buffer the text's length. They pad the
 * buffer with zeros, and do not terminate a text that fills it. */
UINT WINAPI Trevs_GetResultText(TrevsResult result, LPSTR buffer, UINT size);
UINT WINAPI Trevs_GetSearchResultText(TrevsSearchHandle search, LPSTR buffer, UINT size);
UINT WINAPI Trevs_GetEntryPath(const TrevsEntry* entry, LPSTR buffer, UINT size);
UINT WINAPI Trevs_GetEntryDirectory(const TrevsEntry* entry, LPSTR buffer, UINT size);
UINT WINAPI Trevs_GetEntryDirectoryPath(const TrevsEntry* entry, LPSTR buffer, UINT size); /* with the drive */
UINT WINAPI Trevs_GetEntryFileName(const TrevsEntry* entry, LPSTR buffer, UINT size);      /* with the extension */
UINT WINAPI Trevs_GetEntryShortName(const TrevsEntry* entry, LPSTR buffer, UINT size);
UINT WINAPI Trevs_GetEntryStem(const TrevsEntry* entry, LPSTR buffer, UINT size);
UINT WINAPI Trevs_GetEntryExtension(const TrevsEntry* entry, LPSTR buffer, UINT size);

/* A negative index gives the number of parts. */
UINT WINAPI Trevs_GetEntryDirectoryPart(const TrevsEntry* entry, int index, LPSTR buffer, UINT size);

/* The drive letter in upper case, or 0. */
void WINAPI Trevs_GetEntryDrive(const TrevsEntry* entry, CHAR* drive);

/* The attribute's bit, or 0. No entry is a link. */
BOOL WINAPI Trevs_IsReadOnlyEntry(const TrevsEntry* entry);
BOOL WINAPI Trevs_IsFileDirectory(const TrevsEntry* entry);
BOOL WINAPI Trevs_IsLinkEntry(const TrevsEntry* entry);

/* The change time is the write time. */
void WINAPI Trevs_GetEntrySize(const TrevsEntry* entry, ULONGLONG* size);
FILETIME WINAPI Trevs_GetEntryCreationTime(const TrevsEntry* entry);
FILETIME WINAPI Trevs_GetEntryWriteTime(const TrevsEntry* entry);
FILETIME WINAPI Trevs_GetEntryAccessTime(const TrevsEntry* entry);
FILETIME WINAPI Trevs_GetEntryChangeTime(const TrevsEntry* entry);

typedef struct TrevsRoot {
    CHAR name[4]; /* "C:\" */
} TrevsRoot;

/* Fills as many slots as there are, which may be NULL, and returns the number of drives that hold a volume. */
UINT WINAPI Trevs_ListDriveRoots(TrevsRoot* roots, UINT count);

ZO_END_DECLS
