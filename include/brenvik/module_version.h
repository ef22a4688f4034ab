/* The two version functions that every library of the family exports by name. Find them with GetProcAddress. */
#pragma once

#include <brenvik/api.h>

#include <shlwapi.h>

ZO_BEGIN_DECLS

/* "DllGetVersion" is the system's DLLGETVERSIONPROC. It refuses every cbSize but that of DLLVERSIONINFO. */

/* "ZoDllGetVersion" returns MAKELONG(minor, major), and stores MAKELONG(build, revision) unless the pointer is NULL. */
typedef DWORD(WINAPI* ZODLLGETVERSIONPROC)(DWORD* buildAndRevision);

ZO_END_DECLS
