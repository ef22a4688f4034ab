#include "pieces.h"

namespace {

template <class Char>
void CopyPiece(Char* buffer, const Char* begin, const Char* end)
{
    if (buffer)
        PathWriter{buffer, ZO_MAX_COMPONENT}.Add(begin, end - begin).Finish();
}

template <class Char>
const Char* Split(const Char* path, Char* drive, Char* directory, Char* name, Char* extension)
{
    const Char* directoryStart = HasDrive(path) ? path + 2 : path;
    const Char* nameStart = LastName(directoryStart);
    const Char* end = nameStart + rt::Length(nameStart);
    const Char* dot = rt::FindLast(nameStart, '.');
    const Char* nameEnd = dot ? dot : end;

    CopyPiece(drive, path, directoryStart);
    CopyPiece(directory, directoryStart, nameStart);
    CopyPiece(name, nameStart, nameEnd);
    CopyPiece(extension, nameEnd, end);
    return nameStart;
}

template <class Char>
const Char* SplitOnFile(const Char* path, Char* folder, Char* file)
{
    const PathPieces pieces{path};
    if (file)
        MakePath<Char>(file, MAX_PATH, nullptr, nullptr, pieces.name, pieces.extension);
    if (folder)
        MakePath<Char>(folder, MAX_PATH, pieces.drive, pieces.directory, nullptr, nullptr);
    return path;
}

template <class Char>
Char* JoinOnFile(Char* destination, const Char* folder, const Char* filePath)
{
    Char closedFolder[MAX_PATH + 1];
    PathWriter{closedFolder, MAX_PATH + 1}.Add(folder, MAX_PATH - 1).EndWithSeparator().Finish();
    const PathPieces<Char> place{closedFolder};
    const PathPieces file{filePath};
    return MakePath(destination, MAX_PATH, place.drive, place.directory, file.name, file.extension);
}

} // namespace

LPCSTR WINAPI splitpathA(LPCSTR path, LPSTR drive, LPSTR directory, LPSTR name, LPSTR extension)
{
    return Split(path, drive, directory, name, extension);
}

LPCWSTR WINAPI splitpathW(LPCWSTR path, LPWSTR drive, LPWSTR directory, LPWSTR name, LPWSTR extension)
{
    return Split(path, drive, directory, name, extension);
}

LPSTR WINAPI makepathA(LPSTR destination, LPCSTR drive, LPCSTR directory, LPCSTR name, LPCSTR extension)
{
    return MakePath(destination, kUnbounded, drive, directory, name, extension);
}

LPWSTR WINAPI makepathW(LPWSTR destination, LPCWSTR drive, LPCWSTR directory, LPCWSTR name, LPCWSTR extension)
{
    return MakePath(destination, kUnbounded, drive, directory, name, extension);
}

LPCSTR WINAPI splitpathonfileA(LPCSTR path, LPSTR folder, LPSTR file) { return SplitOnFile(path, folder, file); }
LPCWSTR WINAPI splitpathonfileW(LPCWSTR path, LPWSTR folder, LPWSTR file) { return SplitOnFile(path, folder, file); }

LPSTR WINAPI joinpathonfileA(LPSTR destination, LPCSTR folder, LPCSTR filePath)
{
    return JoinOnFile(destination, folder, filePath);
}

LPWSTR WINAPI joinpathonfileW(LPWSTR destination, LPCWSTR folder, LPCWSTR filePath)
{
    return JoinOnFile(destination, folder, filePath);
}
