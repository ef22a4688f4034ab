#include "items.h"

#include <incpriv/assertion.h>
#include <lumret/hex_view.h>

int DigitsPerItem(UINT groupCode)
{
    if (groupCode < QHVS_NIBBLES || groupCode > QHVS_HWORDS) {
        ZO_FAIL("(\"Unrecognised group style for HexView\", 0)");
        return 0;
    }
    return groupCode == QHVS_NIBBLES ? 1 : 1 << (groupCode - 1);
}

int HexDigits::Item(char* out, const BYTE* bytes, UINT groupCode, bool high, bool prefixed) const
{
    char* next = prefixed ? Prefix(out) : out;
    if (groupCode == QHVS_NIBBLES) {
        *next++ = digits[high ? bytes[0] >> 4 : bytes[0] & 15];
    } else {
        for (int index = DigitsPerItem(groupCode) / 2; index-- > 0;)
            next = Byte(next, bytes[index]);
    }
    return static_cast<int>(next - out);
}
