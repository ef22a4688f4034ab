#include "fixtures.h"

#include <hoskel/bitmap.h>
#include <tests/support/pixels.h>

#include <map>

namespace {

constexpr COLORREF kMagenta = RGB(255, 0, 255);

// Pictures are rows of these letters. The ground is what a picture is drawn on.
const std::map<char, COLORREF> kPalette = {{'r', kRed},
                                           {'g', kGreen},
                                           {'b', kBlue},
                                           {'k', kBlack},
                                           {'m', kMagenta},
                                           {'.', RGB(10, 120, 90)},
                                           {'H', GetSysColor(COLOR_BTNHIGHLIGHT)},
                                           {'G', GetSysColor(COLOR_GRAYTEXT)}};

GdiObject<HBITMAP> BitmapOf(const Strings& rows)
{
    std::vector<DWORD> bits;
    for (const std::string& row : rows) {
        for (const char letter : row) {
            const COLORREF colour = kPalette.at(letter);
            bits.push_back(RGB(GetBValue(colour), GetGValue(colour), GetRValue(colour)));
        }
    }
    return GdiObject{CreateBitmap(rows[0].size(), rows.size(), 1, 32, bits.data())};
}

Strings Letters(const Picture& picture)
{
    const SIZE size{picture.Width(), picture.Height()};
    Strings rows(size.cy, std::string(size.cx, '?'));
    for (int y = 0; y < size.cy; ++y) {
        for (int x = 0; x < size.cx; ++x) {
            for (const auto& [letter, colour] : kPalette)
                rows[y][x] = picture.At(x, y) == colour ? letter : rows[y][x];
        }
    }
    return rows;
}

// What a draw leaves on the ground, which only the clipping rectangle lets through when one is given.
Picture DrawnPicture(SIZE size, const std::function<BOOL(HDC)>& draw, const RECT* clip = nullptr)
{
    const Canvas canvas(size.cx, size.cy, kPalette.at('.'));
    SetBkColor(canvas, kRed);
    SetTextColor(canvas, kBlue);
    if (clip)
        IntersectClipRect(canvas, clip->left, clip->top, clip->right, clip->bottom);
    CHECK(draw(canvas) == TRUE);
    CHECK(GetBkColor(canvas) == kRed);
    return canvas.Capture();
}

Strings Drawn(SIZE size, const std::function<BOOL(HDC)>& draw, const RECT* clip = nullptr)
{
    return Letters(DrawnPicture(size, draw, clip));
}

// The sizes of the colour bitmaps that Hoskel asks for while it lives; it gets none when they are refused.
class CanvasWatch {
public:
    explicit CanvasWatch(bool refuse = false) { sizes.clear(), refused = refuse; }

    static inline std::vector<SIZE> sizes;

private:
    static HBITMAP WINAPI Create(HDC dc, int width, int height)
    {
        sizes.push_back({width, height});
        return refused ? nullptr : CreateCompatibleBitmap(dc, width, height);
    }

    static inline bool refused;
    ImportPatch patch{kHoskel, "CreateCompatibleBitmap", Create};
};

// Two images of 2 by 2; the tests draw the second.
const Strings kStrip = {"kgrm", "bgbk"};

} // namespace

TEST_CASE("each type draws its look")
{
    const std::pair<ROpType, Strings> rows[] = {
        {ROPT_OPAQUE, {"....", ".rm.", ".bk.", "...."}},      {ROPT_LAST + 1, {"....", ".rm.", ".bk.", "...."}},
        {ROPT_COLOUR, {"....", ".r..", ".bk.", "...."}},      {ROPT_COLOUR_ALT1, {"....", ".r..", ".bk.", "...."}},
        {ROPT_COLOUR_ALT2, {"....", ".r..", ".bk.", "...."}}, {ROPT_BLACK, {"....", ".rm.", ".b..", "...."}},
        {ROPT_RED, {"....", "..m.", ".bk.", "...."}},         {ROPT_TOPRIGHT, {"....", ".r..", ".bk.", "...."}},
        {ROPT_BOTTOMLEFT, {"....", ".rm.", "..k.", "...."}},  {ROPT_DISABLED, {"....", ".G..", ".GG.", "...."}},
        {ROPT_HIGHLIGHT, {"....", ".H..", ".HH.", "...."}},   {ROPT_EMBOSSED, {"....", ".G..", ".GG.", "..HH"}}};

    const auto strip = BitmapOf(kStrip);
    for (const auto& [type, expected] : rows) {
        CAPTURE(type);
        CHECK(Drawn({4, 4}, [&](HDC dc) {
                  return Bitmap_DrawTransparent(dc, strip, 2, 0, 1, 1, 2, 2, type, kMagenta);
              }) == expected);
    }
}

