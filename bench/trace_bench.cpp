/*
 * Reports the cost of a Trace_Msg call, for two messages, as a percentage of the cost of sending
 * WM_NULL to a window.
 */
#include "measure.h"

#include <hoskel/trace.h>
#include <incpriv/window.h>

int main()
{
    constexpr int kCalls = 100'000;
    constexpr UINT kTraceClass = 1;
    const OwnedWindow window{CreateWindowA("Static", "", WS_POPUP, 0, 0, 10, 10, nullptr, nullptr, nullptr, nullptr)};

    const double sent = Repeated(kCalls, [&] { SendMessageA(window, WM_NULL, 0, 0); });
    const auto percent = [&](UINT message) {
        // A call that takes a fiftieth of a send gives 2, below the 5 passed to Report.
        return 100 * Repeated(kCalls, [&] { Trace_Msg(kTraceClass, window, message, 0, 0); }) / sent;
    };
    Report("Trace_Msg with tracing off, in percent of a SendMessage", percent(WM_PAINT), 5);
    Report("The same for a message that the filter looks at", percent(WM_MOUSEMOVE), 5);
}
