// The process's table of managed parents: at most one layout manager for each, and at most 10 of them. The table also
// keeps each parent's subclass, which may outlive its layout manager: taking it off would cut off a subclass that came
// later, so it then stays and passes messages on until the parent goes, or a new layout manager takes it over.
#pragma once

#include <controls/core/subclass.h>

#include <optional>

namespace layout_table {

// Both say whether they did anything; the table exists between them.
bool Initialise();
bool Uninitialise();

HWND Find(HWND parent);

// Takes the parent's slot, or a free one. False when the table is full.
bool Add(HWND parent, HWND layout);

// Puts the procedure in front of the parent's unless it is there already. False when the parent refuses.
bool Subclass(HWND layout, WNDPROC procedure);

// The parent's procedure behind ours; none when there is no subclass.
std::optional<::Subclass> Base(HWND parent);

// Gives up the layout manager's slot, and the subclass with it where that can be taken off.
void Remove(HWND layout);

// The parent is going: its subclass is forgotten.
void Forget(HWND parent);

} // namespace layout_table
