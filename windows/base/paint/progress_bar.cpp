// From left to right a bar is the done stretch, the marker and the rest. The marker is a gradient whose place around
// the position shifts as the work goes on: it lies behind the position at the start, and ahead of it at the end.
#define ZO_UNIT "QWPaint"
#include <galdry/paint.h>

#include <incpriv/assertion.h>
#include <incpriv/scale.h>
#include <incpriv/window.h>

#include <algorithm>
#include <cstdlib>

namespace {

// Fractions are in thousandths.
constexpr int kWhole = 1000;
constexpr int kHalf = kWhole / 2;

// Offsets are in pixels from the bar's left edge.
class BarPainter {
public:
    explicit BarPainter(const ProgressBarDesc& bar)
        : bar{bar}, width{GetRectWidth(bar.rect)}, range{LONGLONG{bar.maximum} - bar.minimum},
          progress{LONGLONG{bar.position} - bar.minimum}, done{range ? Scale(progress, kWhole, range) : 0}
    {}

    void Paint()
    {
        if (HasMarker())
            PaintWithMarker();
        else
            FillUpTo(Scale(width, done, kWhole), bar.barColour);
        FillUpTo(width, bar.backgroundColour);
    }

private:
    bool HasMarker() const
    {
        return bar.gradientSteps > 0 && bar.markerWidth > 0 && progress > 0 && progress < range &&
               GetDeviceCaps(bar.dc, NUMCOLORS) < 0;
    }

    LONGLONG OffsetOf(LONGLONG units) const { return Scale(width, Scale(units, kWhole, range), kWhole); }

    void PaintWithMarker()
    {
        const LONGLONG centre = progress + Scale(done - kHalf, bar.markerWidth, kWhole);
        const LONGLONG reach = Scale(kHalf, bar.markerWidth, kWhole);
        const LONGLONG start = OffsetOf(centre - reach);
        const LONGLONG length = Scale(bar.markerWidth, width, range);

        // The edges were rounded to a unit of the range, to a thousandth and to a pixel.
        const LONGLONG tolerance = width / range + width / kWhole + 4;
        ZO_ASSERT(std::abs(start + length - OffsetOf(centre + reach)) <= tolerance,
                  "abs(xGradientEnd - xRest) <= cxTolerance");

        FillUpTo(start, bar.barColour);
        const Owner<COLORREF*, FreeGradientColours> colours{CreateGradientColours(nullptr, &bar)};
        for (int step = 0; colours && step < bar.gradientSteps && filled < width; ++step)
            FillUpTo(start + Scale(length, step + 1, bar.gradientSteps), colours.Get()[step]);
    }

    // Goes on from where the last fill ended, and never beyond the bar.
    void FillUpTo(LONGLONG offset, COLORREF colour)
    {
        const int end = std::clamp<LONGLONG>(offset, filled, width);
        const RECT stretch{bar.rect.left + filled, bar.rect.top, bar.rect.left + end, bar.rect.bottom};
        if (end > filled)
            FillSolidRect(bar.dc, &stretch, colour);
        filled = end;
    }

    ProgressBarDesc bar;
    int width;
    LONGLONG range;
    LONGLONG progress;
    LONGLONG done;
    int filled = 0;
};

} // namespace

DWORD WINAPI DrawProgressBar(const ProgressBarDesc* bar)
{
    // The painter keeps to the rectangle, so clipping to it comes down to dropping the caller's region.
    const DWORD result = bar->flags & ZOPBDF_CLIP ? SelectClipRgn(bar->dc, nullptr) : bar->backgroundColour;
    if (!IsRectEmpty(&bar->rect))
        BarPainter{*bar}.Paint();
    return result;
}
