// The texts, visibility and enabling of windows and dialog items.
#include <galdry/dialog.h>
#include <galdry/window.h>

#include <incpriv/chars.h>

#include <iterator>

namespace {

// Room for 1024 characters and the terminator; a longer string is cut.
constexpr int kResourceTextSize = 1025;

template <class Char>
bool SetTextFromResource(HWND window, HINSTANCE module, UINT stringId)
{
    Char text[kResourceTextSize];
    if (!ZO_AW(Char, LoadString)(module, stringId, text, std::size(text)))
        return false;
    ZO_AW(Char, SetWindowText)(window, text);
    return true;
}

auto ResourceSetterFor(HWND window)
{
    return IsWindowUnicode(window) ? SetTextFromResource<WCHAR> : SetTextFromResource<char>;
}

// Whether the window was visible.
bool Show(HWND window, BOOL show) { return ShowWindow(window, show ? SW_SHOW : SW_HIDE); }

BOOL CALLBACK ShowDescendant(HWND window, LPARAM show)
{
    Show(window, show);
    return TRUE;
}

} // namespace

BOOL WINAPI SafeSetWindowTextA(HWND window, LPCSTR text) { return SetWindowTextA(window, text ? text : "") != FALSE; }
BOOL WINAPI SafeSetWindowTextW(HWND window, LPCWSTR text) { return SetWindowTextW(window, text ? text : L"") != FALSE; }

BOOL WINAPI SafeSetDlgItemTextA(HWND dialog, int id, LPCSTR text)
{
    return SafeSetWindowTextA(GetDlgItem(dialog, id), text);
}
BOOL WINAPI SafeSetDlgItemTextW(HWND dialog, int id, LPCWSTR text)
{
    return SafeSetWindowTextW(GetDlgItem(dialog, id), text);
}

BOOL WINAPI SetWindowTextResource(HWND window, HINSTANCE module, UINT stringId)
{
    return ResourceSetterFor(window)(window, module, stringId);
}

BOOL WINAPI SetDlgItemTextResource(HWND dialog, int id, HINSTANCE module, UINT stringId)
{
    return ResourceSetterFor(dialog)(GetDlgItem(dialog, id), module, stringId);
}

BOOL WINAPI EnableDlgItem(HWND dialog, int id, BOOL enable)
{
    return EnableWindow(GetDlgItem(dialog, id), enable) != FALSE;
}
BOOL WINAPI ShowDlgItem(HWND dialog, int id, BOOL show) { return Show(GetDlgItem(dialog, id), show); }

BOOL WINAPI ShowChildren(HWND parent, BOOL show, BOOL parentToo)
{
    // Without a parent the system would go through every top-level window of the desktop.
    if (parent)
        EnumChildWindows(parent, ShowDescendant, show);
    return !parentToo || Show(parent, show);
}

BOOL WINAPI ShowAndEnable(HWND window, BOOL show, BOOL showAlways)
{
    const bool wasVisible = !(show || showAlways) || Show(window, show);
    const bool wasDisabled = EnableWindow(window, show);
    return wasVisible && !wasDisabled;
}

BOOL WINAPI ShowAndEnableDlgItem(HWND dialog, int id, BOOL show, BOOL showAlways)
{
    const bool wasVisible = !(show || showAlways) || ShowDlgItem(dialog, id, show);
    const bool wasDisabled = EnableDlgItem(dialog, id, show);
    return wasVisible && wasDisabled;
}

HWND WINAPI SetFocusById(HWND dialog, int id) { return SetFocus(GetDlgItem(dialog, id)); }
