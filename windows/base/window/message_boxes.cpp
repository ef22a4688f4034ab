// Texts that may be string identifiers, and the message boxes that take them.
#include <galdry/messages.h>

#include <incpriv/chars.h>
#include <incpriv/window.h>

namespace {

constexpr int kSharedSize = 1025;
constexpr int kPlainSize = 256;
constexpr int kFormatSize = 768;
constexpr int kFormattedCaptionSize = 128;

template <class Char, int kSize>
const Char* Resolve(const Char* textOrId, HINSTANCE module, Char (&buffer)[kSize])
{
    if (!IS_INTRESOURCE(textOrId))
        return textOrId;
    if (!ZO_AW(Char, LoadString)(module ? module : GetModuleHandleA(nullptr), As<UINT>(textOrId), buffer, kSize))
        buffer[0] = 0;
    return buffer;
}

template <class Char>
const Char* ResolveShared(const Char* textOrId, HINSTANCE module)
{
    static Char buffer[kSharedSize];
    return Resolve(textOrId, module, buffer);
}

HINSTANCE StringSource(HINSTANCE module, HWND owner) { return module || !owner ? module : GetWindowModule(owner); }

template <class Char>
int ShowPlain(HINSTANCE module, HWND owner, const Char* text, const Char* caption, UINT type)
{
    Char textBuffer[kPlainSize];
    Char captionBuffer[kPlainSize];
    module = StringSource(module, owner);
    return ZO_AW(Char, MessageBox)(owner, Resolve(text, module, textBuffer), Resolve(caption, module, captionBuffer),
                                   type);
}

template <class Char>
int ShowFormatted(HINSTANCE module, HWND owner, const Char* format, const Char* caption, UINT type, va_list arguments)
{
    Char formatBuffer[kFormatSize];
    Char captionBuffer[kFormattedCaptionSize];
    Char text[kWsprintfRoom] = {};
    module = StringSource(module, owner);
    ZO_AW(Char, wvsprintf)(text, Resolve(format, module, formatBuffer), arguments);
    return ZO_AW(Char, MessageBox)(owner, text, Resolve(caption, module, captionBuffer), type);
}

} // namespace

LPCSTR WINAPI GetStringResourceA(LPCSTR textOrId, HINSTANCE module) { return ResolveShared(textOrId, module); }
LPCWSTR WINAPI GetStringResourceW(LPCWSTR textOrId, HINSTANCE module) { return ResolveShared(textOrId, module); }

int WINAPI MessageBoxIdA(HINSTANCE module, HWND owner, LPCSTR text, LPCSTR caption, UINT type)
{
    return ShowPlain(module, owner, text, caption, type);
}

int WINAPI MessageBoxIdW(HINSTANCE module, HWND owner, LPCWSTR text, LPCWSTR caption, UINT type)
{
    return ShowPlain(module, owner, text, caption, type);
}

int WINAPI MessageBox_vprintfA(HINSTANCE module, HWND owner, LPCSTR format, LPCSTR caption, UINT type,
                               va_list arguments)
{
    return ShowFormatted(module, owner, format, caption, type, arguments);
}

int WINAPI MessageBox_vprintfW(HINSTANCE module, HWND owner, LPCWSTR format, LPCWSTR caption, UINT type,
                               va_list arguments)
{
    return ShowFormatted(module, owner, format, caption, type, arguments);
}

int WINAPIV MessageBox_printfA(HINSTANCE module, HWND owner, LPCSTR format, LPCSTR caption, UINT type, ...)
{
    va_list arguments;
    va_start(arguments, type);
    const int button = ShowFormatted(module, owner, format, caption, type, arguments);
    va_end(arguments);
    return button;
}

int WINAPIV MessageBox_printfW(HINSTANCE module, HWND owner, LPCWSTR format, LPCWSTR caption, UINT type, ...)
{
    va_list arguments;
    va_start(arguments, type);
    const int button = ShowFormatted(module, owner, format, caption, type, arguments);
    va_end(arguments);
    return button;
}