TEST_CASE("each type draws its look stretched")
{
    const std::pair<ROpType, Strings> rows[] = {{ROPT_OPAQUE, {".rrmm.", ".rrmm.", ".bbkk.", ".bbkk.", "......"}},
                                                {ROPT_COLOUR, {".rr...", ".rr...", ".bbkk.", ".bbkk.", "......"}},
                                                {ROPT_DISABLED, {".GG...", ".GG...", ".GGGG.", ".GGGG.", "......"}},
                                                {ROPT_HIGHLIGHT, {".HH...", ".HH...", ".HHHH.", ".HHHH.", "......"}},
                                                {ROPT_EMBOSSED, {".GG...", ".GGH..", ".GGGG.", ".GGGGH", "..HHHH"}}};

    const auto strip = BitmapOf(kStrip);
    for (const auto& [type, expected] : rows) {
        CAPTURE(type);
        const auto draw = [&](HDC dc) {
            return Bitmap_StretchTransparent(dc, strip, 2, 0, 2, -1, 1, 0, 4, 4, type, kMagenta);
        };
        CHECK(Drawn({6, 5}, draw) == expected);
        CheckNoGdiLeak([&] { Drawn({6, 5}, draw); });
    }
}

TEST_CASE("a size outside the bitmap means the whole of it, and what lies beyond it is not drawn")
{
    const auto strip = BitmapOf(kStrip);
    const auto drawn = [&](int sourceX, int size) {
        return Drawn({5, 3}, [&](HDC dc) {
            return Bitmap_DrawTransparent(dc, strip, sourceX, 0, 0, 0, size, size, ROPT_GREEN, 0);
        });
    };
    CHECK(drawn(0, -1) == Strings{"k.rm.", "b.bk.", "....."});
    CHECK(drawn(0, 5) == drawn(0, -1));
    CHECK(drawn(0, 0) == Strings{".....", ".....", "....."});
    CHECK(drawn(2, -1) == Strings{"rm...", "bk...", "....."});
}

TEST_CASE("the transparent colour follows from the type")
{
    const auto corners = BitmapOf({"rkg", "bkm"});
    const MemoryDc dc;
    const Selection selection{dc, corners};
    constexpr COLORREF kGiven = 0x123456;

    std::vector<COLORREF> colours;
    for (ROpType type = -10; type <= 16; ++type) {
        CHECK(Bitmap_ValidateROpType(type) == type);
        colours.push_back(Bitmap_GetROpColour(dc, type, 3, 2, kGiven));
    }
    CHECK(colours == std::vector<COLORREF>{kGiven,   kGiven,   kGiven,   kGiven,      kGiven,   kGiven,   kMagenta,
                                           kBlue,    kGreen,   kRed,     CLR_INVALID, 0xFFFFFF, 0,        0x800000,
                                           0x008000, 0x808000, 0x000080, 0x008080,    0x800080, 0x808080, 0xC0C0C0,
                                           0xFF0000, 0x00FF00, 0xFFFF00, 0x0000FF,    0x00FFFF, 0xFF00FF});

    for (const ROpType type : {-11, 17}) {
        const DebugOutput output;
        CHECK(Bitmap_ValidateROpType(type) == ROPT_OPAQUE);
        CHECK(Bitmap_GetROpColour(dc, type, 3, 2, kGiven) == CLR_INVALID);
        CHECK(output.Text() == "An invalid ROpType value was encountered! Treating as opaque\n");
    }
}

TEST_CASE("only a bitmap has a size, and can be drawn")
{
    int width = -1, height = -1;
    CHECK(Bitmap_GetSize(BitmapOf(kStrip), nullptr, nullptr) == TRUE);
    CHECK(Bitmap_GetSize(BitmapOf(kStrip), &width, &height) == TRUE);
    CHECK(SIZE{width, height} == SIZE{4, 2});

    for (const HGDIOBJ object : {GetStockObject(WHITE_BRUSH), GetStockObject(SYSTEM_FONT), HGDIOBJ{}}) {
        const auto bitmap = static_cast<HBITMAP>(object);
        CHECK_FALSE(Bitmap_GetSize(bitmap, &width, &height));
        CHECK(SIZE{width, height} == SIZE{0, 0});
        CHECK_FALSE(Bitmap_DrawTransparent(Canvas{1, 1}, bitmap, 0, 0, 0, 0, 1, 1, ROPT_COLOUR, 0));
    }
}

