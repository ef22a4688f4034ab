// Benchmarks are ratios of two timings taken in one run, so they say the same on a fast machine and under emulation.
#pragma once

#include <incpriv/assertion.h>
#include <incpriv/window.h>

#include <algorithm>
#include <cstdio>
#include <limits>
#include <string>
#include <vector>

// The checked build takes time in proportion to the live blocks for every allocation, so it gets smaller loads.
constexpr int Load(int count) { return kFullChecks ? count / 50 : count; }

template <class Work>
double Seconds(Work&& work)
{
    LARGE_INTEGER frequency, start, end;
    QueryPerformanceFrequency(&frequency);
    QueryPerformanceCounter(&start);
    work();
    QueryPerformanceCounter(&end);
    return static_cast<double>(end.QuadPart - start.QuadPart) / frequency.QuadPart;
}

// The least of several timings, each returned by a call of `measure`.
template <class Measure>
double Best(Measure&& measure, int rounds = 5)
{
    double best = std::numeric_limits<double>::max();
    while (rounds--)
        best = std::min<double>(best, measure());
    return best;
}

// The best time for `count` calls of `step`.
template <class Step>
double Repeated(int count, Step&& step)
{
    return Best([&] {
        return Seconds([&] {
            for (int i = 0; i < count; ++i)
                step();
        });
    });
}

// The best time for `count` calls of `step` while `live` things that `make` returns are held.
template <class Make, class Step>
double RepeatedAmong(int live, Make&& make, int count, Step&& step)
{
    std::vector<decltype(make())> held;
    while (live--)
        held.push_back(make());
    return Repeated(count, step);
}

// The ratio of the best times of two pieces of work, taken in turns so that a change in the machine's load meets both.
template <class First, class Second>
double BestRatio(First first, Second second, int rounds = 5)
{
    double bestFirst = std::numeric_limits<double>::max();
    double bestSecond = bestFirst;
    while (rounds--) {
        bestFirst = std::min(bestFirst, first());
        bestSecond = std::min(bestSecond, second());
    }
    return bestFirst / bestSecond;
}

// A shown pop-up window to hold the controls that are measured.
inline OwnedWindow PopupParent(int width, int height)
{
    return OwnedWindow{
        CreateWindowA("Static", "", WS_POPUP | WS_VISIBLE, 0, 0, width, height, nullptr, nullptr, nullptr, nullptr)};
}

// Prints a row of the table. The targets are for the fast build.
inline void Report(const std::string& what, double measured, double target)
{
    if (kFullChecks)
        std::printf("%-88s %9.2f\n", what.c_str(), measured);
    else
        std::printf("%-88s %9.2f %9.2f%s\n", what.c_str(), measured, target, measured > target ? "  missed" : "");
}

// Prints a row that no target applies to: what the system or another load does, beside a row that has one.
inline void ReportReference(const std::string& what, double measured)
{
    if (kFullChecks)
        std::printf("%-88s %9.2f\n", what.c_str(), measured);
    else
        std::printf("%-88s %9.2f %9s\n", what.c_str(), measured, "reference");
}
