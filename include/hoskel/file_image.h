/* The shell's icons and type descriptions of files, folders and drives, in one pair of image lists per process. */
#pragma once

#include <brenvik/api.h>

#include <commctrl.h>

ZO_BEGIN_DECLS

/* Counted. FileImage_Initialise returns 0, or -1 on failure. The last uninitialise destroys the lists. */
int WINAPI FileImage_Initialise(void);
void WINAPI FileImage_Uninitialise(void);

/* The lists of 32 by 32 and 16 by 16 icons. They belong to the library, and only ever grow. */
HIMAGELIST WINAPI FileImage_GetLargeImageList(void);
HIMAGELIST WINAPI FileImage_GetSmallImageList(void);

/* The index of the path's icon in both lists, or -1. Folders and executables are remembered by their path as it is
 * written, drives by their letter, other files by their extension.
 *
 * A file's type description is copied only when `typeSize` gives the size of `type` in characters. When it does not
 * fit, `type` is left empty and the size needed is stored; that is 0 for a remembered folder, which has no description.
 * For a drive root the wide form does not touch `type`, and the ANSI form empties it. */
int WINAPI FileImage_GetIndexA(LPCSTR path, LPSTR type, ULONG* typeSize);
int WINAPI FileImage_GetIndexW(LPCWSTR path, LPWSTR type, ULONG* typeSize);

ZO_END_DECLS
