// The progress bar's text in contrast with the bar.
#pragma once

#include <windows.h>

// Between the client edge and a text aligned to it.
inline constexpr int kTextIndent = 2;

struct ContrastColours {
    COLORREF text;
    COLORREF other; // the colour of the bar's other part
};

// Draws the text over a bar that is filled to `split` pixels of the area. A device of at most 256 colours (`paletted`)
// cannot show the bar through the letters: the text's rectangle is painted over wholly, and the text centred.
void DrawContrastText(HDC dc, const RECT& area, LPCSTR text, HFONT font, DWORD alignment, ContrastColours colours,
                      int split, bool paletted);
