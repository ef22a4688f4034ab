/*
 * Checks what the bar draws, by counting pixels of known colours or by comparing whole pictures.
 * LooksFixture dresses a bar in a fixed font and two fixed colours, and its Expected draws the
 * same text by plain GDI calls as the model to compare with. Bars are rendered through Printed,
 * one test holds that against the painted window, and the last test calls DrawContrastText
 * directly on a canvas.
 */
#include "fixture.h"

#include <controls/custom/progress/contrast.h>

namespace {

constexpr COLORREF kEmpty = RGB(250, 240, 200);
constexpr COLORREF kFilled = RGB(30, 90, 160);
constexpr COLORREF kInk = RGB(20, 20, 20);

struct LooksFixture : ProgressFixture {
    HWND Dress(DWORD style, LPCSTR text = "")
    {
        const HWND bar = Make(style, text);
        Send(bar, WM_SETFONT, font.Get());
        Send(bar, QPCM_SETCOLOURS, kEmpty, kFilled);
        return bar;
    }

    // The text alone, drawn plainly in the middle of a bar of one colour.
    Picture Expected(const std::string& text, UINT format = DT_CENTER) const
    {
        const Canvas canvas{kBarWidth, kBarHeight, kEmpty};
        const Selection selection{canvas, font};
        SetBkMode(canvas, TRANSPARENT);
        SetTextColor(canvas, kInk);
        RECT rect{0, 0, kBarWidth, kBarHeight};
        // Aligned texts keep two pixels from their edge: a left text starts at x = 2, a right one
        // ends at x = 198.
        if (format == DT_LEFT)
            rect.left += 2;
        if (format == DT_RIGHT)
            rect.right -= 2;
        DrawTextA(canvas, text.c_str(), -1, &rect, format | DT_VCENTER | DT_SINGLELINE);
        return canvas.Capture();
    }

    // Without antialiasing each text pixel has exactly the ink colour, which the exact colour
    // counts and picture comparisons rely on.
    const GdiObject<HFONT> font{
        CreateFontA(-12, 0, 0, 0, FW_NORMAL, 0, 0, 0, ANSI_CHARSET, 0, 0, NONANTIALIASED_QUALITY, 0, "Tahoma")};
};

} // namespace

TEST_CASE_FIXTURE(LooksFixture, "a bar without style bits is 40 per cent full, with the percentage in contrast")
{
    const HWND bar = Dress(0);
    CHECK((GetStyle(bar) & 0xFFFF) == QPCS_DEFAULT);
    Send(bar, QCCM_SETTEXTCLR, 0, kEmpty);
    // 200 * 40 / 100 = 80. The short text is centred around x = 100 and stays right of the split,
    // so the left 80 columns must be filled without a gap.
    const int split = kBarWidth * 40 / 100;
    const Picture atForty = Printed(bar);
    CHECK(atForty.Count(kFilled, {0, 0, split, kBarHeight}) == split * kBarHeight);
    // Only the top three rows are counted, as the text further down is itself drawn in the filled
    // colour over the empty part.
    CHECK(atForty.Count(kFilled, {split, 0, kBarWidth, 3}) == 0);

    // Over each part the text takes the other part's colour.
    Send(bar, QPCM_SETPOS, 50);
    const Picture picture = Printed(bar);
    picture.Save("progress_default.png");
    const int half = kBarWidth / 2;
    CHECK(picture.Count(kFilled, {0, 0, half, 3}) == half * 3);
    CHECK(picture.Count(kEmpty, {half, 0, kBarWidth, 3}) == half * 3);
    // Now the split at 100 cuts through the text. Its right half is in the filled colour and its
    // left half in the empty one, so each colour must turn up on the other's side.
    CHECK(picture.Count(kFilled, {half, 0, kBarWidth, kBarHeight}) > 20);
    CHECK(picture.Count(kEmpty, {0, 0, half, kBarHeight}) > 20);
}

