// Debugger output that every library compiles in.
#pragma once

#include <brenvik/diagnostics.h>

// Writes " Win32 Error: CODE - TEXT"; nothing when the system has no text for the code, or one with inserts.
extern "C" void WINAPI Trace_Win32Error(DWORD code);

// Trace_PrintfA with the calling thread's identifier in front.
void WINAPIV Trace_ThreadPrintfA(LPCSTR format, ...);

// Writes the line for an entry-point notification. Returns the module's path, which it keeps from the attach.
LPCSTR Trace_DllEvent(LPCSTR moduleName, HINSTANCE module, DWORD reason, void* reserved, UINT_PTR preferredAddress);
