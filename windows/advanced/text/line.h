// Single lines of text, as the drawing and measuring functions share them.
#pragma once

#include <brenvik/diagnostics.h>
#include <incpriv/chars.h>

#include <optional>

inline UINT WithSingleLine(UINT flags)
{
    if (!(flags & DT_SINGLELINE))
        Trace_PrintfA("Correcting nDTFlags to include DT_SINGLELINE\n");
    return flags | DT_SINGLELINE;
}

// DrawText that changes neither the text nor the rectangle, whatever the flags.
template <class Char>
bool DrawLine(HDC dc, const Char* text, int length, RECT rect, UINT flags)
{
    return ZO_AW(Char, DrawText)(dc, text, length, &rect, flags & ~DT_MODIFYSTRING);
}

// Any negative length means up to the terminator; DrawText knows only -1. No text has no length.
template <class Char>
int LineLength(const Char* text, int length)
{
    if (!text)
        return 0;
    return length < 0 ? rt::Length(text) : length;
}

template <class Char>
std::optional<SIZE> MeasureLine(HDC dc, const Char* text, int length = -1)
{
    SIZE size;
    if (!ZO_AW(Char, GetTextExtentPoint)(dc, text, LineLength(text, length), &size))
        return std::nullopt;
    return size;
}
