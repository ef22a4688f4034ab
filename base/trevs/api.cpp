// Starting, walking and ending a search.
#include "search.h"

#include <base/paths/path_text.h>
#include <incpriv/assertion.h>

namespace {

enum class Protocol { FileSystem, NotImplemented, Invalid };

constexpr char kProtocolEnd[] = "://";

struct Root {
    Protocol protocol;
    LPCSTR path;
};

Root SplitProtocol(LPCSTR root)
{
    LPCSTR end = root ? rt::FindPart(root, kProtocolEnd) : nullptr;
    if (!end || end == root)
        return {Protocol::FileSystem, end ? end + sizeof kProtocolEnd - 1 : root};

    char name[16] = {};
    const int length = end - root;
    if (length < static_cast<int>(sizeof name))
        Rt_memcpy(name, root, length);
    const Protocol protocol = lstrcmpA(name, "file") == 0 ? Protocol::FileSystem
                              : lstrcmpA(name, "ftp") == 0 || lstrcmpA(name, "win/registry") == 0
                                  ? Protocol::NotImplemented
                                  : Protocol::Invalid;
    return {protocol, end + sizeof kProtocolEnd - 1};
}

// A drive root, or a text of three characters that begins with two backslashes, keeps its separator.
bool KeepsSeparator(LPCSTR path, int length)
{
    return length == 3 && ((HasDrive(path) && IsSeparator(path[2])) || (path[0] == '\\' && path[1] == '\\'));
}

// The full path of an existing directory with a backslash at its end, or false.
bool MakeRoot(LPCSTR given, char (&root)[kSearchPathSize])
{
    char unquoted[kSearchPathSize];
    if (*given == '"') {
        PathWriter writer{unquoted, kSearchPathSize};
        writer.Add(given + 1);
        if (!writer.Finish())
            return false;
        if (char* last = rt::FindLast(unquoted, '"'); last && !last[1])
            *last = 0;
        given = unquoted;
    }

    int length = GetFullPathNameA(given, kSearchPathSize, root, nullptr);
    if (length == 0 || length >= kSearchPathSize)
        return false;
    if (IsSeparator(root[length - 1]) && !KeepsSeparator(root, length))
        root[--length] = 0;
    if (GetFileAttributesA(root) == INVALID_FILE_ATTRIBUTES)
        return false;
    return PathWriter{root, kSearchPathSize}.Add(root).EndWithSeparator().Finish();
}

SearchBase* AsSearch(TrevsSearchHandle handle) { return reinterpret_cast<SearchBase*>(handle); }

bool IsSearch(TrevsSearchHandle handle) { return ZO_ASSERT(handle, "NULL != hSrch"); }

} // namespace

TrevsResult WINAPI Trevs_StartSearch(LPCSTR root, LPCSTR pattern, UINT flags, TrevsSearchHandle* search)
{
    if (!ZO_ASSERT(search, "NULL != phSrch"))
        return TREVS_RC_UNEXPECTED;
    *search = nullptr;

    const auto [protocol, path] = SplitProtocol(root);
    if (!pattern)
        pattern = "*.*";
    if (!(flags & TREVS_F_TYPEMASK))
        flags |= TREVS_F_FILES;

    if (protocol == Protocol::Invalid)
        return TREVS_RC_INVALID_SEARCH_PROTOCOL;
    if (protocol == Protocol::NotImplemented)
        return TREVS_RC_NOT_IMPLEMENTED;
    if (!(flags & (TREVS_F_FILES | TREVS_F_DIRECTORIES)))
        return TREVS_RC_INVALID_SEARCH_TYPE;
    // A pattern longer than a path matches nothing.
    if (!*pattern || rt::Length(pattern, kSearchPathSize) == kSearchPathSize)
        return TREVS_RC_NO_MORE_DATA;

    char fullRoot[kSearchPathSize];
    if (!MakeRoot(path && *path ? path : ".", fullRoot))
        return TREVS_RC_INVALID_DIRECTORY;

    TrevsResult result;
    *search = reinterpret_cast<TrevsSearchHandle>(
        static_cast<SearchBase*>(FileSearch::Create(fullRoot, pattern, flags, &result)));
    return *search ? TREVS_RC_OK : result;
}

void WINAPI Trevs_EndSearch(TrevsSearchHandle search) { delete AsSearch(search); }

TrevsResult WINAPI Trevs_Advance(TrevsSearchHandle search)
{
    return IsSearch(search) ? AsSearch(search)->Next() : TREVS_RC_NO_CURRENT_NODE;
}

TrevsResult WINAPI Trevs_GetEntry(TrevsSearchHandle search, const TrevsEntry** entry)
{
    if (!IsSearch(search) || !ZO_ASSERT(entry, "NULL != phEntry"))
        return TREVS_RC_NO_CURRENT_NODE;
    return AsSearch(search)->GetEntry(entry);
}

TrevsResult WINAPI Trevs_AdvanceAndGetEntry(TrevsSearchHandle search, const TrevsEntry** entry)
{
    if (!IsSearch(search) || !ZO_ASSERT(entry, "NULL != phEntry"))
        return TREVS_RC_NO_CURRENT_NODE;
    return AsSearch(search)->NextAndGetEntry(entry);
}

TrevsResult WINAPI Trevs_GetSearchResult(TrevsSearchHandle search)
{
    return IsSearch(search) ? AsSearch(search)->LastResult() : TREVS_RC_NO_CURRENT_NODE;
}

TrevsResult WINAPI Trevs_ForEachEntry(LPCSTR root, LPCSTR pattern, UINT flags, TrevsEntryCallback callback,
                                      void* parameter)
{
    if (!ZO_ASSERT(callback, "NULL != pfn"))
        return TREVS_RC_UNEXPECTED;

    TrevsSearchHandle search;
    TrevsResult result = Trevs_StartSearch(root, pattern, flags, &search);
    while (result >= 0) {
        const TrevsEntry* entry;
        if ((result = Trevs_GetEntry(search, &entry)) < 0)
            break;
        const int goOn = callback(entry, parameter);
        Trevs_ReleaseEntry(entry);
        if (!goOn) {
            result = TREVS_RC_SEARCH_CANCELLED;
            break;
        }
        result = Trevs_Advance(search);
    }
    Trevs_EndSearch(search);
    return result == TREVS_RC_NO_MORE_DATA ? TREVS_RC_OK : result;
}
