// Menu help, and the merging of menus.
#include <hoskel/menu.h>
#include <incpriv/assertion.h>
#include <incpriv/cast.h>
#include <incpriv/chars.h>
#include <lumret/controls.h>

namespace {

constexpr UINT kMenuClosed = 0xFFFF;

// The control's answer, or else whether its parent took the notification.
LRESULT OfferToControlThenParent(NMHDR& header)
{
    const NMHDR sent = header;
    if (const LRESULT answer = SendMessageA(sent.hwndFrom, WM_NOTIFY, sent.idFrom, As<LPARAM>(&header)))
        return answer;
    return SendMessageA(GetParent(sent.hwndFrom), WM_NOTIFY, sent.idFrom, As<LPARAM>(&header)) != 0;
}

template <class Char>
BOOL SendMenuHelp(HINSTANCE module, HWND control, UINT item, UINT flags)
{
    ZO_AW_TYPE(Char, MenuHelpNotify) block{};
    block.hdr = {control, As<UINT>(GetDlgCtrlID(control)), As<UINT>(ZO_AW(Char, QCCNM_MENUSELECT))};
    if (item == 0)
        return flags == kMenuClosed ? OfferToControlThenParent(block.hdr) : TRUE;

    Char text[MAX_PATH];
    if (ZO_AW(Char, LoadString)(module, item, text, MAX_PATH) <= 0) {
        block.hdr.code = QCCNM_CUSTMENUSEL;
        block.item = item;
        return OfferToControlThenParent(block.hdr) != 0;
    }

    // A short tip follows the line break.
    if (Char* lineBreak = rt::Find(text, '\n'))
        *lineBreak = 0;
    block.text = text;
    OfferToControlThenParent(block.hdr);
    return TRUE;
}

} // namespace

BOOL WINAPI QCCOnMenuSelect(HINSTANCE module, HWND control, UINT item, UINT flags)
{
    const auto send = IsWindowUnicode(control) ? SendMenuHelp<WCHAR> : SendMenuHelp<CHAR>;
    return send(module, control, item, flags);
}

int WINAPI InsertMenuIntoMenu(HMENU menu, HMENU addition, UINT first, BOOL atEnd, BOOL separator)
{
    ZO_ASSERT(menu && IsMenu(menu), "hmenu && IsMenu(hmenu)");
    ZO_ASSERT(addition && IsMenu(addition), "hmenuAdd && IsMenu(hmenuAdd)");

    if (separator && !atEnd)
        InsertMenuA(menu, 0, MF_BYPOSITION | MF_SEPARATOR, 0, nullptr);

    // The bound is the receiving menu's count, not that of the menu which `first` indexes.
    const int count = GetMenuItemCount(menu);
    ZO_ASSERT(first < As<UINT>(count), "nItemOffset<nItems");

    // Given no destination, the copy would go into a new menu that nobody owns.
    if (menu)
        DuplicateMenuEx(menu, atEnd ? count : 0, addition, first, TRUE);
    if (separator && atEnd)
        AppendMenuA(menu, MF_SEPARATOR, 0, nullptr);
    return count;
}