TEST_CASE("a draw works where the target is not clipped, with bitmaps only of that size")
{
    const auto strip = BitmapOf(kStrip);
    const RECT clip{1, 1, 3, 4};
    for (const ROpType type : {ROPT_COLOUR, ROPT_BOTTOMRIGHT, ROPT_DISABLED, ROPT_EMBOSSED}) {
        CAPTURE(type);
        const auto draw = [&](HDC dc) {
            return Bitmap_StretchTransparent(dc, strip, 2, 0, 2, 2, 0, 0, 4, 4, type, kMagenta);
        };
        const Strings whole = Drawn({5, 5}, draw);
        REQUIRE(whole != Strings(5, "....."));

        const CanvasWatch watch;
        Strings clipped(5, ".....");
        for (int y = clip.top; y < clip.bottom; ++y)
            clipped[y].replace(clip.left, clip.right - clip.left, whole[y].substr(clip.left, clip.right - clip.left));
        CHECK(Drawn({5, 5}, draw, &clip) == clipped);
        // The embossed look also needs the pixel to the left and the one above.
        REQUIRE_FALSE(CanvasWatch::sizes.empty());
        for (const SIZE& size : CanvasWatch::sizes)
            CHECK((size.cx <= clip.right - clip.left + 1 && size.cy <= clip.bottom - clip.top + 1));
    }
}

TEST_CASE("a target far larger than the device draws the part that the device shows")
{
    // Stretched ten thousand times, the middle of the picture lies on the canvas.
    const auto picture = BitmapOf({"rb", "gm"});
    constexpr int kStretched = 20000;
    const std::pair<ROpType, Strings> rows[] = {{ROPT_BOTTOMRIGHT, {"rrbb", "rrbb", "gg..", "gg.."}},
                                                {ROPT_OPAQUE, {"rrbb", "rrbb", "ggmm", "ggmm"}},
                                                {ROPT_DISABLED, {"GGGG", "GGGG", "GG..", "GG.."}}};
    for (const auto& [type, expected] : rows) {
        CAPTURE(type);
        const CanvasWatch watch;
        const auto draw = [&](HDC dc) {
            return Bitmap_StretchTransparent(dc, picture, 0, 0, 2, 2, 2 - kStretched / 2, 2 - kStretched / 2,
                                             kStretched, kStretched, type, kMagenta);
        };
        CHECK(Drawn({4, 4}, draw) == expected);
        for (const SIZE& size : CanvasWatch::sizes)
            CHECK((size.cx <= 4 && size.cy <= 4));
    }
    const auto whole = [&](HDC dc) {
        return Bitmap_StretchTransparent(dc, picture, 0, 0, 2, 2, 0, 0, kStretched, kStretched, ROPT_BOTTOMRIGHT, 0);
    };
    CHECK(Drawn({4, 4}, whole) == Strings{"rrrr", "rrrr", "rrrr", "rrrr"});

    // To be looked at: three quarters of the picture, and the ground where its transparent corner falls.
    DrawnPicture({160, 120}, [&](HDC dc) {
        return Bitmap_StretchTransparent(dc, picture, 0, 0, 2, 2, 80 - kStretched / 2, 60 - kStretched / 2, kStretched,
                                         kStretched, ROPT_BOTTOMRIGHT, 0);
    }).Save("bitmap_stretched.png");
}

TEST_CASE("a transparent draw without the bitmaps it needs fails")
{
    const auto strip = BitmapOf(kStrip);
    const Canvas canvas(4, 4, kPalette.at('.'));
    const CanvasWatch watch{true};
    for (const ROpType type : {ROPT_COLOUR, ROPT_DISABLED, ROPT_EMBOSSED}) {
        CAPTURE(type);
        CHECK_FALSE(Bitmap_DrawTransparent(canvas, strip, 0, 0, 0, 0, 2, 2, type, kGreen));
        CHECK_FALSE(Bitmap_StretchTransparent(canvas, strip, 0, 0, 2, 2, 0, 0, 4, 4, type, kGreen));
    }
    CHECK(Letters(canvas.Capture()) == Strings{"....", "....", "....", "...."});
    CHECK(Bitmap_DrawTransparent(canvas, strip, 0, 0, 0, 0, 2, 2, ROPT_OPAQUE, 0));
}
