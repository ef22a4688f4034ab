#define ZO_UNIT "QWUser"
#include <galdry/geometry.h>

#include "placement.h"
#include "screen.h"

#include <incpriv/assertion.h>
#include <incpriv/window.h>

namespace {

bool ToClient(HWND window, POINT onScreen, POINT* position)
{
    if (!ScreenToClient(window, &onScreen))
        return false;
    if (position)
        *position = onScreen;
    return true;
}

struct MenuRows {
    int count = 1;
    int height = 0;
};

MenuRows LayOutMenuBar(HWND window, HMENU menu, int width)
{
    MenuRows rows;
    int used = 0;
    RECT item;
    for (int i = 0, count = GetMenuItemCount(menu); i < count && GetMenuItemRect(window, menu, i, &item); ++i) {
        const int itemWidth = GetRectWidth(item);
        rows.height = GetRectHeight(item);
        if (used + itemWidth <= width) {
            used += itemWidth;
            continue;
        }
        // An item that is too wide for an empty row keeps that row to itself.
        ++rows.count;
        used = used ? itemWidth : 0;
    }
    return rows;
}

} // namespace

BOOL WINAPI GetChildRect(HWND parent, HWND child, RECT* rect)
{
    const bool hasRect = ZO_ASSERT(rect, "lpRect != NULL");
    ZO_ASSERT(IsWindow(child), "IsWindow(hChild)");
    if (!hasRect)
        return FALSE;

    const HWND directParent = GetParent(child);
    if (parent && parent != directParent) {
        Trace_PrintfA("Parent (%04X) is not direct parent of child (%04X) passed to GetChildXXXX()!\n", parent, child);
        ZO_FAIL("0");
        return FALSE;
    }
    return WindowRectIn(child, directParent, *rect);
}

BOOL WINAPI GetChildPos(HWND parent, HWND child, POINT* position)
{
    const bool hasPoint = ZO_ASSERT(position, "lpPoint != NULL");
    ZO_ASSERT(IsWindow(child), "IsWindow(hChild)");
    RECT rect;
    if (!hasPoint || !GetChildRect(parent, child, &rect))
        return FALSE;
    *position = {rect.left, rect.top};
    return TRUE;
}

BOOL WINAPI GetChildSize(HWND parent, HWND child, SIZE* size)
{
    RECT rect;
    if (!ZO_ASSERT(size, "lpSize != NULL") || !GetChildRect(parent, child, &rect))
        return FALSE;
    *size = {GetRectWidth(rect), GetRectHeight(rect)};
    return TRUE;
}

BOOL WINAPI GetDlgItemRect(HWND dialog, int id, RECT* rect)
{
    return GetChildRect(dialog, GetDlgItem(dialog, id), rect);
}

BOOL WINAPI SetDlgItemRect(HWND dialog, int id, const RECT* rect)
{
    ZO_ASSERT(IsWindow(dialog), "IsWindow(hParent)");
    return ZO_ASSERT(rect, "lpRect != NULL") && PlaceWindowAt(GetDlgItem(dialog, id), dialog, *rect, SWP_NOACTIVATE);
}

BOOL WINAPI GetWindowRectOrDesktop(HWND window, RECT* rect)
{
    if (window)
        return GetWindowRect(window, rect) != FALSE;
    *rect = ScreenRect();
    return TRUE;
}

BOOL WINAPI GetClientRectOrDesktop(HWND window, RECT* rect)
{
    return window ? GetClientRect(window, rect) != FALSE : GetWindowRectOrDesktop(nullptr, rect);
}

BOOL WINAPI GetCaptionRect(HWND window, RECT* rect)
{
    if ((GetStyle(window) & WS_CAPTION) != WS_CAPTION) {
        Trace_PrintfA("GetCaptionRect(): Window does not have a caption!\n");
        return FALSE;
    }
    const bool thick = HasStyle(window, WS_THICKFRAME);
    const int frameWidth = GetSystemMetrics(thick ? SM_CXFRAME : SM_CXDLGFRAME);
    const int frameHeight = GetSystemMetrics(thick ? SM_CYFRAME : SM_CYDLGFRAME);
    const int captionHeight = GetSystemMetrics(SM_CYCAPTION) - GetSystemMetrics(SM_CYBORDER);
    *rect = {frameWidth, frameHeight, GetRectWidth(WindowRect(window)) - frameWidth, frameHeight + captionHeight};
    return TRUE;
}

