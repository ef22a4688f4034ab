#include "measure.h"

#include <fennor/number_list.h>
#include <fennor/number_text.h>

namespace {

// Six digits for each number of either set, so that the text grows as the count of runs.
constexpr int kFirstNumber = 100'000;

// The text of a set of `runs` numbers with a gap after each, so that every one is a run of its own.
double ListText(int runs)
{
    NumberArray array;
    NumberArray_Create(&array, kFirstNumber + 2 * runs);
    for (int number = 0; number < array.cArray; ++number)
        array.pbArray[number] = number >= kFirstNumber && number % 2 == 0;
    const double seconds = Best([&] { return Seconds([&] { NumberArray_ToStringA(&array, nullptr, 0); }); });
    NumberArray_Destroy(&array);
    return seconds;
}

} // namespace

int main()
{
    constexpr int kCalls = 200'000;
    char buffer[32];
    LONG value = -1'234'567;

    // The value changes on every call, so that neither side can be optimised into a constant.
    const double own = Repeated(kCalls, [&] { ltostr(++value, buffer, sizeof buffer, 12); });
    const double runtime = Repeated(kCalls, [&] { _snprintf(buffer, sizeof buffer, "%*ld", 12, ++value); });
    Report("ltostr / _snprintf of the same number and width", own / runtime, 1.5);

    constexpr int kRuns = Load(100'000);
    Report("NumberArray_ToStringA of " + std::to_string(kRuns) + " runs / of " + std::to_string(kRuns / 10),
           ListText(kRuns) / ListText(kRuns / 10), 12);
}
