// Telling the user that a module of the family could not be loaded.
#pragma once

#include <lumret/sibling_loader.h>

// `prefix` is the module's name without its variant letter. FALSE when a built-in text had to stand in for a resource.
BOOL ShowLoadFailureA(LPCSTR className, LPCSTR prefix, DWORD reserved);
BOOL ShowLoadFailureW(LPCWSTR className, LPCWSTR prefix, DWORD reserved);
