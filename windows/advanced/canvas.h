#pragma once

#include <incpriv/gdi.h>

// A memory DC with a bitmap of its own, whose contents start undefined. Its coordinates may start elsewhere than at
// 0, 0, so that it stands for a part of another device context. False when the DC or the bitmap cannot be made.
class Canvas {
public:
    static Canvas Like(HDC model, SIZE size, POINT origin = {})
    {
        return {model, CreateCompatibleBitmap(model, size.cx, size.cy), size, origin};
    }

    static Canvas Monochrome(HDC model, SIZE size, POINT origin = {})
    {
        return {model, CreateBitmap(size.cx, size.cy, 1, 1, nullptr), size, origin};
    }

    operator HDC() const { return dc; }
    explicit operator bool() const { return bitmap && dc && selection; }

    // BLACKNESS, WHITENESS or DSTINVERT over the whole bitmap.
    void Fill(DWORD operation) const { PatBlt(dc, origin.x, origin.y, size.cx, size.cy, operation); }

private:
    Canvas(HDC model, HBITMAP bitmap, SIZE size, POINT origin)
        : size{size}, origin{origin}, bitmap{bitmap}, dc{model}, selection{dc, bitmap}
    {
        SetWindowOrgEx(dc, origin.x, origin.y, nullptr);
    }

    SIZE size;
    POINT origin;
    GdiObject<HBITMAP> bitmap;
    MemoryDc dc;
    Selection selection;
};

// A true-colour bitmap whose pixels are read in place, a row at a time: 0x00RRGGBB each.
class DibCanvas {
public:
    DibCanvas(HDC model, SIZE size) : size{size}, bitmap{Make(model, size, &bits)}, dc{model}, selection{dc, bitmap} {}

    operator HDC() const { return dc; }
    explicit operator bool() const { return bits && dc && selection; }

    // Drawing on the DC may be held back in a batch; this waits for it.
    const DWORD* Row(int y) const
    {
        GdiFlush();
        return static_cast<const DWORD*>(bits) + y * size.cx;
    }

private:
    static HBITMAP Make(HDC model, SIZE size, void** bits)
    {
        BITMAPINFO info{};
        info.bmiHeader = {sizeof info.bmiHeader, size.cx, -size.cy, 1, 32, BI_RGB};
        return CreateDIBSection(model, &info, DIB_RGB_COLORS, bits, nullptr, 0);
    }

    SIZE size;
    void* bits = nullptr;
    GdiObject<HBITMAP> bitmap;
    MemoryDc dc;
    Selection selection;
};

inline constexpr COLORREF kBlack = RGB(0, 0, 0);
inline constexpr COLORREF kWhite = RGB(255, 255, 255);
