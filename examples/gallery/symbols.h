// Small pictures for the panels, drawn rather than stored.
#pragma once

#include <windows.h>

#include <commctrl.h>

#include <initializer_list>
#include <memory>

enum class Shape { Triangle, Square, Disc, Diamond };

struct Symbol {
    Shape shape;
    COLORREF colour;
};

inline constexpr COLORREF kLeafGreen = RGB(56, 168, 72);
inline constexpr COLORREF kBrickRed = RGB(216, 64, 48);
inline constexpr COLORREF kSkyBlue = RGB(64, 128, 224);
inline constexpr COLORREF kAmber = RGB(248, 184, 32);
inline constexpr COLORREF kSlateGrey = RGB(160, 164, 172);

using ImageList = std::shared_ptr<_IMAGELIST>;

// A masked list of 16 by 16 images.
ImageList MakeSymbols(std::initializer_list<Symbol> symbols);
