#include <incpriv/registry_values.h>

#include <incpriv/chars.h>
#include <incpriv/owner.h>

#include <algorithm>

namespace {

bool NamesKey(HKEY root, const void* subKey, const HKEY* keyOut) { return subKey || (root && !keyOut); }
HKEY RootOrDefault(HKEY root) { return root ? root : HKEY_CURRENT_USER; }

template <class Char>
LONG SetValue(HKEY root, const Char* subKey, const Char* name, DWORD type, const void* data, DWORD size, REGSAM access,
              SECURITY_ATTRIBUTES* security, HKEY* keyOut, DWORD* disposition)
{
    if (!NamesKey(root, subKey, keyOut))
        return ERROR_INVALID_HANDLE;

    RegKey created;
    if (subKey) {
        if (const LONG error =
                ZO_AW(Char, RegCreateKeyEx)(RootOrDefault(root), subKey, 0, nullptr, REG_OPTION_NON_VOLATILE, access,
                                            security, created.Put(), disposition))
            return error;
    }
    const HKEY key = subKey ? created.Get() : root;
    if (keyOut)
        *keyOut = created.Release();

    if (data)
        return ZO_AW(Char, RegSetValueEx)(key, name, 0, type, static_cast<const BYTE*>(data), size);
    return name ? ZO_AW(Char, RegDeleteValue)(key, name) : ERROR_SUCCESS;
}

template <class Char>
DWORD StoredSize(const Char* text)
{
    return text ? (rt::Length(text) + 1) * sizeof(Char) : 0;
}

template <class Char>
LONG QueryValue(HKEY root, const Char* subKey, const Char* name, DWORD* type, void* data, DWORD* size, REGSAM access,
                HKEY* keyOut)
{
    if (!NamesKey(root, subKey, keyOut))
        return ERROR_INVALID_HANDLE;

    RegKey opened;
    if (subKey) {
        if (const LONG error = ZO_AW(Char, RegOpenKeyEx)(RootOrDefault(root), subKey, 0, access, opened.Put()))
            return error;
    }
    const LONG error =
        ZO_AW(Char, RegQueryValueEx)(subKey ? opened.Get() : root, name, nullptr, type, static_cast<BYTE*>(data), size);
    if (!error && keyOut)
        *keyOut = opened.Release();
    return error;
}

// Whether a value's data ends in a terminator. It is read anew into a block of its own, for a caller whose buffer has
// not received it; when it cannot be read, the answer is no, which costs that caller one character at most.
template <class Char>
bool EndsWithTerminator(HKEY root, const Char* subKey, const Char* name, DWORD bytes, REGSAM access)
{
    if (bytes < sizeof(Char) || bytes % sizeof(Char))
        return false;
    const ProcessHeapBlock<Char> data{static_cast<Char*>(HeapAlloc(GetProcessHeap(), 0, bytes))};
    DWORD read = bytes;
    return data && !QueryValue(root, subKey, name, nullptr, data.Get(), &read, access, nullptr) && read == bytes &&
           data.Get()[read / sizeof(Char) - 1] == 0;
}

template <class Char>
LONG GetString(HKEY root, const Char* subKey, const Char* name, Char* buffer, DWORD* size, REGSAM access, HKEY* keyOut)
{
    const DWORD room = std::min<DWORD>(std::exchange(*size, 0), MAXDWORD / sizeof(Char));
    DWORD bytes = room * sizeof(Char);
    RegKey key;
    const LONG error = QueryValue(root, subKey, name, nullptr, buffer, &bytes, access, keyOut ? key.Put() : nullptr);
    if (error && error != ERROR_MORE_DATA)
        return error;

    // The registry keeps whatever bytes it was given: a half character counts as a whole one, completed with zero,
    // and a missing terminator is added.
    const bool halfCharacter = bytes % sizeof(Char) != 0;
    *size = bytes / sizeof(Char) + halfCharacter;
    if (error || !buffer) {
        if (!EndsWithTerminator(root, subKey, name, bytes, access))
            ++*size;
        if (error)
            return error;
    } else {
        if (halfCharacter)
            reinterpret_cast<BYTE*>(buffer)[bytes] = 0;
        if (*size == 0 || buffer[*size - 1] != 0) {
            if (++*size > room)
                return ERROR_MORE_DATA;
            buffer[*size - 1] = 0;
        }
    }
    if (keyOut)
        *keyOut = key.Release();
    return ERROR_SUCCESS;
}

template <class Char>
LONG GetDWord(HKEY root, const Char* subKey, const Char* name, DWORD* value, REGSAM access, HKEY* keyOut)
{
    *value = 0;
    DWORD type = REG_NONE;
    DWORD size = sizeof(*value);
    const LONG error = QueryValue(root, subKey, name, &type, value, &size, access, keyOut);
    return !error && type != REG_DWORD ? ERROR_INVALID_DATA : error;
}

} // namespace

