/* Path names as text. Backslash and slash both separate; a separator that is added is a backslash.
 * A destination for a whole path holds MAX_PATH characters. */
#pragma once

#include <brenvik/api.h>

ZO_BEGIN_DECLS

/* The sizes of the buffers that receive the pieces of a path. */
#define ZO_MAX_DRIVE     3
#define ZO_MAX_COMPONENT 256

/* Splits into "C:", "\dir\", "name" and ".ext", each cut to its buffer, and returns where the name starts in the path.
 * Every buffer is optional. */
LPCSTR WINAPI splitpathA(LPCSTR path, LPSTR drive, LPSTR directory, LPSTR name, LPSTR extension);
LPCWSTR WINAPI splitpathW(LPCWSTR path, LPWSTR drive, LPWSTR directory, LPWSTR name, LPWSTR extension);

/* The reverse, adding a missing ':', separator or '.'. Every piece is optional, and the destination must hold them. */
LPSTR WINAPI makepathA(LPSTR destination, LPCSTR drive, LPCSTR directory, LPCSTR name, LPCSTR extension);
LPWSTR WINAPI makepathW(LPWSTR destination, LPCWSTR drive, LPCWSTR directory, LPCWSTR name, LPCWSTR extension);

/* Splits into "C:\dir\" and "name.ext", and returns the path. Both buffers are optional. */
LPCSTR WINAPI splitpathonfileA(LPCSTR path, LPSTR folder, LPSTR file);
LPCWSTR WINAPI splitpathonfileW(LPCWSTR path, LPWSTR folder, LPWSTR file);

/* Places the file name of one path in the folder that the other names. Either may be NULL. The result is cut to fit. */
LPSTR WINAPI joinpathonfileA(LPSTR destination, LPCSTR folder, LPCSTR filePath);
LPWSTR WINAPI joinpathonfileW(LPWSTR destination, LPCWSTR folder, LPCWSTR filePath);

/* The prefix, a separator, and what follows the first occurrence of `base` in the path (all of it for NULL). When the
 * base does not occur the whole path follows the prefix directly. The destination must hold prefix and path. */
LPSTR WINAPI Path_RebaseA(LPCSTR path, LPSTR destination, LPCSTR base, LPCSTR prefix);
LPWSTR WINAPI Path_RebaseW(LPCWSTR path, LPWSTR destination, LPCWSTR base, LPCWSTR prefix);

/* The path as seen from the base directory, ignoring case; the path itself when they share no directory. The result is
 * cut to fit. */
LPSTR WINAPI Path_MakeRelativeA(LPCSTR path, LPCSTR base, LPSTR destination);
LPWSTR WINAPI Path_MakeRelativeW(LPCWSTR path, LPCWSTR base, LPWSTR destination);

/* How often the character occurs. */
int WINAPI Path_CountCharA(LPCSTR text, CHAR character);
int WINAPI Path_CountCharW(LPCWSTR text, WCHAR character);

/* How many leading characters are equal, with regard to case. */
int WINAPI Path_CommonPrefixLengthA(LPCSTR first, LPCSTR second);
int WINAPI Path_CommonPrefixLengthW(LPCWSTR first, LPCWSTR second);

/* Three names for one function, which gives a path that is not empty a separator at its end, and returns the path. */
LPSTR WINAPI Path_EnsureTrailingSeparatorA(LPSTR path);
LPWSTR WINAPI Path_EnsureTrailingSeparatorW(LPWSTR path);
LPSTR WINAPI EnsureFolderEndA(LPSTR path);
LPWSTR WINAPI EnsureFolderEndW(LPWSTR path);
LPSTR WINAPI File_EnsureFolderEndA(LPSTR path);
LPWSTR WINAPI File_EnsureFolderEndW(LPWSTR path);

/* Two names for one function, which takes one separator off the end, and returns the path. */
LPSTR WINAPI Path_RemoveTrailingSeparatorA(LPSTR path);
LPWSTR WINAPI Path_RemoveTrailingSeparatorW(LPWSTR path);
LPSTR WINAPI RemoveFolderEndA(LPSTR path);
LPWSTR WINAPI RemoveFolderEndW(LPWSTR path);

/* The same for any delimiter. They return the new terminator when they changed the text, and else its last character.
 * An empty text is returned as it is. */
LPSTR WINAPI EnsureFolderEndDelimA(LPSTR text, CHAR delimiter);
LPWSTR WINAPI EnsureFolderEndDelimW(LPWSTR text, WCHAR delimiter);
LPSTR WINAPI RemoveFolderEndDelimA(LPSTR text, CHAR delimiter);
LPWSTR WINAPI RemoveFolderEndDelimW(LPWSTR text, WCHAR delimiter);

/* TRUE with the path itself when it is a folder, or else with the existing folder before its last backslash. Otherwise
 * FALSE with the current directory. */
BOOL WINAPI File_GetFolderA(LPCSTR path, LPSTR destination);
BOOL WINAPI File_GetFolderW(LPCWSTR path, LPWSTR destination);

#define ZODOTSF_NOT_PARENT  0x1 /* ".." does not count */
#define ZODOTSF_NOT_CURRENT 0x2 /* "." does not count; both flags together are the same as neither */
#define ZODOTSF_PREFIX      0x4 /* anything may follow the dots */

/* Whether the name, which may be NULL, is "." or "..". */
BOOL WINAPI File_IsDotsA(LPCSTR name, UINT flags);
BOOL WINAPI File_IsDotsW(LPCWSTR name, UINT flags);

/* The short (8.3) form of an existing path. FALSE also when it does not fit. */
BOOL WINAPI Path_GetShortNameA(LPCSTR path, LPSTR destination);
BOOL WINAPI Path_GetShortNameW(LPCWSTR path, LPWSTR destination);

ZO_END_DECLS
