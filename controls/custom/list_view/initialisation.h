// The list view's row of the initialisation table.
#pragma once

#include <windows.h>

int WINAPI ZoListView_Initialise(HINSTANCE module);
void WINAPI ZoListView_Uninitialise();
