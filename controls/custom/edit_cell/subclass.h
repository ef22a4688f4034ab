// What the rest of the library needs of the edit cell.
#pragma once

#include <lumret/edit_cell.h>

// Its row of the initialisation table.
int WINAPI ZoEditCell_Initialise(HINSTANCE module);
void WINAPI ZoEditCell_Uninitialise();

// Installed on a plain edit control, this makes it an edit cell. InitialiseZoEditCellA must have been called, and the
// window must then be sent kEditCellSubclassParent.
LRESULT CALLBACK QEditCellSubclassProc(HWND window, UINT message, WPARAM wParam, LPARAM lParam);

// Has the edit cell subclass its parent, which it otherwise does in WM_CREATE.
inline constexpr UINT kEditCellSubclassParent = QCCM_P_CONTROL_02;

// Registers the wide class, of which no window can be created yet.
int WINAPI InitialiseZoEditCellW(HINSTANCE module);
