#include <galdry/paint.h>

#include <algorithm>
#include <climits>

namespace {

constexpr int kFullComponent = 255;
constexpr int kLuminanceRange = 240;

// One component on its way from the bar's colour to the background's.
class Ramp {
public:
    Ramp(BYTE from, BYTE to, int steps) : from{from}, step{MulDiv(to - from, 1, steps)} {}

    // The rounded steps may add up to more than the distance.
    BYTE After(int steps) const { return std::clamp(from + steps * step, 0, kFullComponent); }

private:
    int from;
    int step;
};

} // namespace

int WINAPI GetColourLuminance(COLORREF colour)
{
    const auto [darkest, lightest] = std::minmax({GetRValue(colour), GetGValue(colour), GetBValue(colour)});
    return MulDiv((darkest + lightest) * kLuminanceRange + kFullComponent, 1, 2 * kFullComponent);
}

int WINAPI CompareColours(COLORREF first, COLORREF second)
{
    if (const int difference = GetColourLuminance(first) - GetColourLuminance(second))
        return difference;
    const bool anySmaller = GetRValue(first) < GetRValue(second) || GetGValue(first) < GetGValue(second) ||
                            GetBValue(first) < GetBValue(second);
    return anySmaller ? -1 : 0;
}

COLORREF* WINAPI CreateGradientColours(COLORREF* old, ProgressBarDesc* bar)
{
    const int steps = bar->gradientSteps;
    if (steps == 0 && old)
        FreeGradientColours(old);
    if (steps <= 0 || static_cast<UINT>(steps) > UINT_MAX / sizeof(COLORREF))
        return nullptr;

    const UINT size = steps * sizeof(COLORREF);
    auto* colours =
        static_cast<COLORREF*>(old ? GlobalReAlloc(old, size, GMEM_MOVEABLE) : GlobalAlloc(GMEM_FIXED, size));
    if (!colours)
        return nullptr;
    bar->flags &= ~ZOPBDF_COLOURSSTALE;

    const Ramp red{GetRValue(bar->barColour), GetRValue(bar->backgroundColour), steps};
    const Ramp green{GetGValue(bar->barColour), GetGValue(bar->backgroundColour), steps};
    const Ramp blue{GetBValue(bar->barColour), GetBValue(bar->backgroundColour), steps};
    for (int step = 1; step <= steps; ++step)
        colours[step - 1] = RGB(red.After(step), green.After(step), blue.After(step));
    return colours;
}

COLORREF* WINAPI FreeGradientColours(COLORREF* colours) { return static_cast<COLORREF*>(GlobalFree(colours)); }
