/* Drawing bitmaps in which one colour stands for transparency, plainly or in a disabled look. */
#pragma once

#include <brenvik/api.h>

ZO_BEGIN_DECLS

/* A transparency type: which colour is left out, and how the rest is drawn. */
typedef int ROpType;
enum {
    /* The caller's colour; the first two are other names for ROPT_COLOUR. */
    ROPT_COLOUR_ALT2 = -10,
    ROPT_COLOUR_ALT1 = -9,
    ROPT_EMBOSSED = -8,  /* the highlight shape one pixel right and down, and the grey shape over it */
    ROPT_HIGHLIGHT = -7, /* the shape in the button-highlight colour */
    ROPT_DISABLED = -6,  /* the shape in the grey-text colour */
    ROPT_COLOUR = -5,

    /* The colour of a corner of the whole bitmap. */
    ROPT_BOTTOMRIGHT = -4,
    ROPT_BOTTOMLEFT = -3,
    ROPT_TOPRIGHT = -2,
    ROPT_TOPLEFT = -1,

    ROPT_OPAQUE = 0,

    /* A colour of the standard palette. */
    ROPT_WHITE = 1,
    ROPT_BLACK,
    ROPT_DARKBLUE,
    ROPT_DARKGREEN,
    ROPT_DARKCYAN,
    ROPT_DARKRED,
    ROPT_DARKYELLOW,
    ROPT_DARKMAGENTA,
    ROPT_DARKGREY,
    ROPT_LIGHTGREY,
    ROPT_BLUE,
    ROPT_GREEN,
    ROPT_CYAN,
    ROPT_RED,
    ROPT_YELLOW,
    ROPT_MAGENTA,

    ROPT_FIRST = ROPT_COLOUR_ALT2,
    ROPT_LAST = ROPT_MAGENTA
};

/* There is nothing to bring up: Bitmap_Initialise always returns 0. */
int WINAPI Bitmap_Initialise(void);
void WINAPI Bitmap_Uninitialise(void);

/* The type when it is valid, else ROPT_OPAQUE. */
ROpType WINAPI Bitmap_ValidateROpType(ROpType type);

/* The transparent colour of the bitmap of that size which is selected into `dc`; CLR_INVALID for none. */
COLORREF WINAPI Bitmap_GetROpColour(HDC dc, ROpType type, int width, int height, COLORREF colour);

/* Either pointer may be NULL. FALSE, and a size of 0, when the handle is not a bitmap. */
BOOL WINAPI Bitmap_GetSize(HBITMAP bitmap, int* width, int* height);

/* Draw a part of a bitmap that is not selected into any DC. A source width or height that is negative or beyond the
 * bitmap's means the bitmap's own. An invalid type is drawn opaque. Only the part of the target that the DC's clipping
 * lets through is drawn, and a transparent or disabled draw makes its working bitmaps of that part's size. FALSE when
 * the handle is not a bitmap, or when those bitmaps cannot be made; TRUE when nothing of the target is visible. */
BOOL WINAPI Bitmap_DrawTransparent(HDC dc, HBITMAP bitmap, int sourceX, int sourceY, int x, int y, int width,
                                   int height, ROpType type, COLORREF colour);
BOOL WINAPI Bitmap_StretchTransparent(HDC dc, HBITMAP bitmap, int sourceX, int sourceY, int sourceWidth,
                                      int sourceHeight, int x, int y, int width, int height, ROpType type,
                                      COLORREF colour);

ZO_END_DECLS
