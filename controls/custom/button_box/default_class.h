// The class name that every new button box starts with: at most 200 characters, and empty at first.
#pragma once

#include <windows.h>

// FALSE when the module has no such class.
BOOL ButtonBox_SetDefaultClassNameA(LPCSTR name, HINSTANCE module);
BOOL ButtonBox_SetDefaultClassNameW(LPCWSTR name, HINSTANCE module);

// Copy at most `size` characters, with a terminator if there is room, and return how many. Without a buffer, the
// length.
int ButtonBox_GetDefaultClassNameA(int size, LPSTR buffer);
int ButtonBox_GetDefaultClassNameW(int size, LPWSTR buffer);
