#include "entry.h"

#include <base/paths/path_text.h>
#include <incpriv/assertion.h>

namespace {

// Room for the 8.3 name and its terminator.
constexpr int kShortNameSize = 16;

struct EntryBlock {
    LONG references;
    TrevsEntry entry;
};

LONG liveBlocks;
LONG sharedReferences;

EntryBlock* BlockOf(const TrevsEntry* entry)
{
    return reinterpret_cast<EntryBlock*>(reinterpret_cast<BYTE*>(const_cast<TrevsEntry*>(entry)) -
                                         offsetof(EntryBlock, entry));
}

// The directory without its drive: after "C:", or from the backslash that follows the server of "\\server\share\".
LPCSTR DirectoryStart(std::string_view path)
{
    if (path.size() >= 2 && path[1] == ':')
        return path.data() + 2;
    if (!path.starts_with("\\\\"))
        return path.data();
    size_t afterServer = 2;
    while (afterServer < path.size() && path[afterServer] != '\\')
        ++afterServer;
    return path.data() + afterServer;
}

int CountBackslashes(LPCSTR begin, LPCSTR end)
{
    int count = 0;
    for (; begin < end; ++begin)
        count += *begin == '\\';
    return count;
}

TrevsText Text(LPCSTR begin, LPCSTR end) { return {begin, end}; }

// Copies the characters and a terminator into the block, and gives the copy.
TrevsText PlaceText(char* destination, LPCSTR source, int length)
{
    Rt_memcpy(destination, source, length);
    destination[length] = 0;
    return {destination, destination + length};
}

void FillParts(TrevsText* parts, LPCSTR begin, LPCSTR end)
{
    for (LPCSTR part = begin; begin < end; ++begin) {
        if (*begin == '\\') {
            *parts++ = {part, begin + 1};
            part = begin + 1;
        }
    }
}

} // namespace

const TrevsEntry* CreateEntry(std::string_view directory, UINT flags, const WIN32_FIND_DATAA& found)
{
    ZO_ASSERT(!directory.empty() && directory.back() == '\\', "cchRootDir > 0");
    const int directoryLength = directory.size();
    const int nameLength = rt::Length(found.cFileName, MAX_PATH);
    const int shortLength = rt::Length(found.cAlternateFileName, kShortNameSize - 1);
    const int directoryOffset = DirectoryStart(directory) - directory.data();
    const int partCount = flags & TREVS_F_DIRECTORY_PARTS
                              ? CountBackslashes(directory.data() + directoryOffset, directory.data() + directoryLength)
                              : 0;

    const UINT size =
        sizeof(EntryBlock) + partCount * sizeof(TrevsText) + directoryLength + nameLength + 1 + kShortNameSize;
    auto* block = static_cast<EntryBlock*>(HeapAlloc(GetProcessHeap(), 0, size));
    if (!block)
        return nullptr;
    InterlockedIncrement(&liveBlocks);
    block->references = 1;

    auto* parts = reinterpret_cast<TrevsText*>(block + 1);
    char* path = reinterpret_cast<char*>(parts + partCount);
    char* shortName = path + directoryLength + nameLength + 1;
    Rt_memcpy(path, directory.data(), directoryLength);
    LPCSTR name = path + directoryLength;
    LPCSTR end = PlaceText(path + directoryLength, found.cFileName, nameLength).end;
    LPCSTR dot = Rt_strrchr(name, '.');
    if (partCount)
        FillParts(parts, path + directoryOffset, name);

    TrevsEntry& entry = block->entry;
    entry = {
        .attributes = found.dwFileAttributes,
        .path = Text(path, end),
        .shortName = PlaceText(shortName, found.cAlternateFileName, shortLength),
        .drive = path[0] == '\\' ? '\0' : path[0],
        .directory = Text(path + directoryOffset, name),
        .fileName = Text(name, dot ? dot : end),
        .fileExt = dot ? Text(dot + 1, end) : Text(end, end),
        .directoryParts = {parts, parts + partCount},
        .creationTime = found.ftCreationTime,
        .lastWriteTime = found.ftLastWriteTime,
        .lastAccessTime = found.ftLastAccessTime,
        .size = static_cast<ULONGLONG>(found.nFileSizeHigh) << 32 | found.nFileSizeLow,
    };
    return &entry;
}

// Interlocked also on one processor, because the compiler does not promise that an increment is one instruction.
TrevsResult WINAPI Trevs_ShareEntry(const TrevsEntry* entry, const TrevsEntry** shared)
{
    if (!ZO_ASSERT(shared, "NULL != phEntry"))
        return TREVS_RC_OK;
    if (entry) {
        InterlockedIncrement(&BlockOf(entry)->references);
        InterlockedIncrement(&sharedReferences);
    }
    *shared = entry;
    return TREVS_RC_OK;
}

void WINAPI Trevs_ReleaseEntry(const TrevsEntry* entry)
{
    if (!entry)
        return;
    EntryBlock* block = BlockOf(entry);
    if (InterlockedDecrement(&block->references) > 0) {
        InterlockedDecrement(&sharedReferences);
        return;
    }
    HeapFree(GetProcessHeap(), 0, block);
    InterlockedDecrement(&liveBlocks);
}

TrevsResult WINAPI Trevs_CountLiveEntries(TrevsSearchHandle, UINT* count)
{
    if (ZO_ASSERT(count, "NULL != pcEntries"))
        *count = liveBlocks;
    return TREVS_RC_OK;
}
