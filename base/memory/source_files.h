// The full paths of the source files that debug blocks name, each kept once. The caller holds the memory section.
#pragma once

#include <windows.h>

// The shared full path for a file name, with a reference added; NULL when memory is short.
LPCSTR SourceFile_Acquire(LPCSTR file);

// Takes a result of SourceFile_Acquire, NULL included.
void SourceFile_Release(LPCSTR path);
