#include <brenvik/runtime.h>

namespace {

using Word [[gnu::may_alias, gnu::aligned(1)]] = DWORD;

} // namespace

void* WINAPI Rt_memset(void* destination, int value, UINT length)
{
    auto* next = static_cast<BYTE*>(destination);
    const BYTE byte = static_cast<BYTE>(value);
    for (; length >= sizeof(Word); length -= sizeof(Word), next += sizeof(Word))
        *reinterpret_cast<Word*>(next) = byte * 0x01010101u;
    while (length--)
        *next++ = byte;
    return destination;
}

void* WINAPI Rt_memcpy(void* destination, const void* source, UINT length)
{
    auto* to = static_cast<BYTE*>(destination);
    auto* from = static_cast<const BYTE*>(source);

    // Callers can see that the copy goes byte by byte only when the destination lies less than a word ahead.
    if (reinterpret_cast<UINT_PTR>(to) - reinterpret_cast<UINT_PTR>(from) >= sizeof(Word)) {
        for (; length >= sizeof(Word); length -= sizeof(Word), to += sizeof(Word), from += sizeof(Word))
            *reinterpret_cast<Word*>(to) = *reinterpret_cast<const Word*>(from);
    }
    while (length--)
        *to++ = *from++;
    return destination;
}

void* WINAPI Rt_memmove(void* destination, const void* source, UINT length)
{
    auto* to = static_cast<BYTE*>(destination);
    auto* from = static_cast<const BYTE*>(source);
    if (reinterpret_cast<UINT_PTR>(to) - reinterpret_cast<UINT_PTR>(from) >= length)
        return Rt_memcpy(destination, source, length);

    while (length >= sizeof(Word)) {
        length -= sizeof(Word);
        *reinterpret_cast<Word*>(to + length) = *reinterpret_cast<const Word*>(from + length);
    }
    while (length--)
        to[length] = from[length];
    return destination;
}

int WINAPI Rt_memcmp(const void* first, const void* second, UINT length)
{
    auto* left = static_cast<const BYTE*>(first);
    auto* right = static_cast<const BYTE*>(second);
    for (UINT i = 0; i < length; ++i) {
        if (left[i] != right[i])
            return left[i] - right[i];
    }
    return 0;
}
