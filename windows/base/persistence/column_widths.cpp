// The stored value is an array of DWORDs: the number of columns, and then the width of each.
#include "layout_key.h"

#include <windows/base/controls/messages.h>
#include <windows/base/scratch.h>

#include <commctrl.h>

#include <algorithm>

namespace {

constexpr char kCaller[] = "ListView_SerialiseColumnWidths";

UINT CountColumns(HWND list)
{
    if (IsCustomClass(list, kCustomListView))
        return std::max<LRESULT>(Ask(list, kGetCustomColumnCount), 0);

    LVCOLUMNA column{};
    column.mask = LVCF_WIDTH;
    UINT count = 0;
    while (Ask(list, LVM_GETCOLUMNA, count, &column))
        ++count;
    return count;
}

bool Save(HWND list, const LayoutKey<char>& key, LPCSTR name)
{
    const UINT count = CountColumns(list);
    Scratch<DWORD> value;
    if (!value.Reserve(count + 1)) {
        Trace_PrintfA("%s: insufficient space to serialise \"%s\"!\n", kCaller, key.Path());
        return false;
    }
    value.Data()[0] = count;
    for (UINT column = 0; column < count; ++column)
        value.Data()[column + 1] = Ask(list, LVM_GETCOLUMNWIDTH, column);
    return key.Write(name, value.Data(), (count + 1) * sizeof(DWORD));
}

bool Restore(HWND list, const LayoutKey<char>& key, LPCSTR name)
{
    DWORD size = 0;
    if (key.Read(name, nullptr, size))
        return false;
    Scratch<DWORD> value;
    if (!value.Reserve((size + sizeof(DWORD) - 1) / sizeof(DWORD))) {
        Trace_PrintfA("%s: insufficient space to deserialise \"%s\"!\n", kCaller, key.Path());
        return false;
    }
    if (key.Read(name, value.Data(), size) || size < sizeof(DWORD))
        return false;

    const DWORD count = value.Data()[0];
    if (count >= size / sizeof(DWORD))
        return false;
    for (UINT column = 0; column < count; ++column)
        Ask(list, LVM_SETCOLUMNWIDTH, column, LOWORD(value.Data()[column + 1]));
    return true;
}

} // namespace

BOOL WINAPI ListView_SerialiseColumnWidthsA(HWND list, HKEY root, LPCSTR keyName, LPCSTR name, DWORD flags,
                                            void* reserved)
{
    LayoutKey<char> key;
    if (!key.Open(kCaller, root, keyName, flags, reserved))
        return FALSE;
    return flags & ZOSERF_RESTORE ? Restore(list, key, name) : Save(list, key, name);
}
