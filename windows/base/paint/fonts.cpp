#define ZO_UNIT "QWGdi"
#include <galdry/fonts.h>

#include <galdry/window.h>
#include <incpriv/assertion.h>
#include <incpriv/chars.h>
#include <incpriv/gdi.h>
#include <incpriv/window.h>

#include <cstdlib>
#include <iterator>

namespace {

// Sizes are in tenths of a point.
constexpr int kDefaultSize = 80;
constexpr int kSizePerInch = 720;

template <class Char>
constexpr const Char* kDefaultFace = ZO_TEXT(Char, "MS Sans Serif");

int LogicalHeight(HDC dc, int size)
{
    POINT ends[] = {{0, 0}, {0, GetDeviceCaps(dc, LOGPIXELSY) * size / kSizePerInch}};
    DPtoLP(dc, ends, std::size(ends));
    return std::abs(ends[1].y - ends[0].y);
}

template <class Char>
HFONT CreateSized(int size, const Char* face, HDC dc)
{
    if (!size)
        size = kDefaultSize;
    ZO_AW_TYPE(Char, LOGFONT) font{};
    font.lfHeight = -(dc ? LogicalHeight(dc, size) : LogicalHeight(WindowDc{nullptr}, size));
    font.lfCharSet = DEFAULT_CHARSET;
    rt::CopyTruncated(font.lfFaceName, face && *face ? face : kDefaultFace<Char>, LF_FACESIZE);
    return ZO_AW(Char, CreateFontIndirect)(&font);
}

BOOL CALLBACK StopAtFont(HWND window, LPARAM found)
{
    HFONT& font = *As<HFONT*>(found);
    font = GetFont(window);
    return !font;
}

template <class Char>
HFONT FindOrCreate(HWND window, int size, const Char* face)
{
    const HWND top = GetTopLevelParent(window);
    HFONT font = GetFont(top);
    if (!font && top)
        EnumChildWindows(top, StopAtFont, As<LPARAM>(&font));
    return font ? font : CreateSized(size, face, nullptr);
}

// A font's description does not depend on the device context that it is selected into.
template <class Char>
HFONT Describe(HWND window, ZO_AW_TYPE(Char, LOGFONT) * description)
{
    const HFONT font = GetFont(window);
    return !font || !description || ZO_AW(Char, GetObject)(font, sizeof *description, description) ? font : nullptr;
}

template <class Char>
bool Measure(HWND window, const Char* text, int length, SIZE* extent)
{
    const WindowDc dc{window};
    const Selection font{dc, GetFont(window)};
    return ZO_AW(Char, GetTextExtentPoint32)(dc, text, length, extent);
}

} // namespace

HFONT WINAPI CreatePointFontA(int size, LPCSTR face, HDC dc) { return CreateSized(size, face, dc); }
HFONT WINAPI CreatePointFontW(int size, LPCWSTR face, HDC dc) { return CreateSized(size, face, dc); }

HFONT WINAPI GetDialogFontA(HWND window, int size, LPCSTR face) { return FindOrCreate(window, size, face); }

HFONT WINAPI GetDialogFontW(HWND window, int size, LPCWSTR face)
{
    ZO_ASSERT(IsWindowUnicode(window), "IsWindowUnicode(hwnd) != false");
    return FindOrCreate(window, size, face);
}

HFONT WINAPI GetDefaultDialogFont(HWND window)
{
    return IsWindowUnicode(window) ? GetDialogFontW(window, kDefaultSize, kDefaultFace<WCHAR>)
                                   : GetDialogFontA(window, kDefaultSize, kDefaultFace<char>);
}

HFONT WINAPI GetWindowLogFontA(HWND window, HDC, LOGFONTA* description) { return Describe<char>(window, description); }
HFONT WINAPI GetWindowLogFontW(HWND window, HDC, LOGFONTW* description) { return Describe<WCHAR>(window, description); }

BOOL WINAPI GetTextExtentInWindowA(HWND window, LPCSTR text, int length, SIZE* extent)
{
    return Measure(window, text, length, extent);
}

BOOL WINAPI GetTextExtentInWindowW(HWND window, LPCWSTR text, int length, SIZE* extent)
{
    return Measure(window, text, length, extent);
}
