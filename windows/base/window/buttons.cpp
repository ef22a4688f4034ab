// Radio groups and the default button.
#include <galdry/dialog.h>

#include <galdry/window.h>
#include <windows/base/controls/messages.h>

namespace {

bool IsButton(HWND window) { return IsWindowClassA(window, "Button"); }

bool ContinuesGroup(HWND window) { return window && !HasStyle(window, WS_GROUP) && IsRadioButton(window); }

HWND FirstOfGroup(HWND radio)
{
    while (!HasStyle(radio, WS_GROUP)) {
        const HWND previous = GetWindow(radio, GW_HWNDPREV);
        if (!previous || !IsRadioButton(previous))
            break;
        radio = previous;
    }
    return radio;
}

HWND CheckedOfGroup(HWND radio)
{
    HWND member = FirstOfGroup(radio);
    do {
        if (Ask(member, BM_GETCHECK))
            return member;
        member = GetWindow(member, GW_HWNDNEXT);
    } while (ContinuesGroup(member));
    return nullptr;
}

void ResetPushButtonsBefore(HWND button)
{
    for (HWND sibling = GetWindow(button, GW_HWNDFIRST); sibling && sibling != button;
         sibling = GetWindow(sibling, GW_HWNDNEXT)) {
        const BYTE style = LOBYTE(GetStyle(sibling));
        if (IsButton(sibling) && (style == BS_PUSHBUTTON || style == BS_DEFPUSHBUTTON))
            Ask(sibling, BM_SETSTYLE, BS_PUSHBUTTON, TRUE);
    }
}

} // namespace

BOOL WINAPI IsRadioButton(HWND window)
{
    if (Ask(window, WM_GETDLGCODE) & DLGC_RADIOBUTTON)
        return TRUE;
    const DWORD type = GetStyle(window) & BS_TYPEMASK;
    return IsButton(window) && (type == BS_RADIOBUTTON || type == BS_AUTORADIOBUTTON);
}

BOOL WINAPI IsSameRadioGroup(HWND first, HWND second)
{
    return IsRadioButton(first) && IsRadioButton(second) && FirstOfGroup(first) == FirstOfGroup(second);
}

BOOL WINAPI FocusCheckedRadioButton(HWND dialog, HWND control)
{
    const bool isRadio = IsRadioButton(control);
    const HWND checked = isRadio ? CheckedOfGroup(control) : nullptr;
    Ask(dialog, WM_NEXTDLGCTL, checked ? checked : control, TRUE);
    return isRadio;
}

LRESULT WINAPI SetDefButton(HWND button, BOOL makeDefault, BOOL setFocus)
{
    const BYTE style = LOBYTE(GetStyle(button));
    if (!makeDefault)
        return Ask(button, BM_SETSTYLE, style & ~BS_DEFPUSHBUTTON, TRUE);

    ResetPushButtonsBefore(button);
    Ask(GetParent(button), DM_SETDEFID, GetDlgCtrlID(button));
    const LRESULT answer = Ask(button, BM_SETSTYLE, style | BS_DEFPUSHBUTTON, TRUE);
    return setFocus ? As<LRESULT>(SetFocus(button)) : answer;
}

LRESULT WINAPI SetDlgItemDefButton(HWND dialog, int id, BOOL makeDefault, BOOL setFocus)
{
    return SetDefButton(GetDlgItem(dialog, id), makeDefault, setFocus);
}
