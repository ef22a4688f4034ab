#pragma once

#include <incpriv/gdi.h>

// A memory DC with a bitmap of its own, whose contents start undefined.
class Canvas {
public:
    static Canvas Like(HDC model, SIZE size) { return {model, CreateCompatibleBitmap(model, size.cx, size.cy), size}; }

    static Canvas Monochrome(HDC model, SIZE size)
    {
        return {model, CreateBitmap(size.cx, size.cy, 1, 1, nullptr), size};
    }

    operator HDC() const { return dc; }

    // BLACKNESS, WHITENESS or DSTINVERT over the whole bitmap.
    void Fill(DWORD operation) const { PatBlt(dc, 0, 0, size.cx, size.cy, operation); }

private:
    Canvas(HDC model, HBITMAP bitmap, SIZE size) : size{size}, bitmap{bitmap}, dc{model}, selection{dc, bitmap} {}

    SIZE size;
    GdiObject<HBITMAP> bitmap;
    MemoryDc dc;
    Selection selection;
};

inline constexpr COLORREF kBlack = RGB(0, 0, 0);
inline constexpr COLORREF kWhite = RGB(255, 255, 255);
