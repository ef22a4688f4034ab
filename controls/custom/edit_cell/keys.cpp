// The keys that leave the cell, page the parent or commit, and the dialog code that says which the cell wants.
#include "edit_cell.h"

#include <galdry/controls.h>
#include <incpriv/window.h>

namespace {

bool Unmodified() { return !IsKeyPressed(VK_SHIFT) && !IsKeyPressed(VK_CONTROL); }

} // namespace

LRESULT EditCell::OnKeyDown(WPARAM key, LPARAM lParam) const
{
    ZO_ASSERT(!IsKeyPressed(VK_MENU), "!IsKeyPressed(VK_MENU)");
    const LRESULT taken = TakeKey(key, lParam);
    return taken ? taken : ToEdit(WM_KEYDOWN, key, lParam);
}

// 0 leaves the key to the edit control.
LRESULT EditCell::TakeKey(WPARAM key, LPARAM lParam) const
{
    switch (key) {
    case VK_TAB: return Command(IsKeyPressed(VK_SHIFT) ? ECN_PREV : ECN_NEXT);
    case VK_RETURN: return ReturnMakesLine() ? 0 : Command(ECN_SET);
    case VK_F2: return Command(ECN_SET);
    case VK_ESCAPE: return Command(ECN_CANCEL);
    case VK_PRIOR: return Page(ECN_PAGEUP, key, lParam);
    case VK_NEXT: return Page(ECN_PAGEDOWN, key, lParam);
    case VK_LEFT: return Unmodified() && Edit_GetCaretIndex(hwnd) == 0 && Move(ECN_GOLEFT);
    case VK_RIGHT: return Unmodified() && Edit_GetCaretIndex(hwnd) == SendToSelf(EM_LINELENGTH) && Move(ECN_GORIGHT);
    case VK_UP: return Move(ECN_GOUP);
    case VK_DOWN: return Move(ECN_GODOWN);
    default: return 0;
    }
}

LRESULT EditCell::OnSysKeyDown(WPARAM key, LPARAM lParam) const
{
    ZO_ASSERT(IsKeyPressed(VK_MENU), "IsKeyPressed(VK_MENU)");
    if ((key == VK_LEFT || key == VK_RIGHT) && Unmodified())
        return Move(key == VK_LEFT ? ECN_GOLEFT : ECN_GORIGHT);
    return ToEdit(WM_SYSKEYDOWN, key, lParam);
}

LRESULT EditCell::OnKeyUp(WPARAM key, LPARAM lParam) const
{
    if (key != VK_PRIOR && key != VK_NEXT)
        return ToEdit(WM_KEYUP, key, lParam);
    SendToParent(WM_KEYUP, key, lParam);
    return 0;
}

// These two take the key whatever the parent answers.
bool EditCell::Move(UINT code) const
{
    Command(code);
    return true;
}

bool EditCell::Page(UINT code, WPARAM key, LPARAM lParam) const
{
    // The parent gets the key even when committing has closed the edit cell.
    const HWND parent = Parent();
    if (!Command(code))
        Command(ECN_SET);
    SendMessageA(parent, WM_KEYDOWN, key, lParam);
    return true;
}

// Asked by messages, so that a subclass has its say.
bool EditCell::ReturnMakesLine() const
{
    return SendToSelf(QECM_GETMODEMASK, 0, ECM_TYPEMASK) == QCCIT_STRING &&
           (SendToSelf(WM_GETDLGCODE) & DLGC_WANTALLKEYS) && HasStyle(hwnd, ES_MULTILINE) &&
           (IsKeyPressed(VK_CONTROL) || HasStyle(hwnd, ES_WANTRETURN));
}

UINT EditCell::SetDialogCode(WPARAM code)
{
    if (code == 0 || code == DLGC_WANTARROWS || code == DLGC_WANTTAB || code == DLGC_WANTALLKEYS)
        return std::exchange(uDlgCode, code);
    Trace_PrintfA("QECM_SETDLGCODE: Window (%p, %s) cannot recognise dialog code %p\n", hwnd, WC_ZOEDITCELLA, code);
    return 0;
}
