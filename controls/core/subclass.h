// A procedure of ours in front of that of an application's window, in the window's own character set.
#pragma once

#include <incpriv/cast.h>

class Subclass {
public:
    // False when the window has refused, as one of another process does.
    bool Install(HWND target, WNDPROC procedure)
    {
        window = target;
        wide = IsWindowUnicode(target);
        ours = procedure;
        pfnSuper = Replace(procedure);
        return pfnSuper;
    }

    // Removing a subclass that is not the outermost cuts off those that came later.
    bool Outermost() const
    {
        return As<WNDPROC>((wide ? GetWindowLongW : GetWindowLongA)(window, GWL_WNDPROC)) == ours;
    }
    void Remove() const { Replace(pfnSuper); }

    LRESULT CallBase(UINT message, WPARAM wParam, LPARAM lParam) const
    {
        return (wide ? CallWindowProcW : CallWindowProcA)(pfnSuper, window, message, wParam, lParam);
    }

private:
    WNDPROC Replace(WNDPROC procedure) const
    {
        return As<WNDPROC>((wide ? SetWindowLongW : SetWindowLongA)(window, GWL_WNDPROC, As<LONG>(procedure)));
    }

    HWND window = nullptr;
    bool wide = false;
    WNDPROC ours = nullptr;
    WNDPROC pfnSuper = nullptr;
};
