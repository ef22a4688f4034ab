#define ZO_UNIT "QLIxStr"

#include <fennor/indexed_string.h>
#include <incpriv/allocation.h>
#include <incpriv/chars.h>

#include <algorithm>

namespace {

template <class Char>
int ItemLength(const Char* item, Char delimiter)
{
    int length = 0;
    while (item[length] && item[length] != delimiter)
        ++length;
    return length;
}

// NULL after the last item.
template <class Char>
const Char* NextItem(const Char* item, Char delimiter)
{
    const Char* end = item + ItemLength(item, delimiter);
    return end[0] && end[1] ? end + 1 : nullptr;
}

template <class Char>
int FindItem(const Char* text, const Char* list, Char delimiter)
{
    if (!text)
        return -1;
    int index = 0;
    for (const Char* item = list; item; item = NextItem(item, delimiter), ++index) {
        const int shorter = rt::Length(text, ItemLength(item, delimiter));
        if (shorter && rt::Compare(text, item, shorter) == 0)
            return index;
    }
    return -1;
}

template <class Char>
bool StartBuffer(Char* buffer, int size)
{
    if (!ZO_ASSERT(IsValidMemory(buffer, ArrayBytes<Char>(size), ZOIVMF_WRITE),
                   Pick<Char>("IsValidMemory(pszDest,cchDest*sizeof(AChar),ZOIVMF_WRITE)",
                              "IsValidMemory(pszDest,cchDest*sizeof(WChar),ZOIVMF_WRITE)")))
        return false;
    *buffer = 0;
    return true;
}

template <class Char>
int GetItem(const Char* list, Char delimiter, int index, Char* buffer, int size)
{
    const bool copies = buffer && size > 0;
    if ((copies && !StartBuffer(buffer, size)) || index < 0)
        return -1;

    const Char* item = list;
    for (; item && index > 0; --index)
        item = NextItem(item, delimiter);
    if (!item)
        return -1;
    ZO_ASSERT(*item, "*pcszFind");

    const int length = ItemLength(item, delimiter);
    if (!copies)
        return length;
    const int copied = std::min(length, size);
    std::fill(std::copy_n(item, copied, buffer), buffer + size, Char{});
    return copied;
}

} // namespace

int WINAPI ItemIndexFromStringA(LPCSTR text, LPCSTR list, CHAR delimiter) { return FindItem(text, list, delimiter); }
int WINAPI ItemIndexFromStringW(LPCWSTR text, LPCWSTR list, WCHAR delimiter) { return FindItem(text, list, delimiter); }

int WINAPI ItemFromIndexedStringA(LPCSTR list, CHAR delimiter, int index, LPSTR buffer, int size)
{
    return GetItem(list, delimiter, index, buffer, size);
}

int WINAPI ItemFromIndexedStringW(LPCWSTR list, WCHAR delimiter, int index, LPWSTR buffer, int size)
{
    return GetItem(list, delimiter, index, buffer, size);
}
