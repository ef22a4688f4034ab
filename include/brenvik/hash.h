/* Hashes of memory and text. NULL hashes to 0. */
#pragma once

#include <brenvik/api.h>

ZO_BEGIN_DECLS

DWORD WINAPI Hash_Dwords(const void* block, int length);
WORD WINAPI Hash_Bytes(const void* block, int length);

/* 1 when `constant` is set, else Hash_Bytes. */
WORD WINAPI Hash_BytesEx(const void* block, int length, BOOL constant);

/* Hash_Bytes of that many characters; a negative length means up to the terminator. */
WORD WINAPI Hash_StringA(LPCSTR text, int length);
WORD WINAPI Hash_StringW(LPCWSTR text, int length);

ZO_END_DECLS
