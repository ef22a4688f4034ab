#define ZO_UNIT "QWNotify"
#include <galdry/window.h>

#include <incpriv/assertion.h>
#include <incpriv/cast.h>

namespace {

LRESULT Notify(HWND control, HWND destination, UINT message, WPARAM wParam, LPARAM lParam)
{
    ZO_ASSERT(IsWindow(destination), "IsWindow(hwndDest)");
    ZO_ASSERT(IsWindow(control), "IsWindow(hwnd)");
    return SendMessageA(destination, message, wParam, lParam);
}

} // namespace

LRESULT WINAPI SendCommandNotify(HWND control, UINT code, HWND destination, int id)
{
    return Notify(control, destination, WM_COMMAND, MAKEWPARAM(id, code), As<LPARAM>(control));
}

LRESULT WINAPI SendCommandNotifyTo(HWND control, UINT code, HWND destination)
{
    return SendCommandNotify(control, code, destination, GetDlgCtrlID(control));
}

LRESULT WINAPI SendParentCommandNotifyId(HWND control, UINT code, int id)
{
    return SendCommandNotify(control, code, GetParent(control), id);
}

LRESULT WINAPI SendParentCommandNotify(HWND control, UINT code)
{
    return SendCommandNotifyTo(control, code, GetParent(control));
}

LRESULT WINAPI SendParentNotify(HWND control, UINT code, int id)
{
    NMHDR header{control, As<UINT_PTR>(id ? id : GetDlgCtrlID(control)), code};
    return Notify(control, GetParent(control), WM_NOTIFY, header.idFrom, As<LPARAM>(&header));
}
