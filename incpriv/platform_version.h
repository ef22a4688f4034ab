// Which Windows this is. Only GetVersion is asked, and on every call.
#pragma once

#include <windows.h>

inline bool IsWindowsNT() { return (GetVersion() & 0x80000000) == 0; }
inline BYTE WindowsMajorVersion() { return LOBYTE(GetVersion()); }
inline BYTE WindowsMinorVersion() { return HIBYTE(LOWORD(GetVersion())); }

// Windows 95 itself, not its successors.
inline bool IsWindows95() { return !IsWindowsNT() && WindowsMajorVersion() == 4 && WindowsMinorVersion() < 10; }
