/* The version of a module as text. */
#pragma once

#include <brenvik/api.h>

ZO_BEGIN_DECLS

/* A module with a version export gives "major.minor.build.platform" from both pairs; any other file the text of its
 * version resource. The text is cut to the buffer and terminated. They return its length, or 0 when there is none; with
 * no buffer or a size below 1 nothing is written. */
int WINAPI GetProductVersionStringA(LPCSTR fileName, LPSTR buffer, int size);
int WINAPI GetProductVersionStringW(LPCWSTR fileName, LPWSTR buffer, int size);
int WINAPI GetFileVersionStringA(LPCSTR fileName, LPSTR buffer, int size);
int WINAPI GetFileVersionStringW(LPCWSTR fileName, LPWSTR buffer, int size);

ZO_END_DECLS