TEST_CASE_FIXTURE(LooksFixture, "the texts by kind")
{
    // Bounds, position and the text they must give. In the relative row 10 - 5 = 5 and 20 - 5 =
    // 15, with the 5 padded to the width of 15. 405 of 1000 is 40.5 per cent, which reads 40%
    // without decimals. An empty range, 7 to 7, reads 0% instead of dividing by zero. Position 0
    // in 125 to 1125 is -125 of 1000, hence -12.50%.
    const struct {
        DWORD style;
        LONG from, to, position;
        LPCSTR expected;
    } rows[] = {
        {QPCS_POSITION, 0, 100, 40, "40"},
        {QPCS_POSRANGE, 5, 20, 10, "10/(20- 5)"},
        {QPCS_POSRANGE, 0, 20, 10, "10/20"},
        {QPCS_RELRANGE, 5, 20, 10, " 5/15"},
        {QPCS_FRACTION, 0, 100, 40, "0.40"},
        {QPCS_FRACTION, 0, 100, 100, "1.00"},
        {QPCS_PERCENT, 0, 1000, 405, "40%"},
        {QPCS_PERCENT | QPCS_DECIMALS, 0, 1000, 405, "40.50%"},
        {QPCS_PERCENT | QPCS_DECIMALS, 0, 100, 100, "100.00%"},
        {QPCS_PERCENT, 7, 7, 7, "0%"},
        // Below the range: one sign.
        {QPCS_PERCENT | QPCS_DECIMALS, 125, 1125, 0, "-12.50%"},
        {QPCS_FRACTION, 125, 1125, 0, "-0.12"},
        {QPCS_PERCENT, 125, 1125, 0, "-12%"},
        // The widest range does not overflow.
        {QPCS_PERCENT | QPCS_DECIMALS, LONG_MIN, LONG_MAX, 0, "50.00%"},
        {QPCS_WINDOWTEXT, 0, 100, 40, "Copying"},
        {QPCS_WINDOWTEXT | QPCS_LEFT, 0, 100, 40, "Left"},
        {QPCS_WINDOWTEXT | QPCS_RIGHT, 0, 100, 40, "Right"},
    };
    for (const auto& row : rows) {
        CAPTURE(row.expected);
        const HWND bar = Dress(row.style, row.expected);
        Send(bar, QCCM_SETTEXTCLR, 0, kInk);
        // With both colours equal the split leaves no mark, so the picture can match Expected,
        // whose ground has one colour.
        Send(bar, QPCM_SETCOLOURS, kEmpty, kEmpty);
        // The position goes in first, under a range wide enough for 405, because QPCM_SETPOS
        // clamps to the range. QPCM_SETFROM and QPCM_SETTO leave the position alone, so position 0
        // survives below a lower bound of 125.
        Send(bar, QPCM_SETRANGE, 0, 2000);
        Send(bar, QPCM_SETPOS, row.position);
        Send(bar, QPCM_SETFROM, row.from);
        Send(bar, QPCM_SETTO, row.to);
        const UINT format = row.style & QPCS_LEFT ? DT_LEFT : row.style & QPCS_RIGHT ? DT_RIGHT : DT_CENTER;
        CHECK(Printed(bar) == Expected(row.expected, format));
        DestroyWindow(bar);
    }
}

TEST_CASE_FIXTURE(LooksFixture, "a text in the filled colour shows in the empty colour over the filled part")
{
    const HWND bar = Dress(QPCS_PERCENT | QPCS_CONTRASTTEXT);
    Send(bar, QCCM_SETTEXTCLR, 0, kFilled);
    Send(bar, QPCM_SETPOS, 50);
    const Picture picture = Printed(bar);
    const int split = kBarWidth / 2;
    // The text has the colour of the filled part, so any pixel of the empty colour left of the
    // split can only come from switched letters.
    CHECK(picture.Count(kEmpty, {0, 0, split, kBarHeight}) > 10);
    CHECK(picture.Count(kFilled, {split, 0, kBarWidth, kBarHeight}) > 10);

    // Without contrast the text is in its own colour everywhere, and vanishes over the filled part.
    SetStyle(bar, GetStyle(bar) & ~QPCS_CONTRASTTEXT);
    CHECK(Printed(bar).Count(kEmpty, {0, 0, split, kBarHeight}) == 0);
}

