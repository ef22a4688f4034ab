// The parent answers the requests of a paint (its colours, its drawing, a callback text) and may change the control
// meanwhile. The repaint that the change asks for then runs inside this paint, which goes on to draw over it with what
// it had read before; so a paint within which another began asks for one more when it ends.
#pragma once

#include "window_record.h"

class PaintCount {
public:
    // Runs `paint`, and invalidates the whole window afterwards if another paint began inside it and the window lives.
    template <class Paint>
    void Run(const WindowRecord& control, Paint paint) const
    {
        const UINT began = ++begun;
        paint();
        if (begun != began && control.Alive())
            InvalidateRect(control.hwnd, nullptr, TRUE);
    }

private:
    mutable UINT begun = 0;
};
