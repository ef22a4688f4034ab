// Hashes may be stored by callers, so the arithmetic must not change.
#include <brenvik/hash.h>

#include <incpriv/chars.h>

namespace {

// The shift grows by 8 every eight bytes, and starts again after 32.
constexpr DWORD Stir(DWORD hash, int index, int leastShift) { return hash + (hash << (leastShift + (index & 24))); }

template <class Char>
WORD HashString(const Char* text, int length)
{
    return text ? Hash_Bytes(text, (length < 0 ? rt::Length(text) : length) * sizeof(Char)) : 0;
}

} // namespace

WORD WINAPI Hash_Bytes(const void* block, int length)
{
    if (!block)
        return 0;
    DWORD hash = 0;
    for (int i = 0; i < length; ++i)
        hash = Stir(hash, i, 3) + static_cast<const BYTE*>(block)[i];
    return LOWORD(hash + length + 1);
}

DWORD WINAPI Hash_Dwords(const void* block, int length)
{
    if (!block)
        return 0;
    auto* word = static_cast<const DWORD*>(block);
    constexpr int kWordSize = sizeof(*word);

    DWORD hash = 0;
    int end = kWordSize;
    for (; end < length; end += kWordSize)
        hash = Stir(hash, end, 5) + *word++;
    return hash + Hash_Bytes(word, length - (end - kWordSize)) + end + 1;
}

WORD WINAPI Hash_BytesEx(const void* block, int length, BOOL constant)
{
    return constant ? 1 : Hash_Bytes(block, length);
}

WORD WINAPI Hash_StringA(LPCSTR text, int length) { return HashString(text, length); }
WORD WINAPI Hash_StringW(LPCWSTR text, int length) { return HashString(text, length); }
