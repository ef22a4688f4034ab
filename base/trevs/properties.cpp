// An entry's properties. The texts are copied by one rule: padded with zeros, unterminated when they fill the buffer.
#include "text_copy.h"

#include <incpriv/assertion.h>
#include <incpriv/chars.h>

namespace {

bool IsEntry(const TrevsEntry* entry) { return ZO_ASSERT(entry, "NULL != hEntry"); }

UINT CopyProperty(const TrevsEntry* entry, TrevsText TrevsEntry::*text, LPSTR buffer, UINT size)
{
    return IsEntry(entry) ? CopyText(entry->*text, buffer, size) : 0;
}

} // namespace

UINT WINAPI Trevs_GetEntryPath(const TrevsEntry* entry, LPSTR buffer, UINT size)
{
    return CopyProperty(entry, &TrevsEntry::path, buffer, size);
}

UINT WINAPI Trevs_GetEntryDirectory(const TrevsEntry* entry, LPSTR buffer, UINT size)
{
    return CopyProperty(entry, &TrevsEntry::directory, buffer, size);
}

UINT WINAPI Trevs_GetEntryDirectoryPath(const TrevsEntry* entry, LPSTR buffer, UINT size)
{
    return IsEntry(entry) ? CopyText({entry->path.begin, entry->directory.end}, buffer, size) : 0;
}

UINT WINAPI Trevs_GetEntryFileName(const TrevsEntry* entry, LPSTR buffer, UINT size)
{
    return IsEntry(entry) ? CopyText({entry->fileName.begin, entry->fileExt.end}, buffer, size) : 0;
}

UINT WINAPI Trevs_GetEntryShortName(const TrevsEntry* entry, LPSTR buffer, UINT size)
{
    return CopyProperty(entry, &TrevsEntry::shortName, buffer, size);
}

UINT WINAPI Trevs_GetEntryStem(const TrevsEntry* entry, LPSTR buffer, UINT size)
{
    return CopyProperty(entry, &TrevsEntry::fileName, buffer, size);
}

UINT WINAPI Trevs_GetEntryExtension(const TrevsEntry* entry, LPSTR buffer, UINT size)
{
    return CopyProperty(entry, &TrevsEntry::fileExt, buffer, size);
}

UINT WINAPI Trevs_GetEntryDirectoryPart(const TrevsEntry* entry, int index, LPSTR buffer, UINT size)
{
    if (!IsEntry(entry))
        return 0;
    const size_t cParts = entry->directoryParts.end - entry->directoryParts.begin;
    if (index < 0)
        return cParts;
    if (!ZO_ASSERT(static_cast<size_t>(index) < cParts, "static_cast<size_t>(part) < cParts"))
        return 0;
    return CopyText(entry->directoryParts.begin[index], buffer, size);
}

void WINAPI Trevs_GetEntryDrive(const TrevsEntry* entry, CHAR* drive)
{
    if (IsEntry(entry) && ZO_ASSERT(drive, "NULL != pch"))
        *drive = entry->path.end - entry->path.begin >= 2 && entry->path.begin[1] == ':'
                     ? rt::ToUpper(*entry->path.begin)
                     : '\0';
}

BOOL WINAPI Trevs_IsReadOnlyEntry(const TrevsEntry* entry)
{
    return IsEntry(entry) ? entry->attributes & FILE_ATTRIBUTE_READONLY : 0;
}

BOOL WINAPI Trevs_IsFileDirectory(const TrevsEntry* entry)
{
    return IsEntry(entry) ? entry->attributes & FILE_ATTRIBUTE_DIRECTORY : 0;
}

BOOL WINAPI Trevs_IsLinkEntry(const TrevsEntry*) { return FALSE; }

void WINAPI Trevs_GetEntrySize(const TrevsEntry* entry, ULONGLONG* size)
{
    if (IsEntry(entry) && ZO_ASSERT(size, "NULL != pcb"))
        *size = entry->size;
}

FILETIME WINAPI Trevs_GetEntryCreationTime(const TrevsEntry* entry)
{
    return IsEntry(entry) ? entry->creationTime : FILETIME{};
}

FILETIME WINAPI Trevs_GetEntryWriteTime(const TrevsEntry* entry)
{
    return IsEntry(entry) ? entry->lastWriteTime : FILETIME{};
}

FILETIME WINAPI Trevs_GetEntryAccessTime(const TrevsEntry* entry)
{
    return IsEntry(entry) ? entry->lastAccessTime : FILETIME{};
}

// There is no separate change time.
FILETIME WINAPI Trevs_GetEntryChangeTime(const TrevsEntry* entry) { return Trevs_GetEntryWriteTime(entry); }
