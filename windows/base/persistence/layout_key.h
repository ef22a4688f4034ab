// The key that holds window positions and column widths.
#pragma once

#include <brenvik/diagnostics.h>
#include <galdry/persistence.h>
#include <incpriv/chars.h>
#include <incpriv/owner.h>
#include <windows/base/name_or_number.h>

template <class Char>
class LayoutKey {
public:
    // Opens or creates the key. What goes wrong is traced under the name of the calling function.
    bool Open(LPCSTR caller, HKEY root, const Char* name, DWORD flags, const void* reserved)
    {
        if (reserved) {
            Trace_PrintfA("%s: pvReserved must be null!\n", caller);
            return false;
        }
        if (!root && (!name || !*name)) {
            Trace_PrintfA("%s: cannot pass null hkey and null lpszKey!\n", caller);
            return false;
        }

        if (!root || flags & ZOSERF_SOFTWARE)
            root = HKEY_CURRENT_USER;
        if (BuildPath(name, flags) && !ZO_AW(Char, RegCreateKeyEx)(root, path, 0, nullptr, REG_OPTION_NON_VOLATILE,
                                                                   KEY_READ | KEY_WRITE, nullptr, key.Put(), nullptr))
            return true;
        ZO_AW(Char, Trace_Printf)(ZO_TEXT(Char, "%hs: cannot create registry key \"%s\"!\n"), caller, path);
        return false;
    }

    const Char* Path() const { return path; }

    LONG Read(const Char* name, void* data, DWORD& size) const
    {
        return ZO_AW(Char, RegQueryValueEx)(key, NameOrNumber{name}.Text(), nullptr, nullptr, static_cast<BYTE*>(data),
                                            &size);
    }

    bool Write(const Char* name, const void* data, DWORD size) const
    {
        return !ZO_AW(Char, RegSetValueEx)(key, NameOrNumber{name}.Text(), 0, REG_BINARY,
                                           static_cast<const BYTE*>(data), size);
    }

private:
    bool BuildPath(const Char* name, DWORD flags)
    {
        if (flags & ZOSERF_SOFTWARE)
            Append(ZO_TEXT(Char, "Software\\"));
        if (name && !Append(name))
            return false;
        return flags & ZOSERF_NOSUBKEY ||
               ((!NeedsSeparator() || Append(ZO_TEXT(Char, "\\"))) && Append(ZO_TEXT(Char, "WindowPositions")));
    }

    bool NeedsSeparator() const { return length && *ZO_AW(Char, CharPrev)(path, path + length) != '\\'; }

    // False when the text had to be cut.
    bool Append(const Char* text)
    {
        const int copied = rt::CopyTruncated(path + length, text, MAX_PATH - length);
        length += copied;
        return !text[copied];
    }

    RegKey key;
    Char path[MAX_PATH] = {};
    int length = 0;
};
