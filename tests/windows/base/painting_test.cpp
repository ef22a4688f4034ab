/*
 * Draws on small canvases and compares the pixels, and checks colours, gradients and fonts by
 * their values. BarRuns reduces a progress bar to the lengths of its coloured stretches, so an
 * expected picture can be written as a short list. Other cases look at what a call leaves behind
 * in the device context: the pen, the background colour, the clipping region and the GDI objects.
 */
#include "common.h"

#include <galdry/fonts.h>
#include <galdry/paint.h>
#include <tests/support/char_sets.h>
#include <tests/support/pixels.h>

namespace {

using Colours = std::vector<COLORREF>;

// Black, white and the steps between them in a gradient are all greys, so one level describes
// each.
constexpr COLORREF Grey(int level) { return RGB(level, level, level); }

// The bar is 100 pixels wide, so with a range of 0 to 100 a position equals a number of pixels. A
// margin remains on each side to show drawing outside it.
constexpr RECT kBar{20, 1, 120, 3};

// Draws a black bar with a white rest on a red canvas, and gives its row as runs of (colour, length).
std::vector<std::pair<COLORREF, int>> BarRuns(LONG minimum, LONG maximum, LONG position, LONG marker = 0,
                                              LONG steps = 0)
{
    const Canvas canvas{200, 4, kRed};
    const ProgressBarDesc bar{canvas, kBar, kWhite, kBlack, minimum, maximum, position, marker, steps};
    DrawProgressBar(&bar);
    const Picture picture = canvas.Capture();
    CHECK(picture.BoundsOfAllBut(kRed) == kBar);

    std::vector<std::pair<COLORREF, int>> runs;
    for (int x = kBar.left; x < kBar.right; ++x) {
        // A change of colour opens a run of length 0, and the line after counts the current pixel
        // into it.
        if (runs.empty() || runs.back().first != picture.At(x, kBar.top))
            runs.emplace_back(picture.At(x, kBar.top), 0);
        ++runs.back().second;
    }
    return runs;
}

LOGFONTA Describe(HFONT font)
{
    LOGFONTA description{};
    GetObjectA(font, sizeof description, &description);
    return description;
}

} // namespace

TEST_CASE("colours are ordered by luminance")
{
    CHECK(GetColourLuminance(kBlack) == 1);
    CHECK(GetColourLuminance(kRed) == 121);
    CHECK(GetColourLuminance(kWhite) == 241);
    // The result is the difference in luminance, 241 - 121.
    CHECK(CompareColours(kWhite, kRed) == 120);
    CHECK(CompareColours(kRed, kRed) == 0);
    // Different colours of equal luminance give -1 in either order, so a negative result doesn't
    // always mean darker. Only 0 means no difference.
    CHECK(CompareColours(kRed, kBlue) == -1);
    CHECK(CompareColours(kBlue, kRed) == -1);
    CHECK(CompareColours(RGB(255, 9, 0), kRed) == 0);
}

TEST_CASE("a gradient ends in the background colour, and its array can be resized and freed")
{
    ProgressBarDesc bar{.backgroundColour = kWhite, .barColour = kBlack, .gradientSteps = 4, .flags = 3};
    COLORREF* colours = CreateGradientColours(nullptr, &bar);
    // The bar colour itself isn't in the array. The steps lead away from it, and the last one is
    // the background.
    CHECK(Colours(colours, colours + 4) == Colours{Grey(64), Grey(128), Grey(192), kWhite});
    CHECK(bar.flags == ZOPBDF_CLIP);

    bar = {.backgroundColour = kBlue, .barColour = kRed, .gradientSteps = 100};
    // The array that is passed in is resized and may move, so the returned pointer has to replace
    // the old one.
    colours = CreateGradientColours(colours, &bar);
    // At 4 bytes for each colour, 0x40000000 steps need 2^32 bytes, which wraps to 0 in 32 bits,
    // and one step more wraps to 4. These calls must fail and leave the old array usable.
    for (const LONG steps : {-1, 0x40000000, 0x40000001}) {
        bar.gradientSteps = steps;
        CHECK(!CreateGradientColours(colours, &bar));
    }
    // The first of 100 steps is one hundredth of the way from red to blue: 255 - 2.55 gives 252,
    // and 2.55 gives 3.
    CHECK(colours[0] == RGB(252, 0, 3));
    CHECK(colours[99] == kBlue);
    CHECK(!FreeGradientColours(colours));
    bar.gradientSteps = 0;
    CHECK(!CreateGradientColours(nullptr, &bar));
}

