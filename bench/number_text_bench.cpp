#include "measure.h"

#include <fennor/number_text.h>

int main()
{
    constexpr int kCalls = 200'000;
    char buffer[32];
    LONG value = -1'234'567;

    // The value changes on every call, so that neither side can be optimised into a constant.
    const double own = Repeated(kCalls, [&] { ltostr(++value, buffer, sizeof buffer, 12); });
    const double runtime = Repeated(kCalls, [&] { _snprintf(buffer, sizeof buffer, "%*ld", 12, ++value); });
    Report("ltostr / _snprintf of the same number and width", own / runtime, 1.5);
}
