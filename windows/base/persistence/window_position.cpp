// A window with a caption or without a parent is stored in screen coordinates, any other in those of its parent or
// owner.
#include "layout_key.h"

#include <galdry/geometry.h>
#include <incpriv/window.h>
#include <windows/base/window/screen.h>

#include <algorithm>

namespace {

// How much of a restored window stays within reach at the right and bottom edges.
constexpr LONG kLeastVisible = 10;

RECT CutToWorkArea(const RECT& rect)
{
    const RECT area = WorkArea();
    return {std::min(std::max(rect.left, area.left), area.right - kLeastVisible),
            std::min(std::max(rect.top, area.top), area.bottom - kLeastVisible), std::min(rect.right, area.right),
            std::min(rect.bottom, area.bottom)};
}

bool ReadPosition(HWND window, RECT& rect)
{
    if (!(HasStyle(window, WS_DLGFRAME) && GetWindowRect(window, &rect)) && !GetChildRect(nullptr, window, &rect))
        return false;
    Trace_PrintfA("Serialising window 0x%08x from %d, %d, %d, %d\n", window, rect.left, rect.top, rect.right,
                  rect.bottom);
    return true;
}

bool ApplyPosition(HWND window, const RECT& stored, bool fixedSize)
{
    const HWND parent = GetParent(window);
    const bool captioned = HasStyle(window, WS_DLGFRAME);
    const bool relative = !fixedSize && !captioned && parent;

    RECT rect = CutToWorkArea(relative ? MapRect(parent, nullptr, stored) : stored);

    // Nothing is left of a rectangle that was saved while the window was minimised.
    const bool resize = !fixedSize && !relative && HasStyle(window, WS_THICKFRAME) && !IsRectEmpty(&rect);
    if (HasStyle(window, WS_CHILD) && (relative || captioned))
        rect = MapRect(nullptr, parent, rect);

    Trace_PrintfA("Deserialising window 0x%08x into %d, %d, %d, %d\n", window, rect.left, rect.top, rect.right,
                  rect.bottom);
    const SIZE size = resize ? SIZE{GetRectWidth(rect), GetRectHeight(rect)} : SIZE{};
    return SetWindowPos(window, nullptr, rect.left, rect.top, size.cx, size.cy,
                        SWP_NOZORDER | (resize ? 0 : SWP_NOSIZE));
}

template <class Char>
bool Serialise(HWND window, HKEY root, const Char* keyName, const Char* name, DWORD flags, const void* reserved)
{
    LayoutKey<Char> key;
    if (!key.Open("SerialiseWindowPos", root, keyName, flags, reserved))
        return false;

    RECT rect;
    if (!(flags & ZOSERF_RESTORE))
        return ReadPosition(window, rect) && key.Write(name, &rect, sizeof rect);

    if (DWORD size = sizeof rect; key.Read(name, &rect, size) || size != sizeof rect) {
        Trace_PrintfA("Serialised position for window 0x%08x not found\n", window);
        return false;
    }
    return ApplyPosition(window, rect, flags & ZOSERF_FIXEDSIZE);
}

} // namespace

BOOL WINAPI SerialiseWindowPosA(HWND window, HKEY root, LPCSTR key, LPCSTR name, DWORD flags, void* reserved)
{
    return Serialise(window, root, key, name, flags, reserved);
}

BOOL WINAPI SerialiseWindowPosW(HWND window, HKEY root, LPCWSTR key, LPCWSTR name, DWORD flags, void* reserved)
{
    return Serialise(window, root, key, name, flags, reserved);
}
