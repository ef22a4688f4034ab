// The separator, or other delimiter, at the end of a path.
#include "path_text.h"

#include <brenvik/path.h>

namespace {

template <class Char>
Char* EnsureSeparator(Char* path)
{
    PathWriter{path, kUnbounded}.Add(path).EndWithSeparator().Finish();
    return path;
}

// The terminator for an empty text.
template <class Char>
Char* LastCharacter(Char* text)
{
    return *text ? text + rt::Length(text) - 1 : text;
}

template <class Char>
Char* RemoveSeparator(Char* path)
{
    if (Char* last = LastCharacter(path); IsSeparator(*last))
        *last = 0;
    return path;
}

template <class Char>
Char* EnsureDelimiter(Char* text, Char delimiter)
{
    Char* last = LastCharacter(text);
    if (!*last || *last == delimiter)
        return last;
    last[1] = delimiter;
    last[2] = 0;
    return last + 2;
}

template <class Char>
Char* RemoveDelimiter(Char* text, Char delimiter)
{
    Char* last = LastCharacter(text);
    if (*last && *last == delimiter)
        *last = 0;
    return last;
}

} // namespace

LPSTR WINAPI Path_EnsureTrailingSeparatorA(LPSTR path) { return EnsureSeparator(path); }
LPWSTR WINAPI Path_EnsureTrailingSeparatorW(LPWSTR path) { return EnsureSeparator(path); }
LPSTR WINAPI EnsureFolderEndA(LPSTR path) { return EnsureSeparator(path); }
LPWSTR WINAPI EnsureFolderEndW(LPWSTR path) { return EnsureSeparator(path); }
LPSTR WINAPI File_EnsureFolderEndA(LPSTR path) { return EnsureSeparator(path); }
LPWSTR WINAPI File_EnsureFolderEndW(LPWSTR path) { return EnsureSeparator(path); }

LPSTR WINAPI Path_RemoveTrailingSeparatorA(LPSTR path) { return RemoveSeparator(path); }
LPWSTR WINAPI Path_RemoveTrailingSeparatorW(LPWSTR path) { return RemoveSeparator(path); }
LPSTR WINAPI RemoveFolderEndA(LPSTR path) { return RemoveSeparator(path); }
LPWSTR WINAPI RemoveFolderEndW(LPWSTR path) { return RemoveSeparator(path); }

LPSTR WINAPI EnsureFolderEndDelimA(LPSTR text, CHAR delimiter) { return EnsureDelimiter(text, delimiter); }
LPWSTR WINAPI EnsureFolderEndDelimW(LPWSTR text, WCHAR delimiter) { return EnsureDelimiter(text, delimiter); }
LPSTR WINAPI RemoveFolderEndDelimA(LPSTR text, CHAR delimiter) { return RemoveDelimiter(text, delimiter); }
LPWSTR WINAPI RemoveFolderEndDelimW(LPWSTR text, WCHAR delimiter) { return RemoveDelimiter(text, delimiter); }
