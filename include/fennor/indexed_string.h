/* Lists of items in one text, such as "Sun;Mon;Tue;". Items count from 0, empty ones included; a delimiter at the very
 * end starts no item. */
#pragma once

#include <brenvik/api.h>

ZO_BEGIN_DECLS

/* The first item that begins the text, or that the text begins; -1 for none. Empty items and texts never match. */
int WINAPI ItemIndexFromStringA(LPCSTR text, LPCSTR list, CHAR delimiter);
int WINAPI ItemIndexFromStringW(LPCWSTR text, LPCWSTR list, WCHAR delimiter);

/* The characters copied, or without a buffer the item's length; -1 when there is no such item. The buffer is padded
 * with zeros, and an item that fills it is not terminated. */
int WINAPI ItemFromIndexedStringA(LPCSTR list, CHAR delimiter, int index, LPSTR buffer, int size);
int WINAPI ItemFromIndexedStringW(LPCWSTR list, WCHAR delimiter, int index, LPWSTR buffer, int size);

ZO_END_DECLS
