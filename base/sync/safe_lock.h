#pragma once

#include <windows.h>

// The lock behind Atomic_SafeIncrement and Atomic_SafeDecrement. Counted: the call that creates it returns 1, later
// ones 0. The first call must not race with another.
int WINAPI Atomic_InitialiseSafeLock();
void WINAPI Atomic_UninitialiseSafeLock();
