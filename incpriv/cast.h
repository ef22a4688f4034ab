// Conversions between the integers, pointers and handles that Windows passes as one another.
#pragma once

#include <windows.h>

#include <type_traits>

// As<STYLESTRUCT*>(lParam), As<LPARAM>(&rect), As<int>(wParam), As<WNDPROC>(GetProcAddress(...)).
template <class To, class From>
To As(From value)
{
    if constexpr (std::is_pointer_v<From>)
        return As<To>(reinterpret_cast<INT_PTR>(value));
    else if constexpr (std::is_pointer_v<To>)
        return reinterpret_cast<To>(static_cast<INT_PTR>(value));
    else
        return static_cast<To>(value);
}

// The 32-bit value that holds four characters in memory order.
constexpr DWORD FourCharacters(const char (&text)[5]) { return text[0] | text[1] << 8 | text[2] << 16 | text[3] << 24; }