BOOL WINAPI RefreshWindowFrame(HWND window, BOOL redraw)
{
    RECT rect;
    return GetChildRect(nullptr, window, &rect) &&
           PlaceWindowAt(window, GetParent(window), rect,
                         SWP_NOMOVE | SWP_NOACTIVATE | SWP_FRAMECHANGED | (redraw ? 0 : SWP_NOSENDCHANGING));
}

BOOL WINAPI OffsetWindowPos(HWND window, int dx, int dy, int dcx, int dcy, DWORD, DWORD, DWORD)
{
    // A pop-up moves on the screen, although GetChildRect measures it from its owner. In a mirrored parent a positive
    // dx moves a child to the left, as x grows there.
    const HWND space = PlacementSpace(window);
    RECT rect;
    if (!WindowRectIn(window, space, rect))
        return FALSE;

    const bool moves = dx || dy;
    const bool grows = dcx || dcy;
    if (!moves && !grows)
        return TRUE;
    OffsetRect(&rect, dx, dy);
    rect.right += dcx;
    rect.bottom += dcy;
    return PlaceWindowAt(window, space, rect, (moves ? 0 : SWP_NOMOVE) | (grows ? 0 : SWP_NOSIZE));
}

BOOL WINAPI OffsetDlgItemPos(HWND dialog, int id, int dx, int dy, int dcx, int dcy, DWORD, DWORD, DWORD)
{
    return OffsetWindowPos(GetDlgItem(dialog, id), dx, dy, dcx, dcy, 0, 0, 0);
}

BOOL WINAPI CalcWindowSizeFromClient(HWND window, UINT flags, SIZE* size, int* menuRows)
{
    if (menuRows)
        *menuRows = 0;

    // The menu of a child window is its identifier.
    const HMENU menu = HasStyle(window, WS_CHILD) ? nullptr : GetMenu(window);
    RECT rect{0, 0, size->cx, size->cy};
    if (!AdjustWindowRectEx(&rect, GetStyle(window), menu != nullptr, GetExStyle(window)))
        return FALSE;
    if (menu) {
        const MenuRows rows = LayOutMenuBar(window, menu, size->cx);
        rect.bottom += (rows.count - 1) * rows.height;
        if (menuRows)
            *menuRows = rows.count;
    }

    if (!flags || flags & ZOCWSF_WIDTH)
        size->cx = GetRectWidth(rect);
    if (!flags || flags & ZOCWSF_HEIGHT)
        size->cy = GetRectHeight(rect);
    return TRUE;
}

BOOL WINAPI GetCursorClientPos(HWND window, POINT* position)
{
    POINT cursor;
    return GetCursorPos(&cursor) && ToClient(window, cursor, position);
}

BOOL WINAPI GetMsgClientPos(HWND window, POINT* position)
{
    return ToClient(window, UnpackPoint(GetMessagePos()), position);
}

BOOL WINAPI GetClientScrollPos(HWND window, int bar, int* position)
{
    ZO_ASSERT(bar == SB_HORZ || bar == SB_VERT, "nBar == SB_HORZ || nBar == SB_VERT");
    RECT client;
    SCROLLINFO scroll{sizeof scroll, SIF_RANGE | SIF_POS, 0, 0, 0, 0, 0};
    if (!GetClientRect(window, &client) || !GetScrollInfo(window, bar, &scroll)) {
        SetLastError(ERROR_INVALID_HANDLE);
        return FALSE;
    }
    const LONGLONG extent = bar == SB_HORZ ? GetRectWidth(client) : GetRectHeight(client);
    const LONGLONG range = LONGLONG{scroll.nMax} - scroll.nMin;
    if (position)
        *position = range ? static_cast<int>(extent * scroll.nPos / range) : 0;
    return TRUE;
}
