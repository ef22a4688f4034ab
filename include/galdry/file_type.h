/* Descriptions of file types. */
#pragma once

#include <brenvik/api.h>

ZO_BEGIN_DECLS

/* The strings "%s File" and "File", for a type that is not registered. */
#define REGFILE_IDS_NAMED_TYPE 7027
#define REGFILE_IDS_PLAIN_TYPE 7028

/* Name the module to take those strings from in place of Galdry, and forget it. Not counted; always 0. */
int WINAPI RegFile_Initialise(HINSTANCE module);
void WINAPI RegFile_Uninitialise(void);

/* Describe an extension, which is empty or begins with its dot. With no buffer (TRUE) or too small a one (FALSE),
 * `size` receives the characters needed. */
BOOL WINAPI RegFile_GetTypeA(LPCSTR extension, LPSTR buffer, DWORD* size);
BOOL WINAPI RegFile_GetTypeW(LPCWSTR extension, LPWSTR buffer, DWORD* size);

ZO_END_DECLS
