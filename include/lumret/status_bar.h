/* The status bar: a strip along the bottom or the top of its parent, which it follows as the parent is resized. From
 * right to left it holds a size grip, a tray of small icons with tooltips, a clock, up to eight indicators, up to eight
 * custom areas, a progress bar and the main text, which takes what is left.
 *
 * The bar subclasses its parent to follow it, and is first placed when the parent next moves or is resized; one bar
 * follows a parent at a time. It keeps to a minimum height, which its font decides. The main text and the area texts
 * may be LPSTR_TEXTCALLBACK: the parent is then asked with a CaptionNotifyA whose code is 0. The bar is ANSI only. It
 * also answers SB_SETTEXTA, SB_GETBORDERS and SB_SETMINHEIGHT as their QSBM_ twins; the system bar's other SB_ messages
 * answer 0 and do nothing. */
#pragma once

#include <lumret/controls.h>

ZO_BEGIN_DECLS

#define WC_ZOSTATUSBARA "ZoStatusBar32"

int WINAPI InitialiseZoStatusBarA(HINSTANCE module);

#define QSBS_PLACEMASK       0x003 /* 0 or 3: the bottom edge; 1: the top edge; 2: keeps its vertical position */
#define QSBS_PLACEBOTTOM     0x000
#define QSBS_PLACETOP        0x001
#define QSBS_PLACEKEEP       0x002
#define QSBS_NOPLACE         0x004 /* does not follow the parent */
#define QSBS_TRAY            0x008
#define QSBS_CLOCK           0x010
#define QSBS_PROGRESS        0x020 /* with a child progress bar: ZoProgress32 when it is registered */
#define QSBS_NOVBORDERHEIGHT 0x040 /* the minimum height leaves the vertical borders out */
#define QSBS_HIDEPROGRESS    0x080 /* the progress bar starts hidden, may be hidden, and takes room only when shown */
#define QSBS_SIZEGRIP        0x100 /* while the parent is not maximised */
#define QSBS_NOTEXTFRAME     0x200 /* no sunken frame round the main text */
#define QSBS_CLOCKDBLCLK     0x400 /* a double click on the clock opens the date and time settings */

/* The indicators: keyboard-style labels that the application switches on and off. */
#define QSBI_EXT    1 /* "EXT" */
#define QSBI_CAPS   2 /* "CAPS" */
#define QSBI_NUM    3 /* "NUM" */
#define QSBI_SCROLL 4 /* "SCR" */
#define QSBI_OVR    5 /* "OVR" */
#define QSBI_REC    6 /* "REC" */
#define QSBI_READ   7 /* "READ" */
#define QSBI_KANA   8 /* "KANA" */
#define QSBI_COUNT  8

#define QSBTIF_ICON 0x1
#define QSBTIF_TIP  0x2

/* A tray item. The bar keeps a copy; the icon stays the caller's. */
typedef struct QSBTrayItem {
    UINT mask;      /* what QSBM_SETTRAYITEM copies */
    DWORD data[2];  /* the caller's own; the bar never reads them */
    HICON hIcon;    /* drawn at the small icon size */
    CHAR szTip[84]; /* terminated within the field */
} QSBTrayItem;
ZO_PIN_LAYOUT(sizeof(QSBTrayItem) == 100 && offsetof(QSBTrayItem, hIcon) == 12 && offsetof(QSBTrayItem, szTip) == 16);

/* WM_NOTIFY: a mouse button went down, up or twice on a tray item. The answer is not used. */
#define QSBN_TRAYITEM 0xB3F

typedef struct QSBTrayNotify {
    NMHDR hdr;
    int item;
    UINT message; /* WM_LBUTTONDOWN, WM_LBUTTONUP, WM_LBUTTONDBLCLK or the same of the right button */
} QSBTrayNotify;
ZO_PIN_LAYOUT(sizeof(QSBTrayNotify) == 20);

/* Areas are numbered 0 to 7, and an index out of range is reported and refused. */
#define QSBM_BASE_             0xB20
#define QSBM_INSERTTRAYITEM    0xB21 /* wParam: the index to insert before, out of range to append; lParam: the item */
#define QSBM_SETTRAYITEM       0xB23 /* the icon and tip that the mask names; the index, or -1 */
#define QSBM_GETTRAYITEM       0xB25 /* the index when it is valid, or -1; nothing is copied */
#define QSBM_GETTRAYITEMCOUNT  0xB27
#define QSBM_DELETETRAYITEM    0xB28 /* the new count, or -1 */
#define QSBM_INVALIDATECLOCK   0xB29 /* LOWORD(lParam): whether to erase */
#define QSBM_GETPROGRESSWND    0xB2A /* the progress bar, or NULL; drive it directly */
#define QSBM_SHOWPROGRESS      0xB2B /* wParam: show; hiding needs QSBS_HIDEPROGRESS. Whether it was shown */
#define QSBM_GETPROGRESSWIDTH  0xB2C
#define QSBM_SETPROGRESSWIDTH  0xB2D /* wParam: pixels, at least 80; the previous width */
#define QSBM_SETAREATEXT       0xB30 /* wParam: the area; lParam: a text, NULL or LPSTR_TEXTCALLBACK. A BOOL */
#define QSBM_GETAREATEXTLENGTH 0xB32 /* -1 also for an area without text */
#define QSBM_GETAREATEXT       0xB33 /* lParam: a buffer for the whole text, which gets no terminator */
#define QSBM_GETBORDERS        0xB37 /* lParam: int[3], horizontal, vertical and gap; a BOOL */
#define QSBM_SETBORDERS        0xB38 /* the same, for the next layout; the gap is stored only */
#define QSBM_SETINDICATOR      0xB39 /* wParam: a QSBI_ value; lParam: on. A new one goes left of the others */
#define QSBM_REMOVEINDICATOR   0xB3A /* wParam: a QSBI_ value */
#define QSBM_SETMINHEIGHT      0xB3B /* wParam: pixels; no lower than the font needs */

/* The progress bar's control id. */
#define QSB_PROGRESSID 94

ZO_END_DECLS