TEST_CASE("a progress bar fills exactly its rectangle")
{
    using Runs = decltype(BarRuns(0, 0, 0));
    CHECK(BarRuns(0, 100, 50) == Runs{{kBlack, 50}, {kWhite, 50}});
    // The range may run backwards: 75 is a quarter of the way from 100 to 0.
    CHECK(BarRuns(100, 0, 75) == Runs{{kBlack, 25}, {kWhite, 75}});
    // The length of this range doesn't fit in a LONG. Position 0 must still come out in the
    // middle.
    CHECK(BarRuns(LONG_MIN, LONG_MAX, 0) == Runs{{kBlack, 50}, {kWhite, 50}});
    CHECK(BarRuns(0, 100, 150) == Runs{{kBlack, 100}});
    CHECK(BarRuns(0, 100, -50) == Runs{{kWhite, 100}});
    CHECK(BarRuns(5, 5, 5) == Runs{{kWhite, 100}});

    // The marker is 20 pixels in 4 steps of 5. It begins at position * (100 + 20) / 100 - 20, here
    // 60 - 20 = 40, and its last step is already white.
    CHECK(BarRuns(0, 100, 50, 20, 4) ==
          Runs{{kBlack, 40}, {Grey(64), 5}, {Grey(128), 5}, {Grey(192), 5}, {kWhite, 45}});
    // The marker begins at 12 - 20 = -8, so its first step and 3 pixels of the second are cut off
    // on the left.
    CHECK(BarRuns(0, 100, 10, 20, 4) == Runs{{Grey(128), 2}, {Grey(192), 5}, {kWhite, 93}});
    // Here it begins at 114 - 20 = 94, and only 6 of its 20 pixels fit. At position 100 it has
    // left the bar altogether, which is then wholly black.
    CHECK(BarRuns(0, 100, 95, 20, 4) == Runs{{kBlack, 94}, {Grey(64), 5}, {Grey(128), 1}});
    CHECK(BarRuns(0, 100, 100, 20, 4) == Runs{{kBlack, 100}});

    // However coarse the rounding, a correct drawing raises no assertion.
    for (const LONG range : {2, 3, 7, 1000, 33333}) {
        for (const LONG marker : {1, 3, 50})
            BarRuns(0, range, range / 2, marker, 5);
    }

    const NoGlobalMemory shortage;
    // Without memory for the gradient the bar is drawn plain. The black part still ends at 40,
    // where the marker would have begun.
    CHECK(BarRuns(0, 100, 50, 20, 4) == Runs{{kBlack, 40}, {kWhite, 60}});
}

TEST_CASE("only a clipping progress bar drops the region that a clipped fill leaves")
{
    const Canvas canvas{10, 10};
    const RECT whole{0, 0, 10, 10}, hole{2, 2, 8, 8};
    SetBkColor(canvas, kGreen);
    // The fill leaves its region, the square without the hole, selected as the clipping region of
    // the canvas.
    CHECK(FillSolidRectRgn(canvas, &whole, kRed, &hole, RGN_DIFF));
    CHECK(canvas.Capture().BoundsOfAllBut(kRed) == hole);

    ProgressBarDesc bar{canvas, whole, kBlue, kBlack, 0, 1, 0};
    // That region still holds, so the hole stays unpainted. With ZOPBDF_CLIP the next drawing
    // drops it and covers all 100 pixels.
    CHECK(DrawProgressBar(&bar) == kBlue);
    CHECK(canvas.Capture().BoundsOfAllBut(kBlue) == hole);
    bar.flags = ZOPBDF_CLIP;
    CHECK(DrawProgressBar(&bar) == SIMPLEREGION);
    CHECK(canvas.Capture().Count(kBlue) == 100);
    CHECK(GetBkColor(canvas) == kGreen);
}

TEST_CASE("frames and corners lie on the rectangle's edges")
{
    const RECT rect{2, 2, 12, 10};
    const Canvas frame{16, 16};
    const HGDIOBJ pen = GetCurrentObject(frame, OBJ_PEN);
    CHECK(Draw3dRect(frame, &rect, kRed, kBlue, 1));
    CHECK(GetCurrentObject(frame, OBJ_PEN) == pen);
    CHECK(frame.Capture().BoundsOf(kRed) == RECT{2, 2, 11, 9});
    // The top edge has 9 red pixels and the left one 7, with a shared corner: 15. The blue edges
    // have 10 and 8, so 17, and both ends of the diagonal between the colours are blue.
    CHECK(frame.Capture().Count(kRed) == 15);
    CHECK(frame.Capture().BoundsOf(kBlue) == rect);
    CHECK(frame.Capture().Count(kBlue) == 17);

    // A length of 2 goes two pixels beyond the corner along both edges, which makes 5 pixels for
    // each of the four corners. With -3 there are 3 for each.
    for (const auto& [length, pixels] : {std::pair{-3, 12}, {2, 20}}) {
        const Canvas corners{16, 16};
        CHECK(DrawRectCorners(corners, &rect, length));
        CHECK(corners.Capture().BoundsOf(kBlack) == rect);
        CHECK(corners.Capture().Count(kBlack) == pixels);
    }
}

