/* Drawing text into rectangles that may be too small, and measuring text. A length of -1 means up to the terminator. */
#pragma once

#include <brenvik/api.h>

ZO_BEGIN_DECLS

/* Among SqueezeWrite's DrawText flags: the text is a path, which keeps its drive and file name and loses the middle. */
#define SQUEEZE_PATH 0x80000000

/* Draws one line, shortened and ended with "..." when it is too wide. `size`, when given, receives the size of the
 * whole text. A NULL or empty text is TRUE and touches nothing; FALSE when nothing could be drawn. */
BOOL WINAPI SqueezeWriteA(HDC dc, LPCSTR text, int length, const RECT* rect, UINT flags, SIZE* size);
BOOL WINAPI SqueezeWriteW(HDC dc, LPCWSTR text, int length, const RECT* rect, UINT flags, SIZE* size);

/* Draws the characters one under another, ended with three dots when they do not fit. Pass NULL for `size`: it raises
 * an assertion and receives 0, 0. FALSE for invalid arguments, an empty text and a shortage of memory. */
BOOL WINAPI WriteVerticalA(HDC dc, LPCSTR text, int length, const RECT* rect, UINT flags, SIZE* size);
BOOL WINAPI WriteVerticalW(HDC dc, LPCWSTR text, int length, const RECT* rect, UINT flags, SIZE* size);

/* The rows that a character inks in the DC's font. `height` receives their number plus both margins, `top` the first of
 * them, counted from 1, plus the top margin; either may be NULL. A blank is measured as "=", and both are -1 when that
 * leaves no ink either. FALSE when the font's metrics cannot be had. */
BOOL WINAPI GetCharInkExtentA(HDC dc, CHAR character, int* height, int* top, int topMargin, int bottomMargin,
                              UINT flags);
BOOL WINAPI GetCharInkExtentW(HDC dc, WCHAR character, int* height, int* top, int topMargin, int bottomMargin,
                              UINT flags);

/* The size that a line covers when drawn, with the overhang of its last character: in the DC's or the window's font.
 * FALSE and an empty size when the line cannot be measured, or there is no room for the bitmap it is drawn on. */
BOOL WINAPI GetDrawnTextExtentA(HDC dc, LPCSTR text, int length, SIZE* size);
BOOL WINAPI GetDrawnTextExtentInWindowA(HWND window, LPCSTR text, int length, SIZE* size);

/* Paragraph flags. CR LF always ends a line. */
#define QPRGF_BREAKONLF      0x01
#define QPRGF_BREAKONCR      0x02
#define QPRGF_NOBREAKONSPACE 0x10 /* keeps every line whole, however wide */

/* The size of a text broken at its line ends, and between words to stay within `maxWidth`. A word that is wider stands
 * on a line of its own. Always TRUE: when measuring fails, the size covers the lines before. */
BOOL WINAPI CalcParagraphSizeA(HDC dc, LPCSTR text, int length, int maxWidth, DWORD flags, SIZE* size);
BOOL WINAPI CalcParagraphSizeW(HDC dc, LPCWSTR text, int length, int maxWidth, DWORD flags, SIZE* size);

ZO_END_DECLS
