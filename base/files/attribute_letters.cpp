#include <brenvik/diagnostics.h>
#include <brenvik/file.h>
#include <incpriv/chars.h>

#include <algorithm>
#include <iterator>

namespace {

struct Letter {
    char upper;
    char lower;
    DWORD attribute;
};

constexpr Letter kLetters[] = {
    {'D', 'd', FILE_ATTRIBUTE_DIRECTORY},  {'S', 's', FILE_ATTRIBUTE_SYSTEM},   {'T', 't', FILE_ATTRIBUTE_TEMPORARY},
    {'H', 'h', FILE_ATTRIBUTE_HIDDEN},     {'R', 'r', FILE_ATTRIBUTE_READONLY}, {'A', 'a', FILE_ATTRIBUTE_ARCHIVE},
    {'C', 'c', FILE_ATTRIBUTE_COMPRESSED},
};

constexpr UINT kTextSize = std::size(kLetters) + 1;

template <class Char>
const Char* ToLetters(DWORD attributes, Char* destination, int count)
{
    // The destination is filled from this copy, which no other thread can change.
    Char text[kTextSize] = {};
    Char* next = text;
    for (const Letter& letter : kLetters) {
        if (attributes & letter.attribute)
            *next++ = letter.upper;
    }
    if (destination)
        rt::CopyPadded(destination, text, std::min<UINT>(count, kTextSize));

    static Char shared[kTextSize];
    return rt::Copy(shared, text);
}

template <class Char>
DWORD FromLetters(const Char* text)
{
    if (!text) {
        Trace_PrintfA("File_StringToAttrib(): null pointer!\n");
        return INVALID_FILE_ATTRIBUTES;
    }

    DWORD attributes = 0;
    for (; *text; ++text) {
        const WCHAR character = static_cast<std::make_unsigned_t<Char>>(*text);
        const Letter* found = std::ranges::find_if(
            kLetters, [=](const Letter& letter) { return character == letter.upper || character == letter.lower; });
        if (found == std::end(kLetters)) {
            Trace_PrintfW(L"File_StringToAttrib(): Invalid character ('%c') in string!\n", character);
            return INVALID_FILE_ATTRIBUTES;
        }
        attributes |= found->attribute;
    }
    return attributes;
}

} // namespace

LPCSTR WINAPI File_AttribToStringA(DWORD attributes, LPSTR destination, int count)
{
    return ToLetters(attributes, destination, count);
}

LPCWSTR WINAPI File_AttribToStringW(DWORD attributes, LPWSTR destination, int count)
{
    return ToLetters(attributes, destination, count);
}

DWORD WINAPI File_StringToAttrib(LPCSTR letters) { return FromLetters(letters); }
DWORD WINAPI File_StringToAttribW(LPCWSTR letters) { return FromLetters(letters); }
