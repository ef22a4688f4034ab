#include <brenvik/registry.h>
#include <incpriv/chars.h>
#include <incpriv/owner.h>

namespace {

template <class Char>
LONG DeleteKey(HKEY parent, const Char* name, REGSAM access, bool recursive)
{
    RegKey key;
    LONG result = ZO_AW(Char, RegOpenKeyEx)(parent, name, 0, access, key.Put());
    while (result == ERROR_SUCCESS) {
        Char child[MAX_PATH];
        DWORD size = MAX_PATH;
        result = ZO_AW(Char, RegEnumKeyEx)(key, 0, child, &size, nullptr, nullptr, nullptr, nullptr);
        if (result == ERROR_SUCCESS)
            result = recursive ? DeleteKey(key, child, access, recursive) : ERROR_KEY_HAS_CHILDREN;
    }
    key.Reset();
    return result == ERROR_NO_MORE_ITEMS ? ZO_AW(Char, RegDeleteKey)(parent, name) : result;
}

template <class Char>
HKEY OpenAgain(HKEY key, REGSAM access)
{
    HKEY opened;
    return ZO_AW(Char, RegOpenKeyEx)(key, nullptr, 0, access, &opened) == ERROR_SUCCESS ? opened : nullptr;
}

} // namespace

int WINAPI Registry_Initialise() { return 0; }
void WINAPI Registry_Uninitialise() {}

LONG WINAPI Reg_DeleteKeyTreeA(HKEY parent, LPCSTR name) { return DeleteKey(parent, name, KEY_ALL_ACCESS, true); }
LONG WINAPI Reg_DeleteKeyTreeW(HKEY parent, LPCWSTR name) { return DeleteKey(parent, name, KEY_ALL_ACCESS, true); }

LONG WINAPI Reg_DeleteKeyIfEmptyA(HKEY parent, LPCSTR name) { return DeleteKey(parent, name, KEY_ALL_ACCESS, false); }
LONG WINAPI Reg_DeleteKeyIfEmptyW(HKEY parent, LPCWSTR name) { return DeleteKey(parent, name, KEY_ALL_ACCESS, false); }

LONG WINAPI Reg_DeleteKeyExA(HKEY parent, LPCSTR name, BOOL recursive)
{
    return DeleteKey(parent, name, KEY_READ | KEY_WRITE, recursive);
}

LONG WINAPI Reg_DeleteKeyExW(HKEY parent, LPCWSTR name, BOOL recursive)
{
    return DeleteKey(parent, name, KEY_READ | KEY_WRITE, recursive);
}

HKEY WINAPI Reg_OpenKeyAgain(HKEY key, REGSAM access) { return OpenAgain<char>(key, access); }
HKEY WINAPI Reg_OpenKeyAgainW(HKEY key, REGSAM access) { return OpenAgain<WCHAR>(key, access); }
