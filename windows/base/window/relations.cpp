#define ZO_UNIT "QWUser"
#include <galdry/window.h>

#include <incpriv/assertion.h>
#include <incpriv/chars.h>
#include <incpriv/window.h>

namespace {

template <class Char>
bool HasClass(HWND window, const Char* className)
{
    // The longest class name is shorter than this, so a name that has to be cut matches none.
    constexpr int kNameSize = 261;

    Char actual[kNameSize];
    Char wanted[kNameSize];
    if (!className || !ZO_AW(Char, GetClassName)(window, actual, kNameSize))
        return false;
    rt::CopyTruncated(wanted, className, kNameSize);
    return rt::Compare(ZO_AW(Char, CharUpper)(actual), ZO_AW(Char, CharUpper)(wanted)) == 0;
}

HWND ParentOrOwner(HWND window) { return HasStyle(window, WS_CHILD) ? GetParent(window) : GetWindow(window, GW_OWNER); }

} // namespace

BOOL WINAPI IsWindowClassA(HWND window, LPCSTR className) { return HasClass(window, className); }

BOOL WINAPI IsWindowClassW(HWND window, LPCWSTR className)
{
    ZO_ASSERT(IsWindowUnicode(window), "IsWindowUnicode(hwnd) != false");
    return HasClass(window, className);
}

BOOL WINAPI IsSibling(HWND first, HWND second, BOOL sameParent)
{
    if (!first || !second)
        return FALSE;
    return sameParent ? GetParent(first) == GetParent(second) : IsChild(GetTopLevelParent(first), second);
}

HWND WINAPI GetNextWindowCycle(HWND window, UINT relation)
{
    HWND next = nullptr;
    if (relation != GW_HWNDNEXT && relation != GW_HWNDPREV)
        Trace_PrintfA("Invalid relationship parameter specified. Must be GW_HWNDNEXT or GW_HWNDPREV!\n");
    else if (next = GetWindow(window, relation); !next)
        next = GetWindow(window, relation == GW_HWNDNEXT ? GW_HWNDFIRST : GW_HWNDLAST);

    if (!next)
        Trace_PrintfA("GetNextWindowCycle returning null. Probable error!\n");
    return next;
}

HWND WINAPI GetTopLevelParent(HWND window)
{
    while (const HWND above = ParentOrOwner(window))
        window = above;
    return window;
}

HWND WINAPI FindChildById(HWND window, int id) { return GetDlgCtrlID(window) == id ? window : GetDlgItem(window, id); }

UINT WINAPI GetArrowKeyDirection(WORD key)
{
    switch (key) {
    case VK_LEFT: return ZOARROW_HORIZONTAL | ZOARROW_BACKWARDS;
    case VK_UP: return ZOARROW_VERTICAL | ZOARROW_BACKWARDS;
    case VK_RIGHT: return ZOARROW_HORIZONTAL | ZOARROW_FORWARDS;
    case VK_DOWN: return ZOARROW_VERTICAL | ZOARROW_FORWARDS;
    default: return 0;
    }
}

UINT WINAPI GetArrowCharDirection(CHAR key) { return GetArrowKeyDirection(key); }
