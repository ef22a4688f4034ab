// The list box's row of the initialisation table.
#pragma once

#include <windows.h>

int WINAPI ZoListBox_Initialise(HINSTANCE module);
void WINAPI ZoListBox_Uninitialise();