TEST_CASE_FIXTURE(LooksFixture, "colours that are no RGB values are the parent's")
{
    // Stands in for a parent that colours its children: red as text colour, green as background
    // colour, and a white brush as the answer.
    parent.onMessage = [](UINT message, WPARAM wParam, LPARAM) -> Answer {
        if (message != WM_CTLCOLORSTATIC)
            return std::nullopt;
        SetTextColor(As<HDC>(wParam), kRed);
        SetBkColor(As<HDC>(wParam), kGreen);
        return As<LRESULT>(GetStockObject(WHITE_BRUSH));
    };
    const HWND bar = Dress(QPCS_NOTEXT | QPCS_LEFT);
    Send(bar, QPCM_SETCOLOURS, CLR_INVALID, CLR_INVALID);
    Send(bar, QPCM_SETPOS, 50);
    const Picture picture = Printed(bar);
    CHECK(picture.Count(kRed) == kBarWidth / 2 * kBarHeight);
    // Red and green take 100 * 24 = 2400 pixels each, together the whole bar, so the white brush
    // shows nowhere.
    CHECK(picture.Count(kGreen) == kBarWidth / 2 * kBarHeight);
    // The bar hands back the value it was given, not the colour it got from the parent.
    CHECK(Send(bar, QPCM_GETCOLOURS, 0) == CLR_INVALID);
}

TEST_CASE_FIXTURE(LooksFixture, "a band blends the filled colour into the empty one at the position")
{
    const HWND bar = Dress(QPCS_NOTEXT | QPCS_LEFT);
    Send(bar, QPCM_SETPOS, 50);
    const Picture plain = Printed(bar);
    // A band 20 wide with a granularity of 5.
    Send(bar, QPCM_SETGRADUATION, 20, 5);
    const Picture banded = Printed(bar);
    banded.Save("progress_band.png");
    // Proves that the bar without a band has two colours only, so what is neither of them in the
    // second picture comes from the band.
    CHECK(plain.Count(kFilled) + plain.Count(kEmpty) == kBarWidth * kBarHeight);
    const int blended = kBarWidth * kBarHeight - banded.Count(kFilled) - banded.Count(kEmpty);
    CHECK(blended > 0);
    // Column 99 is the last filled one of the plain bar. The band must reach it.
    CHECK(banded.At(kBarWidth / 2 - 1, 5) != kFilled);
}

TEST_CASE_FIXTURE(LooksFixture, "painting draws the bar under the text")
{
    const HWND bar = Dress(QPCS_PERCENT);
    Send(bar, QCCM_SETTEXTCLR, 0, kInk);
    // Has the pending WM_PAINT handled at once, so that the capture shows a painted bar.
    UpdateWindow(bar);
    const Picture shown = CaptureClient(bar);
    CHECK(shown == Printed(bar));
    Send(bar, QPCM_SETPOS, 90);
    CHECK(CaptureClient(bar) != shown);
}

TEST_CASE("on a device of 256 colours the contrast text covers its rectangle, split at the position")
{
    const Canvas canvas{kBarWidth, kBarHeight, kWhite};
    const GdiObject<HFONT> font{
        CreateFontA(-16, 0, 0, 0, FW_BOLD, 0, 0, 0, ANSI_CHARSET, 0, 0, NONANTIALIASED_QUALITY, 0, "Tahoma")};
    const RECT area{0, 0, kBarWidth, kBarHeight};
    // The last argument selects the way of drawing meant for 256 colours, so the test needs no
    // such device. QPCS_LEFT is passed to show that it has no effect here.
    DrawContrastText(canvas, area, "WWWWWW", font, QPCS_LEFT, {kRed, kBlue}, kBarWidth / 2, true);
    const Picture picture = canvas.Capture();
    picture.Save("progress_paletted.png");

    // Centred whatever the alignment: blue ground and red letters left of the split, red ground and blue letters right.
    const RECT painted = picture.BoundsOfAllBut(kWhite);
    // One pixel of tolerance, since halving an odd sum of the edges drops a half.
    CHECK(std::abs((painted.left + painted.right) / 2 - kBarWidth / 2) <= 1);
    // The corners of the painted rectangle show its ground, not letters. The right edge is
    // exclusive, hence the - 1 for the other corner.
    CHECK(picture.At(painted.left, painted.top) == kBlue);
    CHECK(picture.At(painted.right - 1, painted.top) == kRed);
    CHECK(picture.Count(kRed, {painted.left, 0, kBarWidth / 2, kBarHeight}) > 0);
    CHECK(picture.Count(kBlue, {kBarWidth / 2, 0, painted.right, kBarHeight}) > 0);
}
