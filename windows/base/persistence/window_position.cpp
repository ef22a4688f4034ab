// A window with a caption or without a parent is stored in screen coordinates, any other in those of its parent or
// owner, in pixels. A restore reads the value in the same coordinates, whatever its flags, so that saving and restoring
// leaves a window where it was.
#include "layout_key.h"

#include <galdry/geometry.h>
#include <incpriv/window.h>
#include <windows/base/window/placement.h>
#include <windows/base/window/screen.h>

#include <algorithm>

namespace {

// How much of a restored window stays within reach at the right and bottom edges.
constexpr LONG kLeastVisible = 10;

HWND StorageSpace(HWND window) { return HasStyle(window, WS_DLGFRAME) ? nullptr : GetParent(window); }

// The left and top come inside the area, short of its far edges; the right and bottom are cut to it.
RECT CutToArea(const RECT& rect, const RECT& area)
{
    return {std::max(area.left, std::min(rect.left, area.right - kLeastVisible)),
            std::max(area.top, std::min(rect.top, area.bottom - kLeastVisible)), std::min(rect.right, area.right),
            std::min(rect.bottom, area.bottom)};
}

bool ReadPosition(HWND window, RECT& rect)
{
    if (!WindowRectIn(window, StorageSpace(window), rect))
        return false;
    Trace_PrintfA("Serialising window 0x%08x from %d, %d, %d, %d\n", window, rect.left, rect.top, rect.right,
                  rect.bottom);
    return true;
}

// A child comes back inside its parent's client area, any other window inside the work area. The area is taken into
// the stored coordinates, so that a damaged value is cut before anything is added to it.
bool ApplyPosition(HWND window, const RECT& stored, bool fixedSize)
{
    const HWND storage = StorageSpace(window);
    const HWND placement = PlacementSpace(window);
    RECT area = placement ? ClientRect(placement) : WorkArea();
    if (!MapRectTo(placement, storage, area))
        return false;
    RECT rect = CutToArea(stored, area);

    // Only a window stored on the screen keeps its size, and nothing is left of one saved while it was minimised.
    const bool resize = !fixedSize && !storage && HasStyle(window, WS_THICKFRAME) && !IsRectEmpty(&rect);
    Trace_PrintfA("Deserialising window 0x%08x into %d, %d, %d, %d\n", window, rect.left, rect.top, rect.right,
                  rect.bottom);
    return PlaceWindowAt(window, storage, rect, resize ? 0 : SWP_NOSIZE);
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
