#pragma once

#include "record.h"

#include <brenvik/version_info.h>

// Gives the summary its string tables, in one block of the process heap. False when memory runs out.
bool ReadStringTables(const VersionRecord& root, VerInfoBlockA& summary);
