#pragma once

#include "fixtures.h"

#include <tests/support/char_sets.h>
#include <tests/support/pixels.h>

// A white page with a proportional font that is not smoothed.
struct Page {
    static constexpr int kWidth = 400;
    static constexpr int kHeight = 200;

    operator HDC() const { return canvas; }

    SIZE SizeOf(const std::string& text) const
    {
        SIZE size{};
        GetTextExtentPointA(canvas, text.data(), text.size(), &size);
        return size;
    }
    int WidthOf(const std::string& text) const { return SizeOf(text).cx; }

    RECT Ink() const { return canvas.Capture().BoundsOfAllBut(kWhite); }

    Canvas canvas{kWidth, kHeight};
    GdiObject<HFONT> font{
        CreateFontA(-16, 0, 0, 0, FW_NORMAL, 0, 0, 0, ANSI_CHARSET, 0, 0, NONANTIALIASED_QUALITY, 0, "Tahoma")};
    Selection selection{canvas, font};
    BackModeScope transparent{canvas, TRANSPARENT};
};
