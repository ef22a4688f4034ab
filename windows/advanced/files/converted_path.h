#pragma once

#include <incpriv/chars.h>

// A path in the other character set. One that does not fit is false, and reads as empty.
template <class Char>
class ConvertedPath {
public:
    static constexpr int kSize = MAX_PATH + 1;

    explicit ConvertedPath(const ForChar<Char, WCHAR, char>* path)
    {
        if constexpr (kIsWide<Char>)
            fits = MultiByteToWideChar(CP_ACP, 0, path, -1, text, kSize);
        else
            fits = WideCharToMultiByte(CP_ACP, 0, path, -1, text, kSize, nullptr, nullptr);
        if (!fits)
            text[0] = 0;
    }

    explicit operator bool() const { return fits; }
    const Char* Get() const { return text; }

private:
    Char text[kSize];
    bool fits;
};

using AnsiPath = ConvertedPath<char>;
using WidePath = ConvertedPath<WCHAR>;
