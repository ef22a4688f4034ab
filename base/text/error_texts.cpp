#include <brenvik/text.h>

#include <incpriv/chars.h>
#include <incpriv/owner.h>

namespace {

// A NULL module stands for the system.
DWORD LookUp(HMODULE module, DWORD code, LPSTR buffer, DWORD size)
{
    const DWORD source = module ? FORMAT_MESSAGE_FROM_HMODULE : FORMAT_MESSAGE_FROM_SYSTEM;
    DWORD length = FormatMessageA(source | FORMAT_MESSAGE_MAX_WIDTH_MASK, module, code,
                                  MAKELANGID(LANG_NEUTRAL, SUBLANG_DEFAULT), buffer, size, nullptr);
    while (length && rt::Find("\t\n\r .", buffer[length - 1]))
        buffer[--length] = 0;
    return length;
}

LoadedModule Load(LPCSTR name, int length)
{
    char terminated[MAX_PATH];
    if (length == 0 || length >= MAX_PATH)
        return {};
    rt::CopyTruncated(terminated, name, length + 1);
    return LoadedModule{LoadLibraryA(terminated)};
}

} // namespace

DWORD WINAPI FmtMsg_LookupErrorA(DWORD code, LPCSTR modules, LPSTR buffer, DWORD size)
{
    for (LPCSTR name = modules; name;) {
        const LPCSTR separator = rt::Find(name, ';');
        const LoadedModule module = Load(name, separator ? separator - name : rt::Length(name));
        if (const DWORD length = module ? LookUp(module, code, buffer, size) : 0)
            return length;
        name = separator ? separator + 1 : nullptr;
    }
    return LookUp(nullptr, code, buffer, size);
}

DWORD WINAPI FmtMsg_LookupErrorW(DWORD, LPCWSTR, LPWSTR, DWORD) { return 0; }
DWORD WINAPI FmtMsg_GetErrorA(DWORD, LPSTR, DWORD) { return 0; }
DWORD WINAPI FmtMsg_GetErrorW(DWORD, LPWSTR, DWORD) { return 0; }
