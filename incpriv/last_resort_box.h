// A message box for code that cannot rely on an import of USER32.
#pragma once

#include <incpriv/cast.h>

// Returns the button, or 0 when no box could be shown.
inline int ShowLastResortBox(LPCSTR text, LPCSTR caption, UINT style)
{
    const HMODULE user32 = LoadLibraryA("USER32.DLL");
    const auto messageBox = As<decltype(&MessageBoxA)>(user32 ? GetProcAddress(user32, "MessageBoxA") : nullptr);
    return messageBox ? messageBox(nullptr, text, caption, style) : 0;
}
