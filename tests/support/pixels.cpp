/*
 * Copies what a window or canvas shows into an array of colours, and counts the GDI objects that
 * are live. A capture first flushes the window's pending painting, then blits through a 32-bit
 * bitmap whose memory is read directly. The searches all go through the bounds-checked At, so they
 * may be given areas that reach past the edge. Saving builds a PNG by hand, with stored instead of
 * compressed data, so it needs no image library.
 */
#include "pixels.h"

#include <algorithm>
#include <fstream>

namespace {

// Rows run from the top, and each pixel is the bytes blue, green, red and one unused.
HBITMAP CreateTrueColourBitmap(int width, int height, void** bits = nullptr)
{
    // The negative height puts the top row first, and 32 bits a pixel leave no padding between
    // rows.
    const BITMAPINFO format{{sizeof(BITMAPINFOHEADER), width, -height, 1, 32, BI_RGB, 0, 0, 0, 0, 0}, {}};
    return CreateDIBSection(nullptr, &format, DIB_RGB_COLORS, bits, nullptr, 0);
}

Picture CaptureArea(HWND window, WindowDc::Area area, const RECT& rect)
{
    // Without an invalidating flag this paints only what is already due, children included.
    RedrawWindow(window, nullptr, nullptr, RDW_UPDATENOW | RDW_ALLCHILDREN);

    // The device context of the window itself might leave out its children.
    const HDC dc = GetDCEx(window, nullptr, DCX_CACHE | (area == WindowDc::kWholeWindow ? DCX_WINDOW : 0));
    // The returned picture has copied its pixels before this releases the device context.
    const ScopeExit release{[&] { ReleaseDC(window, dc); }};
    // Only the size of the rectangle matters, as the device context has its origin at the captured
    // area's corner: a window at (40, 40, 680, 520) is read as (0, 0, 640, 480).
    return {dc, {0, 0, GetRectWidth(rect), GetRectHeight(rect)}};
}

std::string BigEndian(DWORD value)
{
    return {As<char>(value >> 24), As<char>(value >> 16), As<char>(value >> 8), As<char>(value)};
}

// The length counts the data alone, while the checksum covers the type as well.
std::string PngChunk(const std::string& type, const std::string& data)
{
    constexpr DWORD kCrcPolynomial = 0xEDB88320;

    DWORD crc = ~0u;
    // Taking each char as a BYTE prevents sign extension, which would turn 0x89 into 0xFFFFFF89
    // and spoil the checksum.
    for (const BYTE byte : type + data) {
        crc ^= byte;
        for (int bit = 0; bit < 8; ++bit)
            crc = crc >> 1 ^ (crc & 1 ? kCrcPolynomial : 0);
    }
    return BigEndian(data.size()) + type + data + BigEndian(~crc);
}

// A zlib stream that stores each row as an uncompressed block.
std::string StoredStream(const Strings& rows)
{
    constexpr DWORD kAdlerModulus = 65521;

    // The two header bytes must form a multiple of 31, and 0x7801 is 31 * 991.
    std::string stream = "\x78\x01";
    DWORD low = 1, high = 0;
    for (const std::string& row : rows) {
        // A stored block has a 16-bit length, so a row of 1 + 3 * width bytes fits up to a width
        // of 21844.
        const WORD size = row.size();
        // The first byte is 1 on the last block only. The length and its complement follow, low
        // byte first: 49 bytes give 31 00 CE FF in hexadecimal.
        stream += {&row == &rows.back(), As<char>(size), As<char>(size >> 8), As<char>(~size), As<char>(~size >> 8)};
        stream += row;
        for (const BYTE byte : row) {
            // The bytes 0 and 255 take low from 1 to 1 to 256 and high from 0 to 1 to 257, a
            // checksum of 0x01010100. Block headers are not part of it.
            low = (low + byte) % kAdlerModulus;
            high = (high + low) % kAdlerModulus;
        }
    }
    return stream + BigEndian(high << 16 | low);
}

} // namespace

Picture::Picture(HDC source, const RECT& area)
    : width{GetRectWidth(area)}, height{GetRectHeight(area)}, pixels(width * height)
{
    void* bits = nullptr;
    const GdiObject bitmap{CreateTrueColourBitmap(width, height, &bits)};
    const MemoryDc dc;
    const Selection selection{dc, bitmap};
    REQUIRE(BitBlt(dc, 0, 0, width, height, source, area.left, area.top, SRCCOPY));
    // GDI may still hold the blit in its batch, and the bits are read behind its back.
    GdiFlush();

    const auto* next = static_cast<const RGBQUAD*>(bits);
    // Rebuilding each colour drops the unused fourth byte, which would otherwise upset
    // comparisons.
    for (COLORREF *pixel = pixels.data(), *end = pixel + pixels.size(); pixel != end; ++pixel, ++next)
        *pixel = RGB(next->rgbRed, next->rgbGreen, next->rgbBlue);
}

COLORREF Picture::At(int x, int y) const
{
    // CLR_INVALID has its top byte set, so it never equals an RGB colour, and Count passes over
    // points outside.
    return x >= 0 && x < width && y >= 0 && y < height ? pixels[y * width + x] : CLR_INVALID;
}