LONG Reg_SetValueA(HKEY root, LPCSTR subKey, LPCSTR name, DWORD type, const BYTE* data, DWORD size, REGSAM access,
                   SECURITY_ATTRIBUTES* security, HKEY* keyOut, DWORD* disposition)
{
    return SetValue(root, subKey, name, type, data, size, access, security, keyOut, disposition);
}

LONG Reg_SetValueW(HKEY root, LPCWSTR subKey, LPCWSTR name, DWORD type, const BYTE* data, DWORD size, REGSAM access,
                   SECURITY_ATTRIBUTES* security, HKEY* keyOut, DWORD* disposition)
{
    return SetValue(root, subKey, name, type, data, size, access, security, keyOut, disposition);
}

LONG Reg_SetStringA(HKEY root, LPCSTR subKey, LPCSTR name, LPCSTR text, REGSAM access, SECURITY_ATTRIBUTES* security,
                    HKEY* keyOut, DWORD* disposition)
{
    return SetValue(root, subKey, name, REG_SZ, text, StoredSize(text), access, security, keyOut, disposition);
}

LONG Reg_SetStringW(HKEY root, LPCWSTR subKey, LPCWSTR name, LPCWSTR text, REGSAM access, SECURITY_ATTRIBUTES* security,
                    HKEY* keyOut, DWORD* disposition)
{
    return SetValue(root, subKey, name, REG_SZ, text, StoredSize(text), access, security, keyOut, disposition);
}

LONG Reg_SetDWordA(HKEY root, LPCSTR subKey, LPCSTR name, DWORD value, REGSAM access, SECURITY_ATTRIBUTES* security,
                   HKEY* keyOut, DWORD* disposition)
{
    return SetValue(root, subKey, name, REG_DWORD, &value, sizeof(value), access, security, keyOut, disposition);
}

LONG Reg_SetDWordW(HKEY root, LPCWSTR subKey, LPCWSTR name, DWORD value, REGSAM access, SECURITY_ATTRIBUTES* security,
                   HKEY* keyOut, DWORD* disposition)
{
    return SetValue(root, subKey, name, REG_DWORD, &value, sizeof(value), access, security, keyOut, disposition);
}

LONG Reg_QueryValueA(HKEY root, LPCSTR subKey, LPCSTR name, DWORD* type, BYTE* data, DWORD* size, REGSAM access,
                     HKEY* keyOut)
{
    return QueryValue(root, subKey, name, type, data, size, access, keyOut);
}

LONG Reg_QueryValueW(HKEY root, LPCWSTR subKey, LPCWSTR name, DWORD* type, BYTE* data, DWORD* size, REGSAM access,
                     HKEY* keyOut)
{
    return QueryValue(root, subKey, name, type, data, size, access, keyOut);
}

LONG Reg_GetStringA(HKEY root, LPCSTR subKey, LPCSTR name, LPSTR buffer, DWORD* size, REGSAM access, HKEY* keyOut)
{
    return GetString(root, subKey, name, buffer, size, access, keyOut);
}

LONG Reg_GetStringW(HKEY root, LPCWSTR subKey, LPCWSTR name, LPWSTR buffer, DWORD* size, REGSAM access, HKEY* keyOut)
{
    return GetString(root, subKey, name, buffer, size, access, keyOut);
}

LONG Reg_GetDWordA(HKEY root, LPCSTR subKey, LPCSTR name, DWORD* value, REGSAM access, HKEY* keyOut)
{
    return GetDWord(root, subKey, name, value, access, keyOut);
}

LONG Reg_GetDWordW(HKEY root, LPCWSTR subKey, LPCWSTR name, DWORD* value, REGSAM access, HKEY* keyOut)
{
    return GetDWord(root, subKey, name, value, access, keyOut);
}
