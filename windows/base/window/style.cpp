#define ZO_UNIT "QWStyle"
#include <galdry/window.h>

#include <incpriv/assertion.h>

DWORD WINAPI MergeStyle(DWORD current, DWORD requested, DWORD immutable, DWORD changeable, DWORD invalid, DWORD fixed)
{
    const auto expectAllBits = [&](DWORD combined, LPCSTR complaint) {
        if (combined != MAXDWORD) {
            Trace_PrintfA(complaint, immutable, changeable, invalid, fixed);
            ZO_FAIL("0");
        }
    };
    expectAllBits(immutable | changeable | invalid | fixed,
                  "(dwImmutable (%08X) | dwMutable (%08X) | dwInvalid (%08X) | dwFixed (%08X))!=0xFFFFFFFF\n");
    expectAllBits(immutable ^ changeable ^ invalid ^ fixed,
                  "(dwImmutable (%08X) ^ dwMutable (%08X) ^ dwInvalid (%08X) ^ dwFixed (%08X))!=0xFFFFFFFF\n");

    return (((requested & changeable) | (current & (immutable | ~changeable))) & ~invalid) | fixed;
}