TEST_CASE("painting and measuring leave no GDI object behind")
{
    const ParentWindow parent;
    const Canvas canvas{200, 4};
    const ProgressBarDesc bar{canvas, kBar, kWhite, kBlack, 0, 100, 50, 20, 4, ZOPBDF_CLIP};
    CheckNoGdiLeak([&] {
        Draw3dRect(canvas, &kBar, kRed, kBlue, 2);
        FillSolidRectRgn(canvas, &kBar, kRed, &kBar, RGN_AND);
        DrawProgressBar(&bar);
        const GdiObject font{GetDefaultDialogFont(parent)};
        for (SIZE extent; const int length : {1, 2, 3, 4})
            GetTextExtentInWindowA(parent, "text", length, &extent);
    });
}

TEST_CASE_TEMPLATE("a point size becomes a height in the device's logical units", Char, char, WCHAR)
{
    const auto create = ZO_AW(Char, CreatePointFont);
    const Canvas canvas{1, 1};
    const int dpi = GetDeviceCaps(canvas, LOGPIXELSY);

    const LOGFONTA standard = Describe(GdiObject{create(0, nullptr, nullptr)});
    // Size 0 stands for 8 points. At 96 dots per inch this is -768 / 72 = -10, where the minus
    // sign asks for the height of the characters without internal leading.
    CHECK(standard.lfHeight == -dpi * 8 / 72);
    CHECK(standard.lfCharSet == DEFAULT_CHARSET);
    CHECK(Ascii(standard.lfFaceName) == "MS Sans Serif");

    SetMapMode(canvas, MM_ANISOTROPIC);
    // One pixel is now 3 logical units, and y is reversed. 720 tenths of a point are one inch,
    // hence 3 * dpi, and the height must stay negative despite the negative extent.
    SetWindowExtEx(canvas, 1, -3, nullptr);
    const LOGFONTA scaled = Describe(GdiObject{create(720, TextIn<Char>{std::string(40, 'f')}, canvas)});
    CHECK(scaled.lfHeight == -3 * dpi);
    // lfFaceName holds 32 characters with the terminator, so 31 of the 40 are kept.
    CHECK(Ascii(scaled.lfFaceName) == std::string(31, 'f'));
}

TEST_CASE_TEMPLATE("a dialog's font is found before one is made, and measures its texts", Char, char, WCHAR)
{
    const ParentWindow parent{{.unicode = kIsWide<Char>}};
    const HWND plain = parent.Add(ZO_TEXT(Char, "Static"));
    const HWND label = parent.Add(ZO_TEXT(Char, "Static"));
    // No window here has a font yet, so one is made, equal in height to one of 8 points.
    CHECK(Describe(GdiObject{GetDefaultDialogFont(plain)}).lfHeight ==
          Describe(GdiObject{CreatePointFontA(80, "", nullptr)}).lfHeight);

    const GdiObject font{CreatePointFontA(400, "Large", nullptr)};
    SetFont(label, font, FALSE);
    // The font is now found on the sibling. It isn't wrapped in a GdiObject here, since font
    // already owns it and would delete it a second time.
    CHECK(GetDefaultDialogFont(plain) == font.Get());

    ZO_AW_TYPE(Char, LOGFONT) description{};
    // Unlike GetDefaultDialogFont, this asks only the window itself, and plain has no font of its
    // own.
    CHECK(!ZO_AW(Char, GetWindowLogFont)(plain, nullptr, &description));
    CHECK(ZO_AW(Char, GetWindowLogFont)(label, nullptr, &description) == font.Get());
    CHECK(Ascii(description.lfFaceName) == "Large");

    const WindowDc screen{nullptr};
    // The selection is declared after the font and the device context, so it is destroyed before
    // both.
    const Selection selection{screen, font};
    SIZE expected, extent;
    GetTextExtentPoint32A(screen, "Wid", 3, &expected);
    // Only 3 characters of "Width" are measured, in the label's own font, so the extent must equal
    // that of "Wid".
    CHECK(ZO_AW(Char, GetTextExtentInWindow)(label, TextIn<Char>{"Width"}, 3, &extent));
    CHECK(extent == expected);
}
