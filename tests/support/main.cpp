#define DOCTEST_CONFIG_IMPLEMENT
// A crash is left to Wine, which prints a backtrace with source lines.
#define DOCTEST_CONFIG_NO_WINDOWS_SEH
#include "debug_output.h"

int main(int argc, char** argv)
{
    WatchDebugOutput();
    doctest::Context context{argc, argv};
    context.setOption("no-breaks", true);
    const int result = context.run();
    FailOnLeakReports();
    return result;
}
