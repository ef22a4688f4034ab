// One path in terms of another.
#include "pieces.h"

namespace {

template <class Char>
int CountChar(const Char* text, Char character)
{
    int count = 0;
    for (; *text; ++text)
        count += *text == character;
    return count;
}

template <class Char>
int CommonPrefixLength(const Char* first, const Char* second)
{
    int length = 0;
    while (first[length] && first[length] == second[length])
        ++length;
    return length;
}

// What follows the base and one separator; NULL when the base does not occur.
template <class Char>
const Char* AfterBase(const Char* path, const Char* base)
{
    const Char* found = rt::FindPart(path, base);
    if (!found)
        return nullptr;
    const Char* rest = found + rt::Length(base);
    return IsSeparator(*rest) ? rest + 1 : rest;
}

template <class Char>
Char* Rebase(const Char* path, Char* destination, const Char* base, const Char* prefix)
{
    const Char* rest = base ? AfterBase(path, base) : path;
    PathWriter result{destination, kUnbounded};
    result.Add(prefix);
    if (rest && !IsSeparator(*rest))
        result.EndWithSeparator();
    result.Add(rest ? rest : path).Finish();
    return destination;
}

template <class Char>
Char ChooseSeparator(const Char* path, const Char* base)
{
    const bool bothOnDrives = HasDrive(path) && HasDrive(base);
    return !bothOnDrives && (rt::Find(path, '/') || rt::Find(base, '/')) ? '/' : '\\';
}

// How a path is reached from a base directory.
struct Route {
    int shared; // the length of the directories that they have in common
    int stepsUp;
};

template <class Char>
Route FindRoute(const Char* path, const Char* base, Char separator)
{
    const int baseLength = rt::Length(base);
    Char upperBase[MAX_PATH + 1];
    PathWriter closedBase{upperBase, MAX_PATH + 1};
    if (!closedBase.Add(base, baseLength - IsSeparator(base[baseLength - 1])).Add(separator).Finish())
        return {};

    Char upperPath[MAX_PATH];
    rt::CopyTruncated(upperPath, path, MAX_PATH);
    ZO_AW(Char, CharUpper)(upperBase);
    ZO_AW(Char, CharUpper)(upperPath);

    upperPath[CommonPrefixLength(upperPath, upperBase)] = 0;
    const int shared = LastName(upperPath) - upperPath;
    return {shared, CountChar(upperBase + shared, separator)};
}

template <class Char>
Char* MakeRelative(const Char* path, const Char* base, Char* destination)
{
    const bool hasBase = base && *base;
    const Char separator = hasBase ? ChooseSeparator(path, base) : '\\';
    const Route route = hasBase ? FindRoute(path, base, separator) : Route{};
    if (route.shared == 0) {
        rt::CopyTruncated(destination, path, MAX_PATH);
        return destination;
    }

    const PathPieces rest{path + route.shared};
    Char directory[MAX_PATH];
    PathWriter steps{directory, MAX_PATH};
    for (int step = 0; step < route.stepsUp; ++step)
        steps.Add(ZO_TEXT(Char, "..")).Add(separator);
    steps.Add(rest.directory).Finish();
    return MakePath<Char>(destination, MAX_PATH, rest.drive, directory, rest.name, rest.extension);
}

} // namespace

int WINAPI Path_CountCharA(LPCSTR text, CHAR character) { return CountChar(text, character); }
int WINAPI Path_CountCharW(LPCWSTR text, WCHAR character) { return CountChar(text, character); }

int WINAPI Path_CommonPrefixLengthA(LPCSTR first, LPCSTR second) { return CommonPrefixLength(first, second); }
int WINAPI Path_CommonPrefixLengthW(LPCWSTR first, LPCWSTR second) { return CommonPrefixLength(first, second); }

LPSTR WINAPI Path_RebaseA(LPCSTR path, LPSTR destination, LPCSTR base, LPCSTR prefix)
{
    return Rebase(path, destination, base, prefix);
}

LPWSTR WINAPI Path_RebaseW(LPCWSTR path, LPWSTR destination, LPCWSTR base, LPCWSTR prefix)
{
    return Rebase(path, destination, base, prefix);
}

LPSTR WINAPI Path_MakeRelativeA(LPCSTR path, LPCSTR base, LPSTR destination)
{
    return MakeRelative(path, base, destination);
}

LPWSTR WINAPI Path_MakeRelativeW(LPCWSTR path, LPCWSTR base, LPWSTR destination)
{
    return MakeRelative(path, base, destination);
}
