#include "stored_value.h"

#include <incpriv/registry_values.h>

bool StoredValue::WriteNumber(DWORD number) const
{
    return !Reg_SetDWordA(root, key, name.Text(), number, KEY_SET_VALUE);
}
bool StoredValue::WriteText(LPCSTR text) const { return !Reg_SetStringA(root, key, name.Text(), text, KEY_SET_VALUE); }

bool StoredValue::WriteTime(const SYSTEMTIME& time) const
{
    return !Reg_SetValueA(root, key, name.Text(), REG_BINARY, As<const BYTE*>(&time), sizeof time, KEY_SET_VALUE);
}

template <class T>
std::optional<T> StoredValue::ReadWhole(DWORD* type) const
{
    T value;
    DWORD size = sizeof value;
    if (Reg_QueryValueA(root, key, name.Text(), type, As<BYTE*>(&value), &size, KEY_QUERY_VALUE) ||
        size != sizeof value)
        return std::nullopt;
    return value;
}

std::optional<DWORD> StoredValue::ReadNumber() const
{
    DWORD type = REG_NONE;
    const std::optional<DWORD> number = ReadWhole<DWORD>(&type);
    return type == REG_DWORD ? number : std::nullopt;
}

std::optional<SYSTEMTIME> StoredValue::ReadTime() const { return ReadWhole<SYSTEMTIME>(nullptr); }

DWORD StoredValue::ReadText(Scratch<char>& text) const
{
    DWORD size = text.Capacity();
    LONG error = Reg_GetStringA(root, key, name.Text(), text.Data(), &size, KEY_QUERY_VALUE);

    // One character more, for a text that was stored without its terminator.
    if (error == ERROR_MORE_DATA && text.Reserve(++size))
        error = Reg_GetStringA(root, key, name.Text(), text.Data(), &size, KEY_QUERY_VALUE);
    return error ? 0 : size;
}
