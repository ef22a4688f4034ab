#define ZO_UNIT "QWUser"
#include <galdry/geometry.h>

#include "screen.h"

#include <galdry/window.h>
#include <incpriv/assertion.h>
#include <incpriv/window.h>

namespace {

constexpr UINT kCallersFlags = SWP_NOREDRAW | SWP_FRAMECHANGED | SWP_SHOWWINDOW | SWP_HIDEWINDOW | SWP_NOCOPYBITS |
                               SWP_NOOWNERZORDER | SWP_NOSENDCHANGING | SWP_DEFERERASE | SWP_ASYNCWINDOWPOS;

// All in the coordinates that the window is placed in.
struct Setting {
    RECT window;
    RECT reference;
    RECT area;
};

Setting ChildSetting(HWND window, HWND reference)
{
    const HWND parent = GetParent(window);
    if (!reference)
        reference = GetTopLevelParent(parent);
    return {MapRect(nullptr, parent, WindowRect(window)), MapRect(reference, parent, ClientRect(reference)),
            ClientRect(parent)};
}

Setting TopLevelSetting(HWND window, HWND reference, DWORD flags)
{
    if (!reference)
        reference = GetTopLevelParent(GetWindow(window, GW_OWNER));
    const RECT area = flags & ZOCWXYF_WHOLESCREEN ? ScreenRect() : WorkArea();
    const bool onShow = IsWindowVisible(reference) && !IsIconic(reference);
    return {WindowRect(window), onShow ? WindowRect(reference) : area, area};
}

// The window's new start along the axis between two edges. A window larger than the area ends at its far edge.
LONG PlaceOnAxis(const Setting& setting, LONG RECT::*start, LONG RECT::*end, bool centre)
{
    const auto& [window, reference, area] = setting;
    const LONG size = window.*end - window.*start;
    LONG position = centre ? (reference.*start + reference.*end) / 2 - size / 2 : window.*start;
    if (position < area.*start)
        position = area.*start;
    if (position + size > area.*end)
        position = area.*end - size;
    return position;
}

} // namespace

BOOL WINAPI CentreWindow(HWND window, HWND reference)
{
    return CentreWindowXY(window, reference, ZOCWXYF_HORIZONTAL | ZOCWXYF_VERTICAL, nullptr);
}

BOOL WINAPI CentreWindowXY(HWND window, HWND reference, DWORD flags, POINT* position)
{
    if (flags & ZOCWXYF_CALCULATEONLY && !position) {
        OutputDebugStringA("CentreWindowXY called with ZOCWXYF_CALCULATEONLY and lppt == NULL\n");
        ZO_FAIL("0");
        SetLastError(ERROR_INVALID_PARAMETER);
        return FALSE;
    }
    if (!(flags & (ZOCWXYF_HORIZONTAL | ZOCWXYF_VERTICAL))) {
        SetLastError(ERROR_SUCCESS);
        return FALSE;
    }

    const Setting setting =
        HasStyle(window, WS_CHILD) ? ChildSetting(window, reference) : TopLevelSetting(window, reference, flags);
    const POINT corner{PlaceOnAxis(setting, &RECT::left, &RECT::right, flags & ZOCWXYF_HORIZONTAL),
                       PlaceOnAxis(setting, &RECT::top, &RECT::bottom, flags & ZOCWXYF_VERTICAL)};
    if (position)
        *position = corner;
    return flags & ZOCWXYF_CALCULATEONLY ||
           SetWindowPos(window, nullptr, corner.x, corner.y, 0, 0,
                        (flags & kCallersFlags) | SWP_NOSIZE | SWP_NOZORDER | SWP_NOACTIVATE);
}
