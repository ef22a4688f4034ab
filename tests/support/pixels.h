// What was painted, and the GDI objects that painting leaves behind.
#pragma once

#include "window.h"

#include <incpriv/gdi.h>

inline constexpr COLORREF kBlack = RGB(0, 0, 0);
inline constexpr COLORREF kWhite = RGB(255, 255, 255);
inline constexpr COLORREF kRed = RGB(255, 0, 0);
inline constexpr COLORREF kGreen = RGB(0, 255, 0);
inline constexpr COLORREF kBlue = RGB(0, 0, 255);

// A copy of some pixels.
class Picture {
public:
    Picture(HDC source, const RECT& area);

    int Width() const { return width; }
    int Height() const { return height; }
    RECT Area() const { return {0, 0, width, height}; }

    // CLR_INVALID outside the picture.
    COLORREF At(int x, int y) const;
    COLORREF At(POINT point) const { return At(point.x, point.y); }

    int Count(COLORREF colour) const { return Count(colour, Area()); }
    int Count(COLORREF colour, const RECT& within) const;

    // The smallest rectangle round the pixels that have, and that lack, the colour. Empty when there are none.
    RECT BoundsOf(COLORREF colour) const { return Bounds(colour, true); }
    RECT BoundsOfAllBut(COLORREF colour) const { return Bounds(colour, false); }

    Picture Crop(const RECT& area) const;

    // Writes a PNG file, to be looked at.
    void Save(const std::string& path) const;

    bool operator==(const Picture&) const = default;

private:
    Picture() = default;
    RECT Bounds(COLORREF colour, bool matching) const;

    int width = 0;
    int height = 0;
    std::vector<COLORREF> pixels;
};

// What a visible window shows once its pending painting is done: the client area, and all of it.
Picture CaptureClient(HWND window);
Picture CaptureWindow(HWND window);

// A true-colour memory bitmap to paint on.
class Canvas {
public:
    Canvas(int width, int height, COLORREF background = kWhite);

    operator HDC() const { return dc; }
    Picture Capture() const { return {dc, area}; }

private:
    RECT area;
    GdiObject<HBITMAP> bitmap;
    MemoryDc dc;
    Selection selection;
};

// An image list with an image of each colour, every pixel of it that colour.
OwnedImageList SolidImages(std::initializer_list<COLORREF> colours, SIZE size = {16, 16});

// The GDI objects of the process, device contexts included.
int LiveGdiObjects();

// The same but for regions, which Windows counts with the rest. Wine keeps the clipping region of a window that is
// destroyed while it paints, and frees it only when its device context is next used.
int LiveGdiObjectsBesidesRegions();

// Checks, when it ends, that as many GDI objects are live as when it began. The system keeps the device contexts and
// brushes that it makes on first use, so do the same work once beforehand, as CheckNoGdiLeak does.
class GdiLeakCheck {
public:
    ~GdiLeakCheck() { CHECK(LiveGdiObjects() == before); }

private:
    int before = LiveGdiObjects();
};

void CheckNoGdiLeak(const std::function<void()>& work);
