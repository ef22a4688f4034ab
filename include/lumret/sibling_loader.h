/* Loading a module of the family, whose eight-character name ends in a letter for its build variant.
 *
 * The letters are "DdOoRrWw". The low four bits of `variant` give the first to try, and each further try moves two on.
 */
#pragma once

#include <brenvik/api.h>

ZO_BEGIN_DECLS

#define MODULE_STEM_LENGTH 8

/* Puts the letter of a try at name[index]; FALSE when there is no such try. R replaces only one of "DdOoWw", which is
 * how a module with any other last letter gets loaded. */
BOOL WINAPI GetModuleNameA(UINT variant, LPSTR name, int index, int attempt);
BOOL WINAPI GetModuleNameW(UINT variant, LPWSTR name, int index, int attempt);

/* The first variant that loads, whose name is written over the stem; NULL when none does. Not for use in DllMain. */
HMODULE WINAPI LoadLibraryTryA(UINT variant, CHAR stem[MODULE_STEM_LENGTH]);
HMODULE WINAPI LoadLibraryTryW(UINT variant, WCHAR stem[MODULE_STEM_LENGTH]);

ZO_END_DECLS
