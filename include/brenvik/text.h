/* Text: conversion between ANSI and wide, case, words and lines, abbreviation, error texts and EBCDIC.
 * A negative length means "up to the terminator". */
#pragma once

#include <brenvik/api.h>

ZO_BEGIN_DECLS

/* Counted: 0, or -1 for failure. */
int WINAPI Text_Initialise(void);
void WINAPI Text_Uninitialise(void);

/* Does nothing. */
void WINAPI Text_Reserved(void);

/* Each thread has an ANSI and a wide scratch string, which belong to the library. One stays valid until the thread next
 * calls a function that returns it. These functions return NULL for a NULL text and when memory runs out. */

/* With a destination and a negative length the result is the destination, terminated. Otherwise it is the scratch
 * string, and a destination receives the characters without a terminator. */
LPSTR WINAPI Text_WideToAnsi(LPSTR destination, LPCWSTR text, int length);
LPWSTR WINAPI Text_AnsiToWide(LPWSTR destination, LPCSTR text, int length);

/* A copy in the scratch string. Length 0 copies the whole text too. */
LPSTR WINAPI Text_CopyToScratchA(LPCSTR text, int length);
LPWSTR WINAPI Text_CopyToScratchW(LPCWSTR text, int length);

/* Change the case of at most `limit` characters in place, and return how many there were. */
UINT WINAPI Text_ToUpperA(LPSTR text, UINT limit);
UINT WINAPI Text_ToUpperW(LPWSTR text, UINT limit);
UINT WINAPI Text_ToLowerA(LPSTR text, UINT limit);
UINT WINAPI Text_ToLowerW(LPWSTR text, UINT limit);

typedef struct TextIndexPair {
    int begin;
    int end; /* exclusive */
} TextIndexPair;
ZO_PIN_LAYOUT(sizeof(TextIndexPair) == 8);

/* The result for a NULL text, a non-zero `reserved`, and pairs without a number or a number without pairs. */
#define TEXT_BAD_ARGUMENTS 0xFFFFFFFFu

/* Finds the runs between spaces and tabs and returns their number; with no pairs it only counts. No flags exist.
   Neither this nor the line search reads at or beyond a length that is not negative: a word or a line that reaches it
   ends there. */
UINT WINAPI Text_GetWordIndexesA(LPCSTR text, int length, TextIndexPair* pairs, UINT pairCount, UINT flags,
                                 DWORD reserved);
UINT WINAPI Text_GetWordIndexesW(LPCWSTR text, int length, TextIndexPair* pairs, UINT pairCount, UINT flags,
                                 DWORD reserved);

/* CR LF always breaks a line; these make either character break one alone. */
#define TEXT_LINE_LF 0x1
#define TEXT_LINE_CR 0x2

/* The same for lines. When the pairs run out at a break, the result counts the line after it too. A text that starts
   with its terminator has no lines; a length of 0, where nothing may be read, is one empty line. */
UINT WINAPI Text_GetLineIndexesA(LPCSTR text, int length, TextIndexPair* pairs, UINT pairCount, UINT flags,
                                 DWORD reserved);
UINT WINAPI Text_GetLineIndexesW(LPCWSTR text, int length, TextIndexPair* pairs, UINT pairCount, UINT flags,
                                 DWORD reserved);

/* Where the dots go. The ANSI and the wide function read the values 1 and 2 in opposite ways. */
#define TEXT_DOTS_MIDDLE   0x0
#define TEXT_DOTS_ENDA     0x1
#define TEXT_DOTS_STARTA   0x2
#define TEXT_DOTS_STARTW   0x1
#define TEXT_DOTS_ENDW     0x2
#define TEXT_DOTS_MASK     0x7
#define TEXT_NO_TERMINATOR 0x1000

/* Copies the text into `size` characters, with "..." for what does not fit. The characters placed, or -1. */
int WINAPI Text_AbbreviateA(LPSTR destination, int size, LPCSTR text, int length, UINT flags);
int WINAPI Text_AbbreviateW(LPWSTR destination, int size, LPCWSTR text, int length, UINT flags);

/* The text of an error code, without its closing full stop, from the first of the modules (a list separated by ';', or
 * NULL) that has one, or else from the system. Returns its length, 0 for none. */
DWORD WINAPI FmtMsg_LookupErrorA(DWORD code, LPCSTR modules, LPSTR buffer, DWORD size);

/* Reserved: they do nothing and return 0. */
DWORD WINAPI FmtMsg_LookupErrorW(DWORD code, LPCWSTR modules, LPWSTR buffer, DWORD size);
DWORD WINAPI FmtMsg_GetErrorA(DWORD code, LPSTR buffer, DWORD size);
DWORD WINAPI FmtMsg_GetErrorW(DWORD code, LPWSTR buffer, DWORD size);

/* Each is the exact inverse of the other. */
BYTE WINAPI Ascii_ToEbcdic(BYTE character);
BYTE WINAPI Ebcdic_ToAscii(BYTE character);

ZO_END_DECLS
