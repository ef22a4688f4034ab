// One registry value of a dialog control. Its bytes are not trusted: a value of the wrong size is not read at all.
#pragma once

#include <windows/base/name_or_number.h>
#include <windows/base/scratch.h>

#include <optional>

class StoredValue {
public:
    StoredValue(HKEY root, LPCSTR key, LPCSTR name) : root{root}, key{key}, name{name} {}

    bool WriteNumber(DWORD number) const;
    bool WriteText(LPCSTR text) const;
    bool WriteTime(const SYSTEMTIME& time) const;

    std::optional<DWORD> ReadNumber() const;
    std::optional<SYSTEMTIME> ReadTime() const;

    // Returns the size in characters with the terminator, or 0 when there is no text to be had.
    DWORD ReadText(Scratch<char>& text) const;

private:
    template <class T>
    std::optional<T> ReadWhole(DWORD* type) const;

    HKEY root;
    LPCSTR key;
    NameOrNumber<char> name;
};
