#pragma once

#include <windows.h>

// Sets the last error, and gives the result that most functions fail with.
inline BOOL FailWith(DWORD error)
{
    SetLastError(error);
    return FALSE;
}
