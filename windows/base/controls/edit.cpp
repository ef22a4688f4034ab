#include <galdry/controls.h>

#include "messages.h"

int WINAPI Edit_GetCaretIndex(HWND edit) { return HIWORD(Ask(edit, EM_GETSEL)); }

HWND WINAPI Edit_SetCaretIndex(HWND edit, int index)
{
    const HWND focus = SetFocus(edit);
    Ask(edit, EM_SETSEL, index, index);
    return SetFocus(focus);
}
