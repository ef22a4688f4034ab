// A parent that changes a control while it answers the control's request for a callback text.
#pragma once

#include "pixels.h"

#include <incpriv/chars.h>
#include <lumret/string_provider.h>

#include <functional>

struct ChangeWhileAsked {
    const char* name;
    std::function<void()> change;
};

// For each change and each of the first two requests of a paint: the parent answers `answer` and makes the change at
// that request. What the control shows once the pending paints are done must then be what WM_PRINT paints of it.
// `make` gives a fresh control with a callback text that the parent is asked for with `request`.
inline void CheckChangesWhileAsked(ParentWindow& parent, UINT request, std::initializer_list<ChangeWhileAsked> changes,
                                   const std::function<HWND()>& make, const std::function<Picture()>& printed)
{
    constexpr char kAnswer[] = "Asked";
    int arrivals = 0;
    int changeAt = 0;
    std::function<void()> change;
    parent.OnNotify<CaptionNotifyA>(request, [&](CaptionNotifyA& block) {
        if (++arrivals == changeAt)
            change();
        return block.buffer ? rt::CopyTruncated(block.buffer, kAnswer, block.size + 1) : lstrlenA(kAnswer);
    });
    for (const auto& [name, action] : changes) {
        for (const int arrival : {1, 2}) {
            CAPTURE(name);
            CAPTURE(arrival);
            const HWND control = make();
            const Picture before = CaptureClient(control);

            arrivals = 0;
            changeAt = arrival;
            change = action;
            InvalidateRect(control, nullptr, TRUE);
            UpdateWindow(control);
            changeAt = 0;
            const Picture shown = CaptureClient(control);
            CHECK(arrivals >= arrival);
            CHECK(shown != before);
            CHECK(shown == printed());
        }
    }
    // The answer above holds this frame's locals.
    parent.OnNotify<CaptionNotifyA>(request, [](CaptionNotifyA&) { return 0; });
}
