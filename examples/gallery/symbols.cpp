#include "symbols.h"

#include <iterator>

namespace {

constexpr int kSide = 16;
constexpr COLORREF kMask = RGB(255, 0, 255);
constexpr POINT kTriangle[] = {{4, 1}, {4, 13}, {13, 7}};
constexpr POINT kDiamond[] = {{7, 1}, {13, 7}, {7, 13}, {1, 7}};

void Draw(HDC dc, const Symbol& symbol)
{
    const COLORREF colour = symbol.colour;
    SetDCBrushColor(dc, kMask);
    PatBlt(dc, 0, 0, kSide, kSide, PATCOPY);
    SetDCBrushColor(dc, colour);
    SetDCPenColor(dc, RGB(GetRValue(colour) / 2, GetGValue(colour) / 2, GetBValue(colour) / 2));

    switch (symbol.shape) {
    case Shape::Triangle: Polygon(dc, kTriangle, std::size(kTriangle)); break;
    case Shape::Square: Rectangle(dc, 2, 2, 13, 13); break;
    case Shape::Disc: Ellipse(dc, 1, 1, 14, 14); break;
    case Shape::Diamond: Polygon(dc, kDiamond, std::size(kDiamond)); break;
    }
}

} // namespace

ImageList MakeSymbols(std::initializer_list<Symbol> symbols)
{
    ImageList list{ImageList_Create(kSide, kSide, ILC_COLOR24 | ILC_MASK, symbols.size(), 0), ImageList_Destroy};
    const HDC screen = GetDC(nullptr);
    const HDC dc = CreateCompatibleDC(screen);
    const HBITMAP bitmap = CreateCompatibleBitmap(screen, kSide, kSide);
    SelectObject(dc, GetStockObject(DC_BRUSH));
    SelectObject(dc, GetStockObject(DC_PEN));

    for (const Symbol& symbol : symbols) {
        const HGDIOBJ previous = SelectObject(dc, bitmap);
        Draw(dc, symbol);
        SelectObject(dc, previous);
        ImageList_AddMasked(list.get(), bitmap, kMask);
    }

    DeleteObject(bitmap);
    DeleteDC(dc);
    ReleaseDC(nullptr, screen);
    return list;
}
