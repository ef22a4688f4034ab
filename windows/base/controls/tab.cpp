#include <galdry/controls.h>

#include "messages.h"

#include <brenvik/diagnostics.h>
#include <galdry/window.h>

#include <commctrl.h>

namespace {

bool ReadData(HWND tab, int index, TCITEMA& item)
{
    item = {};
    item.mask = TCIF_PARAM;
    if (Ask(tab, TCM_GETITEMA, index, &item))
        return true;
    Trace_PrintfA("Failed to elicit tab control (id  =  %d) data for item %d!\n", GetDlgCtrlID(tab), index);
    return false;
}

} // namespace

int WINAPI Tab_SetCurSelNotify(HWND tab, int index, BOOL notifyBefore)
{
    if (notifyBefore)
        SendParentNotify(tab, TCN_SELCHANGING, 0);
    const int old = Ask(tab, TCM_SETCURSEL, index);
    SendParentNotify(tab, TCN_SELCHANGE, 0);
    return old;
}

LPARAM WINAPI Tab_GetItemData(HWND tab, int index)
{
    TCITEMA item;
    return ReadData(tab, index, item) ? item.lParam : -1;
}

LPARAM WINAPI Tab_SetItemData(HWND tab, int index, LPARAM data)
{
    TCITEMA item;
    if (!ReadData(tab, index, item))
        return -1;
    const LPARAM old = std::exchange(item.lParam, data);
    if (Ask(tab, TCM_SETITEMA, index, &item))
        return old;
    Trace_PrintfA("Failed to set tab control (id  =  %d) data for item %d!\n", GetDlgCtrlID(tab), index);
    return -1;
}
