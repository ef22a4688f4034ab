/* Colours, fills, frames and the progress bar. */
#pragma once

#include <brenvik/api.h>

ZO_BEGIN_DECLS

/* Lightness, from 1 for black to 241 for white. */
int WINAPI GetColourLuminance(COLORREF colour);

/* The difference in luminance. At equal luminance, -1 when any component of `first` is the smaller, else 0. */
int WINAPI CompareColours(COLORREF first, COLORREF second);

/* Fills a rectangle, and leaves the device context as it was. */
BOOL WINAPI FillSolidRect(HDC dc, const RECT* rect, COLORREF colour);

/* Fills `rect` as far as it lies in its combination (an RGN_ mode) with `other`. That region stays the clipping region.
 */
BOOL WINAPI FillSolidRectRgn(HDC dc, const RECT* rect, COLORREF colour, const RECT* other, int mode);

/* Draws the edges of a rectangle in two colours. */
BOOL WINAPI Draw3dRect(HDC dc, const RECT* rect, COLORREF topLeft, COLORREF bottomRight, int penWidth);

/* Marks each corner with two lines of `length` + 1 pixels, at least 2, in the current pen. */
BOOL WINAPI DrawRectCorners(HDC dc, const RECT* rect, int length);

#define ZOPBDF_CLIP         0x1 /* clip to the rectangle, and leave no clipping region afterwards */
#define ZOPBDF_COLOURSSTALE 0x2 /* for the caller's use; CreateGradientColours clears it */

typedef struct ProgressBarDesc {
    HDC dc;
    RECT rect;
    COLORREF backgroundColour;
    COLORREF barColour;
    LONG minimum;
    LONG maximum;
    LONG position;
    LONG markerWidth;   /* of the gradient at the bar's end, in the units of the range; 0 for none */
    LONG gradientSteps; /* the colours in that gradient; 0 for none */
    DWORD flags;
} ProgressBarDesc;

ZO_PIN_LAYOUT(sizeof(ProgressBarDesc) == 52);
ZO_PIN_LAYOUT(offsetof(ProgressBarDesc, minimum) == 28);

/* Paints the whole rectangle. Returns the background colour, or with ZOPBDF_CLIP the result of SelectClipRgn. */
DWORD WINAPI DrawProgressBar(const ProgressBarDesc* bar);

/* The steps from the bar's colour to the background's, in `old` resized or in a new array. With no steps `old` is freed
 * and the result is NULL; on failure the result is NULL and `old` stays. */
COLORREF* WINAPI CreateGradientColours(COLORREF* old, ProgressBarDesc* bar);

/* NULL when the array was freed. */
COLORREF* WINAPI FreeGradientColours(COLORREF* colours);

ZO_END_DECLS
