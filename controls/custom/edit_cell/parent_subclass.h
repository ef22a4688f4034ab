// The subclass of an edit cell's parent, which all its edit cells share and count.
#pragma once

#include <windows.h>

// FALSE when memory is short.
bool CreateParentMap();
void DestroyParentMap();

// False when memory is short: then the cell has no hold to release.
bool HoldParentSubclass(HWND parent);
void ReleaseParentSubclass(HWND parent);
