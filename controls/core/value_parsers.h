// Reading doubles and file times back from the texts that the edit cell and the list controls show.
#pragma once

#include <windows.h>

constexpr bool IsDecimalDigit(char character) { return character >= '0' && character <= '9'; }

constexpr bool IsExponentLetter(char character)
{
    return character == 'e' || character == 'E' || character == 'd' || character == 'D';
}

constexpr LPCSTR SkipBlanks(LPCSTR text)
{
    while (*text == ' ' || *text == '\t')
        ++text;
    return text;
}

// The longest beginning of the text that is blanks, a sign, digits with at most one '.', and an exponent (e, E, d or D,
// a sign, digits). Without a number the result is 0, and `end` is the start of the text.
double ParseDouble(LPCSTR text, LPCSTR* end = nullptr);

// Reads a whole text as FileTimeStringA writes it for a file-time QCCIT_ type; the seconds are optional. A time keeps
// the date that is in `value`, and a date its time. When the text cannot be read the result is false, `value` is
// untouched and `end` is where reading stopped.
bool ParseFileTime(LPCSTR text, int type, FILETIME& value, LPCSTR* end = nullptr);
