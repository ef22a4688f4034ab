// Questions about a directory that an entry stands for, asked by searching it.
#pragma once

#include <brenvik/trevs.h>

// Whether the directory holds neither files nor sub-directories.
bool Trevs_IsEmptyDirectory(const TrevsEntry* entry);

// The size of all files in the directory and below it.
ULONGLONG Trevs_SumDirectorySize(const TrevsEntry* entry);
