#include "late_bound.h"

#include <cstdarg>

namespace {

constinit LateBoundModule user32{"USER32.DLL"};

} // namespace

ZO_LATE_BOUND(user32, LPSTR, nullptr, CharLowerA, (LPSTR text), text)
ZO_LATE_BOUND(user32, LPWSTR, nullptr, CharLowerW, (LPWSTR text), text)

ZO_LATE_BOUND(user32, LPSTR, nullptr, CharUpperA, (LPSTR text), text)
ZO_LATE_BOUND(user32, LPWSTR, nullptr, CharUpperW, (LPWSTR text), text)

ZO_LATE_BOUND(user32, BOOL, FALSE, IsCharAlphaA, (CHAR character), character)
ZO_LATE_BOUND(user32, BOOL, FALSE, IsCharAlphaW, (WCHAR character), character)

ZO_LATE_BOUND(user32, int, 0, wvsprintfA, (LPSTR buffer, LPCSTR format, va_list values), buffer, format, values)
ZO_LATE_BOUND(user32, int, 0, wvsprintfW, (LPWSTR buffer, LPCWSTR format, va_list values), buffer, format, values)

ZO_LATE_BOUND(user32, int, 0, LoadStringA, (HINSTANCE module, UINT id, LPSTR buffer, int size), module, id, buffer,
              size)
ZO_LATE_BOUND(user32, int, 0, LoadStringW, (HINSTANCE module, UINT id, LPWSTR buffer, int size), module, id, buffer,
              size)

ZO_LATE_BOUND(user32, int, 0, MessageBoxA, (HWND owner, LPCSTR text, LPCSTR caption, UINT style), owner, text, caption,
              style)
ZO_LATE_BOUND(user32, int, 0, MessageBoxW, (HWND owner, LPCWSTR text, LPCWSTR caption, UINT style), owner, text,
              caption, style)

extern "C" int WINAPIV wsprintfA(LPSTR buffer, LPCSTR format, ...)
{
    va_list values;
    va_start(values, format);
    const int length = wvsprintfA(buffer, format, values);
    va_end(values);
    return length;
}

extern "C" int WINAPIV wsprintfW(LPWSTR buffer, LPCWSTR format, ...)
{
    va_list values;
    va_start(values, format);
    const int length = wvsprintfW(buffer, format, values);
    va_end(values);
    return length;
}
