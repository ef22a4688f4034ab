// Talking to controls, the family's own among them.
#pragma once

#include <incpriv/chars.h>
#include <incpriv/window.h>

// SendMessage without the casts, in ANSI unless a character type is given.
template <class Char = char, class W = int, class L = int>
LRESULT Ask(HWND control, UINT message, W wParam = 0, L lParam = 0)
{
    return ZO_AW(Char, SendMessage)(control, message, As<WPARAM>(wParam), As<LPARAM>(lParam));
}

// Has a list view or tree view read an item's text into a buffer of `size` characters, cut and terminated. The item is
// an LVITEM or a TVITEM that asks for the text.
template <class Char, class Item>
bool AskItemText(HWND control, UINT message, Item& item, Char* buffer, int size)
{
    buffer[0] = buffer[size - 1] = 0;
    item.pszText = buffer;
    item.cchTextMax = size;
    const bool answered = Ask(control, message, 0, &item);

    // A control may point to a text of its own instead of copying it, and Wine does not terminate a text that it cuts.
    if (answered && item.pszText != buffer && item.pszText && As<INT_PTR>(item.pszText) != -1)
        rt::CopyTruncated(buffer, item.pszText, size);
    buffer[size - 1] = 0;
    item.pszText = buffer;
    return answered;
}

// Has a list view or tree view read an item's data. `data` may be NULL, and gets 0 when the message fails. The item
// is an LVITEM or a TVITEM that asks for lParam. Returns the control's answer.
template <class Item>
LRESULT AskItemData(HWND control, UINT message, Item item, LPARAM* data)
{
    const LRESULT answer = Ask(control, message, 0, &item);
    if (data)
        *data = answer > 0 ? item.lParam : 0;
    return answer;
}

// What Galdry knows of the custom controls, which are built on top of it.
inline constexpr UINT kGetCustomClass = 0x506;       // QCCM_P_GETQCLASS
inline constexpr UINT kGetCustomBuildType = 0x50C;   // QCCM_P_GETBUILDTYPE
inline constexpr UINT kGetCustomColumnCount = 0xA22; // QLVM_GETCOLUMNCOUNT
inline constexpr LRESULT kCustomListBox = 1;
inline constexpr LRESULT kCustomListView = 10;

inline bool IsCustomClass(HWND window, LRESULT customClass)
{
    return Ask(window, kGetCustomClass, customClass) == customClass;
}
