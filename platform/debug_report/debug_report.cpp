/*
 * Formats a failed assertion into one stack buffer that serves the debugger output and, when a
 * debugger is attached, a message box.
 */
#include "debug_report.h"

#include <incpriv/chars.h>
#include <incpriv/last_resort_box.h>

int DebugReport_Assertion(LPCSTR file, UINT line, LPCSTR expression)
{
    constexpr UINT kAbortExitCode = 3;

    char report[kWsprintfRoom] = {};
    wsprintfA(report, "%s(%u) : Assertion failed: %s\n", file ? file : "", line, expression ? expression : "");
    OutputDebugStringA(report);
    if (!IsDebuggerPresent())
        return 0;

    const int answer = ShowLastResortBox(report, "Debug Report", MB_ABORTRETRYIGNORE | MB_ICONSTOP | MB_TASKMODAL);
    if (answer == IDABORT)
        ExitProcess(kAbortExitCode);
    // Ignore gives 0, like a run without a debugger.
    return answer == IDRETRY;
}