int Picture::Count(COLORREF colour, const RECT& within) const
{
    int count = 0;
    for (int y = within.top; y < within.bottom; ++y) {
        for (int x = within.left; x < within.right; ++x)
            count += At(x, y) == colour;
    }
    return count;
}

RECT Picture::Bounds(COLORREF colour, bool matching) const
{
    // The bounds start inside out, so the first hit sets every side: one pixel at (3, 5) gives (3,
    // 5, 4, 6). Rows are visited downwards, so the latest hit sets the bottom. With no hit they
    // stay empty and become all zeros.
    RECT bounds{width, height, 0, 0};
    for (LONG y = 0; y < height; ++y) {
        for (LONG x = 0; x < width; ++x) {
            if ((At(x, y) == colour) == matching)
                bounds = {std::min(bounds.left, x), std::min(bounds.top, y), std::max(bounds.right, x + 1), y + 1};
        }
    }
    return IsRectEmpty(&bounds) ? RECT{} : bounds;
}

Picture Picture::Crop(const RECT& area) const
{
    // Parts of the area outside this picture are kept as CLR_INVALID, so the size is always the
    // one asked for.
    Picture cropped;
    cropped.width = GetRectWidth(area);
    cropped.height = GetRectHeight(area);
    for (int y = area.top; y < area.bottom; ++y) {
        for (int x = area.left; x < area.right; ++x)
            cropped.pixels.push_back(At(x, y));
    }
    return cropped;
}

void Picture::Save(const std::string& path) const
{
    // Eight bits a channel and colour type 2, which is RGB without alpha. The list keeps the zero
    // bytes that a C string would end at.
    const std::string kEightBitRgb{8, 2, 0, 0, 0};
    // Parentheses make this one zero byte; braces would make two characters. Every PNG row begins
    // with its filter type.
    const std::string kNoFilter(1, 0);

    Strings rows(height, kNoFilter);
    for (int y = 0; y < height; ++y) {
        // A COLORREF lies in memory as red, green, blue, zero, so its first three bytes are
        // already in PNG order.
        for (int x = 0; x < width; ++x)
            rows[y].append(reinterpret_cast<const char*>(&pixels[y * width + x]), 3);
    }
    std::ofstream file{path, std::ios::binary};
    file << "\x89PNG\r\n\x1A\n"
         << PngChunk("IHDR", BigEndian(width) + BigEndian(height) + kEightBitRgb)
         << PngChunk("IDAT", StoredStream(rows)) << PngChunk("IEND", "");
    CHECK(file.good());
}

Picture CaptureClient(HWND window) { return CaptureArea(window, WindowDc::kClient, ClientRect(window)); }
Picture CaptureWindow(HWND window) { return CaptureArea(window, WindowDc::kWholeWindow, WindowRect(window)); }

// Members are built in the order of their declaration, so dc exists before the selection uses it.
Canvas::Canvas(int width, int height, COLORREF background)
    : area{0, 0, width, height}, bitmap{CreateTrueColourBitmap(width, height)}, selection{dc, bitmap}
{
    FillRect(dc, &area, GdiObject{CreateSolidBrush(background)});
}

OwnedImageList SolidImages(std::initializer_list<COLORREF> colours, SIZE size)
{
    OwnedImageList list{ImageList_Create(size.cx, size.cy, ILC_COLOR24, 0, 1)};
    for (const COLORREF colour : colours) {
        // A bitmap's pixels are DWORDs in the order blue, green, red.
        const std::vector<DWORD> pixels(size.cx * size.cy,
                                        RGB(GetBValue(colour), GetGValue(colour), GetRValue(colour)));
        // The list copies the image, so the temporary bitmap can go at the end of the statement.
        ImageList_Add(list, GdiObject{CreateBitmap(size.cx, size.cy, 1, 32, pixels.data())}, nullptr);
    }
    return list;
}

// Wine's GetGuiResources answers 0, so this reads the handle table that the process environment block points to.
namespace {

// Wine's handle table holds a type in each entry that is in use; regions are of this one.
constexpr BYTE kNoType = 0, kRegionType = 4;

int CountGdiObjects(BYTE skipped)
{
    constexpr int kEnvironmentOffset = 0x30, kTableOffset = 0x94;
    constexpr int kEntries = 65536, kEntrySize = 24, kTypeOffset = 14;

    // Where the system gives a count it is returned whole, and `skipped` has no effect.
    if (const DWORD count = GetGuiResources(GetCurrentProcess(), GR_GDIOBJECTS))
        return count;
    // Both offsets are those of a 32-bit process.
    const BYTE* environment = *As<BYTE**>(As<INT_PTR>(NtCurrentTeb()) + kEnvironmentOffset);
    const BYTE* table = *As<BYTE**>(environment + kTableOffset);
    int count = 0;
    for (int entry = 0; entry < kEntries; ++entry) {
        const BYTE type = table[entry * kEntrySize + kTypeOffset];
        count += type != kNoType && type != skipped;
    }
    return count;
}

} // namespace

int LiveGdiObjects() { return CountGdiObjects(kNoType); }

int LiveGdiObjectsBesidesRegions() { return CountGdiObjects(kRegionType); }

// The check counts between the two runs and compares after the second, so the work must be
// repeatable, and what only the first run leaves behind is not reported.
void CheckNoGdiLeak(const std::function<void()>& work)
{
    work();
    const GdiLeakCheck check;
    work();
}
