// The kinds of control that can be filled with texts.
#pragma once

#include <windows.h>

struct ControlFiller {
    LPCSTR className;
    HRESULT (*add)(HWND control, LPCWSTR text);
    LRESULT (*reset)(HWND control);
};

// NULL for a window of another class.
const ControlFiller* FindControlFiller(HWND control);
