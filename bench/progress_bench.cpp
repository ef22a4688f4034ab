/*
 * Times one progress bar step together with its repaint, for the system's class and for two styles
 * of the ZO class, and reports the ZO times as ratios to the system's.
 */
#include "measure.h"

#include <incpriv/window.h>
#include <lumret/progress.h>

#include <commctrl.h>

int main()
{
    constexpr int kSteps = 500;

    InitialiseZoProgressA(GetModuleHandleA(nullptr));
    const OwnedWindow parent = PopupParent(320, 100);
    const auto add = [&](LPCSTR className, DWORD style, int y) {
        const HWND bar = CreateWindowA(className, "", WS_CHILD | WS_VISIBLE | style, 10, y, 300, 20, parent, nullptr,
                                       nullptr, nullptr);
        // With a step of 1 and a range of kSteps, kSteps steps cover the whole bar once.
        SendMessageA(bar, PBM_SETRANGE32, 0, kSteps);
        SendMessageA(bar, PBM_SETSTEP, 1, 0);
        SetFont(bar, As<HFONT>(GetStockObject(DEFAULT_GUI_FONT)), FALSE);
        return bar;
    };

    const auto stepping = [](HWND bar) {
        // UpdateWindow paints at once. Without it WM_PAINT would wait for a message loop that main
        // does not run, and the repaints of many steps would merge.
        return Repeated(kSteps, [=] {
            SendMessageA(bar, PBM_STEPIT, 0, 0);
            UpdateWindow(bar);
        });
    };
    const HWND system = add(PROGRESS_CLASSA, 0, 10);
    const HWND plain = add(WC_ZOPROGRESSA, QPCS_NOTEXT | QPCS_LEFT, 40);
    const HWND percent = add(WC_ZOPROGRESSA, QPCS_DEFAULT, 70);
    const double base = stepping(system);
    Report("A progress step with its repaint / the system's", stepping(plain) / base, 3);
    Report("A progress step with its repaint, percentage in contrast / the system's without text",
           stepping(percent) / base, 3);
}
