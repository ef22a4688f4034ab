// What the sweeps of the list controls and their editing controls share: their registration, their making and the
// ways into their edit cells.
#pragma once

#include "controls.h"

#include <controls/custom/check_list_box/check_list_box.h>
#include <tests/support/input.h>

#include <functional>

inline constexpr RECT kListRect{10, 10, 410, 250};
inline constexpr DWORD kListStyle = LBS_NOTIFY | WS_BORDER | WS_VSCROLL | WS_TABSTOP;
inline constexpr DWORD kViewStyle = LVS_REPORT | LVS_EDITLABELS | LVS_SHOWSELALWAYS | WS_BORDER;

// Once for the program: a second initialisation of the controls' shared state would be reported. The stand-in module
// and the stock images stay loaded until the program ends.
inline void RegisterListControls()
{
    static const bool registered = [] {
        RegisterControls();
        return CheckListBox_LoadModule(GetModuleHandleA(nullptr)) &&
               InitialiseZoCheckListBoxA(GetModuleHandleA(nullptr)) == 1;
    }();
    REQUIRE(registered);
}

// A visible child of the parent, made with the mouse out of its way.
inline HWND MakeControl(HWND parent, LPCSTR className, DWORD style, const RECT& rect = kListRect,
                        int id = ParentWindow::kControlId)
{
    MoveMouse(parent, {620, 460});
    return CreateWindowExA(0, className, "", WS_CHILD | WS_VISIBLE | style, rect.left, rect.top, GetRectWidth(rect),
                           GetRectHeight(rect), parent, As<HMENU>(id), GetModuleHandleA(nullptr), nullptr);
}

inline HWND Child(HWND control) { return GetWindow(control, GW_CHILD); }

inline HWND ListBoxEditCell(HWND list) { return As<HWND>(Send(list, QLBM_GETEDITCELL)); }
inline HWND ListViewEditCell(HWND view) { return As<HWND>(Send(view, QLVM_GETEDITCELL)); }

// Focuses a list view's row and column, and opens the edit cell there with F2. `focused` sees the view just before.
inline void OpenListViewEdit(HWND view, int item, int column, const std::function<void(HWND view)>& focused = {})
{
    Send(view, QLVM_SETACTIVECOLUMN, column);
    LVITEMA focus{.state = LVIS_FOCUSED | LVIS_SELECTED, .stateMask = LVIS_FOCUSED | LVIS_SELECTED};
    Send(view, LVM_SETITEMSTATE, item, &focus);
    if (!IsWindow(view))
        return;
    SetFocus(Child(view));
    if (focused && IsWindow(view))
        focused(view);
    PressKey(VK_F2);
}

// A step that presses the key, alone or with the modifier held down.
inline std::function<void(HWND)> Pressed(BYTE modifier, BYTE key)
{
    return [=](HWND) { PressKey(modifier, key); };
}
inline std::function<void(HWND)> Pressed(BYTE key)
{
    return [=](HWND) { PressKey(key); };
}
