/* Strings of one-letter flags, such as the "a-b+c" of a command line. A '-' after a letter turns it off, and a '+'
 * turns it on even when another letter overrides it. */
#pragma once

#include <brenvik/api.h>

ZO_BEGIN_DECLS

#define FLAG_STATE_OVERRIDDEN 0
#define FLAG_STATE_ACTIVE     1
#define FLAG_STATE_FORCED     2

typedef struct FlagArgumentItemW {
    WCHAR flag; /* a to z, or A to Z */
    int* value; /* optional; untouched when the string says nothing of the item */
    int on;
    int off;
    BOOL caseSensitive;
    LPCWSTR overrides; /* optional: the letters that turn this item off */
    int state;         /* written by the parser */
} FlagArgumentItemW;
ZO_PIN_LAYOUT(sizeof(FlagArgumentItemW) == 28);

/* The same, except that the state is not written. */
typedef struct FlagArgumentItemA {
    CHAR flag;
    int* value;
    int on;
    int off;
    BOOL caseSensitive;
    LPCSTR overrides;
    int state;
} FlagArgumentItemA;
ZO_PIN_LAYOUT(sizeof(FlagArgumentItemA) == 28);

/* Reads the text from `offset` on. Returns 0, or the position of the first character that is no item's flag, so only an
 * offset above 0 tells the two apart. The ANSI form returns -1, with no value set, when memory runs out. */
int WINAPI ParseFlagArgumentsA(const FlagArgumentItemA* items, int count, LPCSTR text, int offset);
int WINAPI ParseFlagArgumentsW(FlagArgumentItemW* items, int count, LPCWSTR text, int offset);

ZO_END_DECLS
