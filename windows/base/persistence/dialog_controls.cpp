#include <galdry/persistence.h>

#include "stored_value.h"

#include <windows/base/controls/messages.h>

#include <commctrl.h>

namespace {

constexpr int kNoButton = -1;

int CheckedOffset(HWND dialog, int first, int last)
{
    for (int id = first; id <= last; ++id) {
        if (IsDlgButtonChecked(dialog, id))
            return id - first;
    }
    return kNoButton;
}

SYSTEMTIME LocalTime()
{
    SYSTEMTIME now;
    GetLocalTime(&now);
    return now;
}

} // namespace

int WINAPI CheckBox_SaveReg(HWND button, HKEY root, LPCSTR key, LPCSTR name)
{
    const DWORD state = Ask(button, BM_GETCHECK);
    return StoredValue{root, key, name}.WriteNumber(state) ? state != BST_UNCHECKED : -1;
}

int WINAPI CheckBox_LoadReg(HWND button, HKEY root, LPCSTR key, LPCSTR name, BOOL defaultState)
{
    const bool checked = StoredValue{root, key, name}.ReadNumber().value_or(LOBYTE(defaultState));
    return Ask(button, BM_SETCHECK, checked) ? -1 : checked;
}

int WINAPI Edit_SaveReg(HWND window, HKEY root, LPCSTR key, LPCSTR name)
{
    Scratch<char> buffer;
    const LPCSTR text = ReadWindowText(window, buffer);
    return text && StoredValue{root, key, name}.WriteText(text) ? rt::Length(text) : -1;
}

int WINAPI Edit_LoadReg(HWND window, HKEY root, LPCSTR key, LPCSTR name)
{
    Scratch<char> text;
    const DWORD size = StoredValue{root, key, name}.ReadText(text);
    if (!size)
        return -1;
    SetWindowTextA(window, text.Data());
    return size;
}

int WINAPI RadioBtns_SaveDlgReg(HWND dialog, int first, int last, HKEY root, LPCSTR key, LPCSTR name)
{
    const int offset = CheckedOffset(dialog, first, last);
    return StoredValue{root, key, name}.WriteNumber(offset) ? offset : -1;
}

int WINAPI RadioBtns_LoadDlgReg(HWND dialog, int first, int last, HKEY root, LPCSTR key, LPCSTR name, int defaultId)
{
    const int offset = StoredValue{root, key, name}.ReadNumber().value_or(kNoButton);
    const int id = offset >= 0 && offset <= last - first ? first + offset : defaultId;
    return CheckRadioButton(dialog, first, last, id) ? id - first : -1;
}

int WINAPI DateTimePicker_SaveReg(HWND picker, HKEY root, LPCSTR key, LPCSTR name)
{
    // GDT_VALID is 0, which is also what a window that does not exist answers.
    SYSTEMTIME time{};
    const bool valid = IsWindow(picker) && Ask(picker, DTM_GETSYSTEMTIME, 0, &time) == GDT_VALID;
    return valid && StoredValue{root, key, name}.WriteTime(time) ? 1 : -1;
}

int WINAPI DateTimePicker_LoadReg(HWND picker, HKEY root, LPCSTR key, LPCSTR name, const SYSTEMTIME* defaultTime)
{
    const SYSTEMTIME time = StoredValue{root, key, name}.ReadTime().value_or(defaultTime ? *defaultTime : LocalTime());
    return Ask(picker, DTM_SETSYSTEMTIME, GDT_VALID, &time) ? 1 : -1;
}
