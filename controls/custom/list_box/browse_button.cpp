// The button at the right end of the edit cell, subclassed to report the keys that leave it.
#include "list_box.h"

#include <galdry/fonts.h>
#include <galdry/window.h>
#include <lumret/image_button.h>
#include <lumret/resources.h>

namespace {

constexpr char kOldProcedure[] = "BrowseButtonOldProc";
constexpr DWORD kImageButtonStyle =
    kFixedStyles | QIBS_NODEFAULT | QIBS_THINFRAME | QIBS_TEXTONLY | QIBS_TEXT | QIBS_3DFRAME | QIBS_SNAPSIZE;

LRESULT CallOld(HWND button, UINT message, WPARAM wParam, LPARAM lParam)
{
    const auto old =
        As<WNDPROC>(message == WM_NCDESTROY ? RemovePropA(button, kOldProcedure) : GetPropA(button, kOldProcedure));
    return old ? CallWindowProcA(old, button, message, wParam, lParam) : 0;
}

LRESULT OnKeyDown(HWND button, WPARAM key, LPARAM lParam)
{
    if (key != VK_TAB && key != VK_ESCAPE)
        return CallOld(button, WM_KEYDOWN, key, lParam);
    SendParentCommandNotify(button, key == VK_ESCAPE         ? kBrowseEscape
                                    : IsKeyPressed(VK_SHIFT) ? kBrowseShiftTab
                                                             : kBrowseTab);
    return 0;
}

// A system button pushes itself with BM_SETSTATE, and would never click without it.
LRESULT CALLBACK BrowseButtonProc(HWND button, UINT message, WPARAM wParam, LPARAM lParam)
{
    switch (message) {
    case BM_SETSTATE: return CallOld(button, message, IsWindowClassA(button, WC_BUTTONA) ? wParam : FALSE, lParam);
    case WM_KEYDOWN: return OnKeyDown(button, wParam, lParam);
    case WM_GETDLGCODE: return CallOld(button, message, wParam, lParam) | DLGC_WANTTAB;
    default: return CallOld(button, message, wParam, lParam);
    }
}

void SizeToCaption(HWND button, LPCSTR caption)
{
    // Room for the raised edge, which is part of a button's client area.
    const int edges = 4 * GetSystemMetrics(SM_CXEDGE);

    SIZE extent{};
    GetTextExtentInWindowA(button, caption, rt::Length(caption), &extent);
    RECT rect{0, 0, extent.cx + edges, extent.cy};
    AdjustWindowRectEx(&rect, GetStyle(button), FALSE, GetExStyle(button));
    SetWindowPos(button, nullptr, 0, 0, GetRectWidth(rect), GetRectHeight(rect), SWP_NOMOVE | SWP_NOZORDER);
}

} // namespace

void ListBoxCtrl::CreateBrowseButton(DWORD exStyle)
{
    char caption[MAX_PATH + 1] = "";
    _QCCLoadStringA(QCCIDS_BROWSE, caption, sizeof caption);
    const auto create = [&](LPCSTR className, DWORD style) {
        hwndBrowseButton =
            CreateWindowExA(exStyle, className, caption, style, 0, 0, 10, 10, hwndChild, nullptr, nullptr, nullptr);
        if (hwndBrowseButton)
            SetFont(hwndBrowseButton, GetFont(hwnd), FALSE);
        return hwndBrowseButton;
    };

    // The image button has chosen its width, and from now on takes its height from the item.
    if (create(WC_ZOIMAGEBUTTONA, kImageButtonStyle))
        SetStyle(hwndBrowseButton, kImageButtonStyle & ~QIBS_SNAPSIZE);
    else if (create(WC_BUTTONA, kFixedStyles | BS_NOTIFY))
        SizeToCaption(hwndBrowseButton, caption);
    else
        return;

    if (SetPropA(hwndBrowseButton, kOldProcedure, As<HANDLE>(GetWindowLongA(hwndBrowseButton, GWL_WNDPROC))))
        SetWindowLongA(hwndBrowseButton, GWL_WNDPROC, As<LONG>(&BrowseButtonProc));
}
