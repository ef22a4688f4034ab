#include "mnemonic.h"

#include <galdry/window.h>
#include <hoskel/menu.h>
#include <incpriv/assertion.h>
#include <incpriv/window.h>

#include <iterator>

namespace {

LRESULT DialogCodeOf(HWND control) { return SendMessageA(control, WM_GETDLGCODE, 0, 0); }

// The dialog's own child that is or contains the window; NULL when the window is not inside the dialog.
HWND ChildContaining(HWND dialog, HWND window)
{
    if (!IsChild(dialog, window))
        return nullptr;
    while (GetParent(window) != dialog)
        window = GetParent(window);
    return window;
}

HWND SearchStart(HWND dialog, HWND after)
{
    HWND start = nullptr;
    if (!after)
        start = ChildContaining(dialog, GetFocus());
    else if (after != dialog && ZO_ASSERT(IsChild(dialog, after), "IsChild(hwndParent, hwndAfter)"))
        start = ChildContaining(dialog, GetNextDlgTabItem(dialog, after, FALSE));

    if (!start)
        start = ChildContaining(dialog, GetNextDlgTabItem(dialog, nullptr, FALSE));
    return start ? start : GetWindow(dialog, GW_CHILD);
}

bool IsLabel(HWND control) { return (DialogCodeOf(control) & DLGC_STATIC) && !HasStyle(control, SS_NOPREFIX); }

template <class Char>
bool AnswersTo(HWND control, Char mnemonic, bool ignoreCase)
{
    Char text[MAX_PATH];
    return IsWindowEnabled(control) && IsWindowVisible(control) &&
           ZO_AW(Char, GetWindowText)(control, text, std::size(text)) && HasMnemonic(text, mnemonic, ignoreCase);
}

template <class Char>
HWND FindWithMnemonic(HWND dialog, Char mnemonic, HWND after, bool ignoreCase)
{
    if (!ZO_ASSERT(IsWindow(dialog), "::IsWindow(hwndParent) != false"))
        return nullptr;

    // Should the start be destroyed by one of our messages, the walk would never come back to it.
    const HWND start = SearchStart(dialog, after);
    for (HWND control = start; control && IsWindow(start);) {
        if (AnswersTo(control, mnemonic, ignoreCase))
            return IsLabel(control) ? GetNextDlgTabItem(dialog, control, FALSE) : control;
        control = GetNextWindowCycle(control, GW_HWNDNEXT);
        if (control == start)
            break;
    }
    return nullptr;
}

// The character as the ANSI code page writes it; 0, which no text has as its mnemonic, when that takes a default
// character or more than one byte.
char AnsiCharacterOf(WCHAR character)
{
    char bytes[2];
    BOOL usedDefault = FALSE;
    const int length = WideCharToMultiByte(CP_ACP, 0, &character, 1, bytes, std::size(bytes), nullptr, &usedDefault);
    return length == 1 && !usedDefault ? bytes[0] : 0;
}

// The search reaches the control last, so it finds it only when no other has the mnemonic.
bool IsOnlyOwnerOf(WCHAR mnemonic, HWND control, HWND dialog)
{
    return control == (IsWindowUnicode(control)
                           ? FindWithMnemonic<WCHAR>(dialog, mnemonic, control, true)
                           : FindWithMnemonic<char>(dialog, AnsiCharacterOf(mnemonic), control, true));
}

bool IsAutomaticButton(HWND control, LRESULT dialogCode)
{
    const DWORD type = GetStyle(control) & BS_TYPEMASK;
    return dialogCode & DLGC_RADIOBUTTON ? type == BS_AUTORADIOBUTTON
                                         : type == BS_AUTOCHECKBOX && IsWindowClassA(control, "Button");
}

// A push button that is not the default is not clicked.
bool Click(HWND control, HWND dialog, WCHAR mnemonic)
{
    const LRESULT dialogCode = DialogCodeOf(control);
    if (dialogCode & DLGC_DEFPUSHBUTTON) {
        SendMessageA(dialog, WM_COMMAND, MAKEWPARAM(GetDlgCtrlID(control), BN_CLICKED), As<LPARAM>(control));
        return true;
    }
    if (!(dialogCode & (DLGC_BUTTON | DLGC_RADIOBUTTON)) || (mnemonic && !IsOnlyOwnerOf(mnemonic, control, dialog)) ||
        !IsAutomaticButton(control, dialogCode))
        return false;
    SendMessageA(control, BM_CLICK, 0, 0);
    return true;
}

} // namespace

HWND WINAPI FindDlgItemWithMnemonicA(HWND dialog, CHAR mnemonic, HWND after, BOOL ignoreCase)
{
    return FindWithMnemonic(dialog, mnemonic, after, ignoreCase);
}

HWND WINAPI FindDlgItemWithMnemonicW(HWND dialog, WCHAR mnemonic, HWND after, BOOL ignoreCase)
{
    return FindWithMnemonic(dialog, mnemonic, after, ignoreCase);
}

BOOL WINAPI ActivateDlgItem(HWND control, WCHAR mnemonic)
{
    if (!ZO_ASSERT(IsWindow(control), "IsWindow(hwnd)"))
        return FALSE;
    const HWND dialog = GetParent(control);
    const bool clicked = Click(control, dialog, mnemonic);
    SendMessageA(dialog, WM_NEXTDLGCTL, As<WPARAM>(control), TRUE);
    return clicked;
}
