/* The progress bar: a position within a signed range, drawn as a filled and an empty part, optionally with a blended
 * band at the end of the filled part and a text over the bar.
 *
 * It also takes the system progress bar's PBM_ messages, so that code written for that class drives it unchanged:
 * PBM_SETRANGE (its words sign-extended), PBM_SETRANGE32, PBM_SETPOS, PBM_DELTAPOS, PBM_SETSTEP, PBM_STEPIT,
 * PBM_GETRANGE (which fills a PBRANGE given in lParam), PBM_GETPOS, PBM_SETBARCOLOR and PBM_SETBKCOLOR. Unlike the
 * system's, PBM_SETRANGE, PBM_DELTAPOS and PBM_STEPIT answer 1, a delta of 0 steps by the increment, and a step past
 * either end starts again at one end (see QPCM_STEP). A new bar stands at 40 in the range 0 to 100.
 *
 * The text colour (QCCM_SETTEXTCLR, which does not repaint) and the empty colour (QCCM_SETBKCLR, CCM_SETBKCOLOR) are
 * also set by the common messages. Any colour that is not a plain RGB value, such as CLR_INVALID, is replaced at
 * drawing time by the parent's answer to WM_CTLCOLORSTATIC. Fonts stay the caller's; with none the parent's is used.
 * The window text (WM_SETTEXT, QPCM_SETTEXTA) may be LPSTR_TEXTCALLBACK: WM_GETTEXT and the drawing then ask the parent
 * with QCCNM_GETCAPTION. */
#pragma once

#include <lumret/controls.h>

ZO_BEGIN_DECLS

#define WC_ZOPROGRESSA "ZoProgress32"

/* Registers the class, for the ANSI character set only. */
int WINAPI InitialiseZoProgressA(HINSTANCE module);

/* The text over the bar, in the low three bits of the style. */
#define QPCS_NOTEXT       0
#define QPCS_POSITION     1 /* "40" */
#define QPCS_POSRANGE     2 /* "40/100", or with a lower bound "40/(100- 5)" */
#define QPCS_RELRANGE     3 /* the position and the upper bound less the lower: "35/95" */
#define QPCS_FRACTION     4 /* "0.40" */
#define QPCS_PERCENT      5 /* "40%" */
#define QPCS_WINDOWTEXT   6 /* the window text */
#define QPCS_CALLBACKTEXT 7 /* the window text, which starts as LPSTR_TEXTCALLBACK */
#define QPCS_TEXTMASK     0x07

#define QPCS_DECIMALS 0x08 /* "40.50%" */
/* A text in one of the bar's colours shows in the other where it lies over that part. */
#define QPCS_CONTRASTTEXT 0x10

#define QPCS_CENTRE    0x00
#define QPCS_LEFT      0x20
#define QPCS_RIGHT     0x40
#define QPCS_ALIGNMASK 0x60 /* both bits together are refused */

/* A window created with none of the low 16 style bits gets this: "40.00%", centred, in contrast. */
#define QPCS_DEFAULT (QPCS_PERCENT | QPCS_DECIMALS | QPCS_CONTRASTTEXT | QPCS_CENTRE)

/* A setter returns the previous value unless said otherwise, and all but the text and the increment repaint. */
#define QPCM_BASE_    0x6A0
#define QPCM_SETRANGE 0x6A1 /* wParam: from; lParam: to, not below from (else 0). Moves the position into it; 1 */
#define QPCM_GETRANGE 0x6A2 /* wParam: 0 for from, else to */
#define QPCM_SETFROM  0x6A3 /* wParam; raises `to` to it when needed, and leaves the position */
#define QPCM_SETTO    0x6A4 /* wParam; lowers `from` to it when needed, and leaves the position */
#define QPCM_SETINC   0x6A5 /* wParam: the step of QPCM_STEP without a delta; 2 at first */
#define QPCM_GETINC   0x6A6
#define QPCM_SETPOS   0x6A7 /* wParam, kept within the range */
#define QPCM_GETPOS   0x6A8
/* wParam: a delta, or 0 for the increment. Past either end the position becomes `from`, or `to` when the increment is
 * negative. Returns 1. */
#define QPCM_STEP          0x6A9
#define QPCM_SETFROMCLR    0x6AA /* lParam: the empty part's colour, also the background */
#define QPCM_SETTOCLR      0x6AB /* lParam: the filled part's colour */
#define QPCM_SETCOLOURS    0x6AC /* wParam: empty colour; lParam: filled colour; 1 */
#define QPCM_GETCOLOURS    0x6AD /* wParam: 0 for the empty colour, else the filled one */
#define QPCM_SETTEXTSTYLE  0x6AE /* wParam: a QPCS_ text kind; returns the whole previous window style */
#define QPCM_GETTEXTSTYLE  0x6AF /* the text kind alone */
#define QPCM_SETGRADUATION 0x6B0 /* wParam: the band's width in units of the range; lParam: its colour steps; 1 */
#define QPCM_SETGRADWIDTH  0x6B1 /* wParam */
#define QPCM_GETGRADWIDTH  0x6B2
#define QPCM_SETGRADGRAN   0x6B3 /* wParam */
#define QPCM_GETGRADGRAN   0x6B4
/* lParam: the text, or LPSTR_TEXTCALLBACK; no repaint; 1. The wide form converts by the system's ANSI code page. */
#define QPCM_SETTEXTA 0x6B5
#define QPCM_SETTEXTW 0x6B6
/* wParam: the size, by the rules of StrPrv_GetTextA; lParam: the buffer. -1 for a callback text, whose parent is not
 * asked. */
#define QPCM_GETTEXTA 0x6B7
#define QPCM_GETTEXTW 0x6B8

ZO_END_DECLS
