#pragma once

#include <windows.h>

inline constexpr int kResultSize = 128;

// The calling thread's buffer of kResultSize characters. NULL, with a trace that names the caller, when there is none.
template <class Char>
Char* ResultBuffer(const Char* caller);
