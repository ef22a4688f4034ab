// The subclass of a status bar's parent, which moves the bar whenever the parent has moved or changed its size.
//
// A parent is subclassed by its first bar. When that bar is destroyed the subclass is taken off, so that the library
// can be unloaded once its bars are gone, unless a later subclass stands in front of it: then the entry forgets the
// bar, the subclass only passes messages on, and the next bar on that parent takes the entry over.
#include "status_bar.h"

#include <controls/core/subclass.h>
#include <controls/core/window_map.h>

namespace {

LRESULT CALLBACK StatusBar_ParentProc(HWND window, UINT message, WPARAM wParam, LPARAM lParam);

class BarParent : public WindowRecord {
public:
    using WindowRecord::WindowRecord;

    LRESULT OnMessage(UINT message, WPARAM wParam, LPARAM lParam) const;

    Subclass subclass;
    HWND bar = nullptr; // NULL once it has been destroyed
};

WindowMap<BarParent> parents;

LRESULT BarParent::OnMessage(UINT message, WPARAM wParam, LPARAM lParam) const
{
    if (message == WM_WINDOWPOSCHANGED && bar) {
        if (const auto record = FindControl<StatusBar>(bar))
            record->FollowParent();
        // The bar's notifications may have destroyed the parent, and then it has no procedure left to run.
        if (!IsWindow(hwnd))
            return 0;
    }
    return subclass.CallBase(message, wParam, lParam);
}

LRESULT CALLBACK StatusBar_ParentProc(HWND window, UINT message, WPARAM wParam, LPARAM lParam)
{
    Trace_Msg(QWC_ZoStatusBar, window, message, wParam, lParam);
    if (const auto parent = parents.Find(window))
        return parents.Dispatch(parent, message, wParam, lParam);

    Trace_PrintfA("StatusBar_ParentProc() failure to elicit status bar parent window procedure\n");
    ZO_FAIL("WndMap_GetEntry(sg_wndMapParent, &parent)");
    return 0;
}

} // namespace

int WINAPI ZoStatusBar_Initialise(HINSTANCE module)
{
    if (module)
        parents.Create();
    return 0;
}

void WINAPI ZoStatusBar_Uninitialise() { parents.Destroy(); }

bool JoinParent(HWND parent, HWND bar)
{
    if (!parent)
        return false;
    auto entry = parents.Find(parent);
    if (entry) {
        if (entry->bar)
            return false;
        entry->bar = bar;
        return true;
    }

    entry = parents.Add(ZO_HERE, parent);
    if (!entry)
        return false;
    if (!entry->subclass.Install(parent, StatusBar_ParentProc)) {
        parents.Remove(*entry);
        return false;
    }
    entry->bar = bar;
    return true;
}

void LeaveParent(HWND parent, HWND bar)
{
    const auto entry = parents.Find(parent);
    if (!entry || entry->bar != bar)
        return;
    entry->bar = nullptr;
    if (entry->subclass.Outermost()) {
        entry->subclass.Remove();
        parents.Remove(*entry);
    }
}
