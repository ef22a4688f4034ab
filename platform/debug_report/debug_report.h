// The debug report that a debugging C runtime would supply.
#pragma once

#include <windows.h>

// Writes "FILE(LINE) : Assertion failed: EXPRESSION" to the debugger. When a debugger is attached it also asks the user
// whether to end the process, debug or go on. Returns 1 to debug, else 0.
int DebugReport_Assertion(LPCSTR file, UINT line, LPCSTR expression);
