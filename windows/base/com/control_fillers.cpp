#include "control_fillers.h"

#include <galdry/list_view.h>
#include <galdry/window.h>
#include <windows/base/controls/messages.h>
#include <windows/base/scratch.h>

namespace {

// Sends a text in the control's own character set.
HRESULT SendText(HWND control, UINT message, LPCWSTR text, bool (*accepted)(LRESULT answer))
{
    if (IsWindowUnicode(control))
        return accepted(Ask<WCHAR>(control, message, 0, text)) ? S_OK : E_FAIL;

    Scratch<char> ansi;
    if (!ansi.Reserve(WideCharToMultiByte(CP_ACP, 0, text, -1, nullptr, 0, nullptr, nullptr)))
        return E_OUTOFMEMORY;
    const bool converted = WideCharToMultiByte(CP_ACP, 0, text, -1, ansi.Data(), ansi.Capacity(), nullptr, nullptr);
    return converted && accepted(Ask(control, message, 0, ansi.Data())) ? S_OK : E_FAIL;
}

template <UINT kAddMessage>
HRESULT AddToList(HWND list, LPCWSTR text)
{
    return SendText(list, kAddMessage, text, [](LRESULT index) { return index >= 0; });
}

HRESULT AddToListView(HWND list, LPCWSTR text)
{
    LVITEMW item{};
    item.mask = LVIF_TEXT;
    item.pszText = const_cast<LPWSTR>(text);
    return ListView_AppendItemW(list, &item) >= 0 ? S_OK : E_FAIL;
}

HRESULT AppendToEdit(HWND edit, LPCWSTR text)
{
    const int end = IsWindowUnicode(edit) ? GetWindowTextLengthW(edit) : GetWindowTextLengthA(edit);
    Ask(edit, EM_SETSEL, end, end);
    return SendText(edit, EM_REPLACESEL, text, [](LRESULT answer) { return answer != 0; });
}

HRESULT AddLineToEdit(HWND edit, LPCWSTR text)
{
    const HRESULT result = AppendToEdit(edit, text);
    return FAILED(result) ? result : AppendToEdit(edit, L"\r\n");
}

template <UINT kResetMessage>
LRESULT ResetList(HWND list)
{
    return Ask(list, kResetMessage);
}

LRESULT ResetEdit(HWND edit) { return SetWindowTextA(edit, ""); }

constexpr ControlFiller kControlFillers[] = {
    {"LISTBOX", AddToList<LB_ADDSTRING>, ResetList<LB_RESETCONTENT>},
    {"COMBOBOX", AddToList<CB_ADDSTRING>, ResetList<CB_RESETCONTENT>},
    {WC_LISTVIEWA, AddToListView, ResetList<LVM_DELETEALLITEMS>},
    {"EDIT", AddLineToEdit, ResetEdit},
};

} // namespace

const ControlFiller* FindControlFiller(HWND control)
{
    for (const ControlFiller& filler : kControlFillers) {
        if (IsWindowClassA(control, filler.className))
            return &filler;
    }
    return nullptr;
}
