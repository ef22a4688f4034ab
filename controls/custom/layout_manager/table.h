// The process's table of managed parents: at most one layout manager for each, and at most 10 of them.
#pragma once

#include <windows.h>

namespace layout_table {

// Both say whether they did anything; the table exists between them.
bool Initialise();
bool Uninitialise();

HWND Find(HWND parent);
bool Add(HWND parent, HWND layout); // false when the table is full
bool Remove(HWND layout);

} // namespace layout_table
