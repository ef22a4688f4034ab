// What the string functions share: lengths, and conversion from the ANSI code page.
#pragma once

#include <incpriv/chars.h>

#include <climits>
#include <memory>

// Longer strings are refused before their size in bytes can wrap, here or in the system's allocators.
inline constexpr UINT kMaxStringBytes = INT_MAX;
inline constexpr UINT kMaxStringLength = kMaxStringBytes / sizeof(WCHAR);

template <class Char>
UINT LengthOf(const Char* text, int length)
{
    return length < 0 ? rt::Length(text) : length;
}

// Fills a buffer of `length` + 1 characters, terminates it and returns the characters that the text became.
inline UINT StoreWide(WCHAR* buffer, LPCSTR text, UINT length)
{
    const UINT converted = MultiByteToWideChar(CP_ACP, 0, text, length, buffer, length);
    buffer[converted] = 0;
    return converted;
}

inline UINT StoreWide(WCHAR* buffer, LPCWSTR text, UINT length)
{
    Rt_memmove(buffer, text, length * sizeof(WCHAR));
    buffer[length] = 0;
    return length;
}

// An ANSI text in wide characters. Only a long one takes memory, and is NULL when there is none.
class WideText {
public:
    WideText(LPCSTR source, int sourceLength)
    {
        const UINT count = LengthOf(source, sourceLength);
        if (count > kShortLength) {
            longText.reset(count <= kMaxStringLength ? new WCHAR[count + 1] : nullptr);
            text = longText.get();
        }
        if (text)
            length = StoreWide(text, source, count);
    }

    LPCWSTR Text() const { return text; }
    int Length() const { return length; }

private:
    static constexpr UINT kShortLength = 512;

    WCHAR shortText[kShortLength + 1];
    std::unique_ptr<WCHAR[]> longText;
    WCHAR* text = shortText;
    int length = 0;
};

// What `create` makes of a string resource, and NULL when there is none.
template <class Char>
LPOLESTR FromResource(HINSTANCE module, UINT id, LPOLESTR(WINAPI* create)(const Char*, int))
{
    Char text[MAX_PATH];
    return ZO_AW(Char, LoadString)(module, id, text, MAX_PATH) ? create(text, -1) : nullptr;
}
