/* Sets of numbers that are not negative, and their text: "1-5;7". Whatever precedes the first digit of a text is
 * skipped; after it there may be only numbers, ranges and semicolons. */
#pragma once

#include <brenvik/api.h>

ZO_BEGIN_DECLS

/* A set as its numbers, in ascending order. */
typedef struct NumberIndex {
    int cIndex;
    UINT* puIndex; /* a byte buffer of <brenvik/buffer.h> */
} NumberIndex;
ZO_PIN_LAYOUT(sizeof(NumberIndex) == 8);

/* A set as a flag for each number. */
typedef struct NumberArray {
    int cArray;
    BOOL* pbArray; /* likewise */
} NumberArray;
ZO_PIN_LAYOUT(sizeof(NumberArray) == 8);

/* Make room for `count` elements, not cleared. FALSE, and an empty record, for failure and for a count below 1. */
BOOL WINAPI NumberIndex_Create(NumberIndex* index, int count);
BOOL WINAPI NumberArray_Create(NumberArray* array, int count);
void WINAPI NumberIndex_Destroy(NumberIndex* index);
void WINAPI NumberArray_Destroy(NumberArray* array);

/* Sets exactly the flags that the text names, dropping numbers that the optional array has no room for. Returns the
 * largest number taken; 0 for none and for a syntax error, which leaves the flags before it set.
 * The wide parsers read their numbers with LongFromStringW, which is reserved, and so take nothing. */
int WINAPI NumberArray_FromStringA(LPCSTR text, NumberArray* array);
int WINAPI NumberArray_FromStringW(LPCWSTR text, NumberArray* array);

/* The count of numbers stored; 0 for a syntax error, and -1 for a NULL text and when memory runs out. */
int WINAPI NumberIndex_FromStringA(LPCSTR text, NumberIndex* index);
int WINAPI NumberIndex_FromStringW(LPCWSTR text, NumberIndex* index);

/* The count of numbers stored, or without an index, found. An index that is too small raises an assertion. */
int WINAPI NumberIndex_FromArray(NumberIndex* index, const NumberArray* array);

/* Stops at the first number that the optional array has no room for. Returns the last number taken plus 1. */
int WINAPI NumberArray_FromIndex(NumberArray* array, const NumberIndex* index);

/* Buffer, size and result are those of QSTRING_Get; without a buffer the result is the length. -1 when memory runs out.
 * The numbers of an index may come in any order. */
int WINAPI NumberArray_ToStringA(const NumberArray* array, LPSTR buffer, int size);
int WINAPI NumberArray_ToStringW(const NumberArray* array, LPWSTR buffer, int size);
int WINAPI NumberIndex_ToStringA(const NumberIndex* index, LPSTR buffer, int size);
int WINAPI NumberIndex_ToStringW(const NumberIndex* index, LPWSTR buffer, int size);

ZO_END_DECLS
