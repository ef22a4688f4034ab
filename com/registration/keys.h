// What the registration functions share: the names of keys, and writing texts below them.
#pragma once

#include <dostal/guid_text.h>
#include <dostal/registration.h>
#include <incpriv/chars.h>
#include <incpriv/owner.h>
#include <incpriv/registry_values.h>

// A GUID in braces, alone or as a subkey of "CLSID\" or "Interface\".
template <class Char = char>
class GuidName {
public:
    explicit GuidName(REFGUID guid, const Char* parent = ZO_TEXT(Char, ""))
    {
        ZO_AW(Char, ZoStringFromGUID)(text + rt::Length(rt::Copy(text, parent)), guid);
    }

    operator const Char*() const { return text; }

private:
    Char text[sizeof("Interface\\") + CCH_GUID] = {};
};

// Makes a subkey and sets its default value, unless the text is NULL. Returns the subkey, or nothing after a failure.
inline RegKey WriteKey(HKEY parent, LPCSTR name, LPCSTR text = nullptr)
{
    RegKey key;
    if (Reg_SetStringA(parent, name, nullptr, text, KEY_SET_VALUE | KEY_CREATE_SUB_KEY, nullptr, key.Put()))
        key.Reset();
    return key;
}

inline bool RefusesUnicode(DWORD flags, LPCSTR explanation)
{
    if (flags & ZOREGSVRF_UNICODE)
        OutputDebugStringA(explanation);
    return flags & ZOREGSVRF_UNICODE;
}

// The room for a description or a ProgID, with its terminator.
inline constexpr int kNameSize = 39;
