#include "wide_text.h"

#include <dostal/bstr.h>
#include <incpriv/com_ptr.h>

namespace {

bool HasNothingToConvert(LPCSTR text, int length) { return !text || length == 0 || !*text; }

BSTR Allocate(LPCOLESTR text, UINT length)
{
    return length <= kMaxStringLength ? SysAllocStringLen(text, length) : nullptr;
}

// The new string is made before the old one goes, because its text may come from the old one, and because Wine's
// SysReAllocString loses the old string when memory is short.
BSTR Replace(BSTR old, BSTR replacement)
{
    if (replacement)
        SysFreeString(old);
    return replacement;
}

bool IsTrailingFiller(char character) { return !character || rt::Find(" \t.", character); }

} // namespace

BSTR WINAPI BSTR_CreateW(LPCOLESTR text, int length)
{
    return length < 0 ? SysAllocString(text) : Allocate(text, length);
}

BSTR WINAPI BSTR_CreateA(LPCSTR text, int length) { return BSTR_RecreateA(nullptr, text, length); }

BSTR WINAPI BSTR_RecreateW(BSTR string, LPCOLESTR text, int length)
{
    if (text || !string)
        return Replace(string, BSTR_CreateW(text, length));
    if (length < 0) {
        SysFreeString(string);
        return nullptr;
    }
    return static_cast<UINT>(length) <= kMaxStringLength && SysReAllocStringLen(&string, nullptr, length) ? string
                                                                                                          : nullptr;
}

BSTR WINAPI BSTR_RecreateA(BSTR string, LPCSTR text, int length)
{
    if (HasNothingToConvert(text, length))
        return BSTR_RecreateW(string, nullptr, length);
    const WideText wide{text, length};
    return wide.Text() ? BSTR_RecreateW(string, wide.Text(), wide.Length()) : nullptr;
}

BSTR WINAPI BSTR_AppendW(BSTR string, LPCOLESTR text, int length)
{
    if (!text || length == 0)
        return string;
    const UINT kept = SysStringLen(string);
    const UINT added = LengthOf(text, length);
    const BSTR joined = Allocate(nullptr, kept + added);
    if (joined) {
        StoreWide(joined, string, kept);
        StoreWide(joined + kept, text, added);
    }
    return Replace(string, joined);
}

BSTR WINAPI BSTR_AppendA(BSTR string, LPCSTR text, int length)
{
    if (HasNothingToConvert(text, length))
        return string;
    const WideText wide{text, length};
    return wide.Text() ? BSTR_AppendW(string, wide.Text(), wide.Length()) : nullptr;
}

BSTR WINAPI BSTR_FromResourceA(HINSTANCE module, UINT id) { return FromResource(module, id, BSTR_CreateA); }
BSTR WINAPI BSTR_FromResourceW(HINSTANCE module, UINT id) { return FromResource(module, id, BSTR_CreateW); }

BSTR WINAPI BSTR_FromWin32Error(DWORD error)
{
    constexpr DWORD kFlags =
        FORMAT_MESSAGE_ALLOCATE_BUFFER | FORMAT_MESSAGE_FROM_SYSTEM | FORMAT_MESSAGE_MAX_WIDTH_MASK;
    Owner<char*, LocalFree> text;
    DWORD length =
        FormatMessageA(kFlags, nullptr, error, LANG_USER_DEFAULT, reinterpret_cast<LPSTR>(text.Put()), 0, nullptr);
    if (length == 0)
        return nullptr;
    while (length > 1 && IsTrailingFiller(text.Get()[length - 1]))
        --length;
    return BSTR_CreateA(text, length);
}

BSTR WINAPI BSTR_Dup(BSTR source) { return SysAllocString(source); }
BSTR WINAPI BSTR_Redup(BSTR string, BSTR source) { return BSTR_RecreateW(string, source, -1); }

void WINAPI BSTR_Destroy(BSTR* string)
{
    if (string)
        SysFreeString(std::exchange(*string, nullptr));
}

BOOL WINAPI SysReallocStringByteLen(BSTR* string, LPCSTR bytes, UINT size)
{
    if (!ZO_ASSERT(string, "&rbstr != NULL") || size > kMaxStringBytes)
        return FALSE;

    if (*string && SysStringByteLen(*string) == size) {
        if (bytes)
            Rt_memmove(*string, bytes, size);
        reinterpret_cast<char*>(*string)[size] = 0;
        return TRUE;
    }
    const BSTR replacement = Replace(*string, SysAllocStringByteLen(bytes, size));
    if (replacement)
        *string = replacement;
    return replacement != nullptr;
}

int WINAPI BSTR_Cmp(BSTR first, BSTR second)
{
    if (!first)
        return -1;
    return second ? rt::Compare(first, second) : 1;
}
