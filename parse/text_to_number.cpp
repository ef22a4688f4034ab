// Reads a decimal LONG from narrow text: leading blanks and zeros are skipped before Rt_strtol
// reads the rest and reports where it stopped.
#define ZO_UNIT "QStr2Num"

#include "characters.h"

#include <fennor/number_text.h>
#include <incpriv/assertion.h>
#include <incpriv/number_parsers.h>

int WINAPI LongFromString_Initialise() { return 0; }
void WINAPI LongFromString_Uninitialise() {}

LONG WINAPI LongFromStringA(LPCSTR text, LPCSTR* end)
{
    if (!ZO_ASSERT(text, "pcszStr"))
        return 0;
    // A sign after zeros still counts: "0-2" is read as -2. Of "000" nothing but the terminator is
    // left for Rt_strtol.
    while (IsSpace(*text) || *text == '0')
        ++text;
    return Rt_strtol(text, end, 10);
}

LONG WINAPI LongFromStringW(LPCWSTR, LPCWSTR*)
{
    ZO_NOT_IMPLEMENTED("LongFromStringW");
    return 0;
}

ULONG WINAPI ULongFromStringA(LPCSTR, LPCSTR*)
{
    ZO_NOT_IMPLEMENTED("ULongFromStringA");
    return 0;
}

ULONG WINAPI ULongFromStringW(LPCWSTR, LPCWSTR*)
{
    ZO_NOT_IMPLEMENTED("ULongFromStringW");
    return 0;
}

double WINAPI DoubleFromStringA(LPCSTR, LPCSTR*)
{
    ZO_NOT_IMPLEMENTED("DoubleFromStringA");
    return 0;
}

double WINAPI DoubleFromStringW(LPCWSTR, LPCWSTR*)
{
    ZO_NOT_IMPLEMENTED("DoubleFromStringW");
    return 0;
}
