#include <brenvik/text.h>

#include <incpriv/assertion.h>
#include <incpriv/chars.h>

namespace {

template <class Char>
UINT ChangeCase(Char* text, UINT limit, Char (*change)(Char))
{
    ZO_ASSERT(text, "psz != NULL");
    const LPCSTR readable = Pick<Char>("!IsBadStringPtrA(psz, (UINT)cch)", "!IsBadStringPtrW(psz, (UINT)cch)");
    if (!ZO_ASSERT(!ZO_AW(Char, IsBadStringPtr)(text, limit), readable))
        return 0;

    UINT count = 0;
    for (; count < limit && text[count]; ++count)
        text[count] = change(text[count]);
    return count;
}

} // namespace

UINT WINAPI Text_ToUpperA(LPSTR text, UINT limit) { return ChangeCase(text, limit, rt::ToUpper); }
UINT WINAPI Text_ToUpperW(LPWSTR text, UINT limit) { return ChangeCase(text, limit, rt::ToUpper); }
UINT WINAPI Text_ToLowerA(LPSTR text, UINT limit) { return ChangeCase(text, limit, rt::ToLower); }
UINT WINAPI Text_ToLowerW(LPWSTR text, UINT limit) { return ChangeCase(text, limit, rt::ToLower); }
