#include "directory_queries.h"

#include <incpriv/assertion.h>

namespace {

bool IsDirectoryEntry(const TrevsEntry* entry)
{
    return ZO_ASSERT(entry, "NULL != hEntry") &&
           ZO_ASSERT(Trevs_IsFileDirectory(entry), "Trevs_IsFileDirectory(hEntry)");
}

int WINAPI StopAtOnce(const TrevsEntry*, void*) { return 0; }

int WINAPI AddSize(const TrevsEntry* entry, void* total)
{
    *static_cast<ULONGLONG*>(total) += entry->size;
    return 1;
}

} // namespace

bool Trevs_IsEmptyDirectory(const TrevsEntry* entry)
{
    return IsDirectoryEntry(entry) && Trevs_ForEachEntry(entry->path.begin, "*.*", TREVS_F_TYPEMASK, StopAtOnce,
                                                         nullptr) != TREVS_RC_SEARCH_CANCELLED;
}

ULONGLONG Trevs_SumDirectorySize(const TrevsEntry* entry)
{
    ULONGLONG total = 0;
    if (IsDirectoryEntry(entry))
        Trevs_ForEachEntry(entry->path.begin, "*.*", TREVS_F_FILES | TREVS_F_RECURSIVE, AddSize, &total);
    return total;
}
