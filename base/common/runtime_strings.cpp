#include <incpriv/cast.h>
#include <incpriv/chars.h>

namespace {

// The system's case functions convert a single character when it is passed in place of the text's address.
template <class Char>
WORD ChangeCase(Char*(WINAPI* convert)(Char*), int character)
{
    return As<WORD>(convert(As<Char*>(LOWORD(character))));
}

} // namespace

int WINAPI Rt_strlen(LPCSTR text) { return rt::Length(text); }
int WINAPI Rt_wcslen(LPCWSTR text) { return rt::Length(text); }
int WINAPI Rt_strnlen(LPCSTR text, int limit) { return rt::Length(text, limit); }
int WINAPI Rt_wcsnlen(LPCWSTR text, int limit) { return rt::Length(text, limit); }

int WINAPI Rt_strcmp(LPCSTR first, LPCSTR second) { return rt::Compare(first, second); }
int WINAPI Rt_wcscmp(LPCWSTR first, LPCWSTR second) { return rt::Compare(first, second); }
int WINAPI Rt_strncmp(LPCSTR first, LPCSTR second, int count) { return rt::Compare(first, second, count); }
int WINAPI Rt_wcsncmp(LPCWSTR first, LPCWSTR second, int count) { return rt::Compare(first, second, count); }

LPSTR WINAPI Rt_strcpy(LPSTR destination, LPCSTR source) { return rt::Copy(destination, source); }
LPWSTR WINAPI Rt_wcscpy(LPWSTR destination, LPCWSTR source) { return rt::Copy(destination, source); }
LPSTR WINAPI Rt_strncpy(LPSTR to, LPCSTR from, UINT count) { return rt::CopyPadded(to, from, count); }
LPWSTR WINAPI Rt_wcsncpy(LPWSTR to, LPCWSTR from, UINT count) { return rt::CopyPadded(to, from, count); }
LPSTR WINAPI Rt_strcat(LPSTR destination, LPCSTR source) { return rt::Append(destination, source); }
LPWSTR WINAPI Rt_wcscat(LPWSTR destination, LPCWSTR source) { return rt::Append(destination, source); }
LPSTR WINAPI Rt_strncat(LPSTR to, LPCSTR from, UINT count) { return rt::Append(to, from, count); }
LPWSTR WINAPI Rt_wcsncat(LPWSTR to, LPCWSTR from, UINT count) { return rt::Append(to, from, count); }

LPSTR WINAPI Rt_strchr(LPCSTR text, int character) { return rt::Find(const_cast<LPSTR>(text), character); }
LPWSTR WINAPI Rt_wcschr(LPCWSTR text, int character) { return rt::Find(const_cast<LPWSTR>(text), character); }
LPSTR WINAPI Rt_strrchr(LPCSTR text, int character) { return rt::FindLast(const_cast<LPSTR>(text), character); }
LPWSTR WINAPI Rt_wcsrchr(LPCWSTR text, int character) { return rt::FindLast(const_cast<LPWSTR>(text), character); }
LPSTR WINAPI Rt_strstr(LPCSTR text, LPCSTR part) { return rt::FindPart(const_cast<LPSTR>(text), part); }
LPWSTR WINAPI Rt_wcsstr(LPCWSTR text, LPCWSTR part) { return rt::FindPart(const_cast<LPWSTR>(text), part); }

int WINAPI Rt_tolower(int character) { return static_cast<SHORT>(ChangeCase(CharLowerA, character)); }
int WINAPI Rt_towlower(int character) { return ChangeCase(CharLowerW, character); }
int WINAPI Rt_toupper(int character) { return static_cast<SHORT>(ChangeCase(CharUpperA, character)); }
int WINAPI Rt_towupper(int character) { return ChangeCase(CharUpperW, character); }

int Rt_wcsnicmp(LPCWSTR first, LPCWSTR second, int count)
{
    for (; count > 0; --count, ++first, ++second) {
        const WCHAR left = rt::ToLower(*first);
        const WCHAR right = rt::ToLower(*second);
        if (left != right)
            return left < right ? -1 : 1;
        if (!left)
            break;
    }
    return 0;
}
