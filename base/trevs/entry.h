// Entry blocks: one allocation of the process heap holding the reference count, the fields, the directory parts and
// the texts.
#pragma once

#include <brenvik/trevs.h>

#include <string_view>

// A new entry with one reference for a match found in `directory`, which ends with a backslash. NULL when memory is
// short.
const TrevsEntry* CreateEntry(std::string_view directory, UINT flags, const WIN32_FIND_DATAA& found);
