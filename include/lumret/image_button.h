/* The image button: a push button with an image and an optional caption, which can stick down, track the mouse, show a
 * tooltip and size itself to its content.
 *
 * It also takes BM_GETSTATE, BM_SETSTATE (FALSE after TRUE is a click), BM_SETSTYLE, WM_SETICON, the focus-style,
 * custom-data, text-colour and focus-colour messages, and QCCM_SETIMAGELIST with QIBI_ flags in wParam. BM_GETCHECK
 * always answers 0. Either text may be LPSTR_TEXTCALLBACK, sent in the window's own character set. Image lists, icons,
 * cursors and fonts stay the caller's. */
#pragma once

#include <lumret/controls.h>

ZO_BEGIN_DECLS

#define WC_ZOIMAGEBUTTONA "ZoImageButton32"
#define WC_ZOIMAGEBUTTONW L"ZoImageButton32"

/* Register the class with its ANSI or its wide window procedure. */
int WINAPI InitialiseZoImageButtonA(HINSTANCE module);
int WINAPI InitialiseZoImageButtonW(HINSTANCE module);

/* Where the image lies; the caption takes the rest. With a caption, a centred or stretched image goes to the bottom. */
#define QIBS_IMAGECENTRE  0
#define QIBS_IMAGELEFT    1
#define QIBS_IMAGERIGHT   2
#define QIBS_IMAGETOP     3
#define QIBS_IMAGEBOTTOM  4
#define QIBS_IMAGESTRETCH 5
#define QIBS_OWNERDRAW    6 /* WM_DRAWITEM with item 0; excludes QIBS_TEXT and QIBS_SNAPSIZE */
#define QIBS_IMAGEMASK    7

#define QIBS_STICKY      0x0008 /* a click toggles between up and checked */
#define QIBS_SNAPSIZE    0x0010 /* keeps to its ideal size */
#define QIBS_3DFRAME     0x0020
#define QIBS_DEFAULT     0x0040 /* the dialog's default push button */
#define QIBS_TEXT        0x0080 /* shows the caption */
#define QIBS_TEXTONLY    0x0100 /* with QIBS_TEXT: no image */
#define QIBS_NOFOCUSRECT 0x0200
#define QIBS_THINFRAME   0x0400
#define QIBS_HOTTRACK    0x0800 /* the frame shows only under the mouse */
#define QIBS_OWNERERASE  0x1000 /* WM_DRAWITEM with item -1 */
#define QIBS_TOOLTIP     0x2000
#define QIBS_NOPUSHSHIFT 0x4000 /* the content stays put while the button is down */
#define QIBS_NODEFAULT   0x8000 /* excludes QIBS_DEFAULT; comes with QIBS_NOFOCUSRECT and QIBS_HOTTRACK */

/* The images that a list holds, in this order. A missing one falls back on the one named, and last on the normal. */
#define QIBI_NORMAL        0x01
#define QIBI_PUSHED        0x02
#define QIBI_FOCUSED       0x04
#define QIBI_DISABLED      0x08 /* idle, with QIBS_HOTTRACK; a fallback is drawn embossed */
#define QIBI_IDLE          0x10 /* for QIBS_HOTTRACK away from the mouse; pushed */
#define QIBI_CHECKED       0x20 /* pushed */
#define QIBI_INDETERMINATE 0x40 /* pushed */

/* The word of BM_GETSTATE and QIBM_SETSTATE: the BST_ values, and these. */
typedef UINT ImageButtonState;
#define QIBST_CHECKMASK 0x0003
#define QIBST_DISABLED  0x0100
#define QIBST_HOT       0x0200

/* A setter returns the previous value, and takes the new one in lParam unless said otherwise. */
#define QIBM_BASE_             0x6E0
#define QIBM_SETCURSOR         0x6E1 /* shown when there is neither image list nor icon */
#define QIBM_GETCURSOR         0x6E2
#define QIBM_SETSTYLE          0x6E7 /* wParam: the QIBS_ bits; lParam: whether to repaint */
#define QIBM_GETSTYLE          0x6E8
#define QIBM_SETSTATE          0x6E9 /* wParam: a state word; lParam: the bits of it to apply */
#define QIBM_TOGGLESTATE       0x6EA /* between up and pushed; it never checks a sticky button */
#define QIBM_SETFACECLR        0x6EB
#define QIBM_GETFACECLR        0x6EC
#define QIBM_SETHIGHLIGHTCLR   0x6ED
#define QIBM_GETHIGHLIGHTCLR   0x6EE
#define QIBM_SETSHADOWCLR      0x6EF
#define QIBM_GETSHADOWCLR      0x6F0
#define QIBM_SETDATA           0x6F3 /* the custom data; when not 0, the parent gets it back in WM_DELETEITEM */
#define QIBM_GETDATA           0x6F4
#define QIBM_SETTBAR97TEXTCLR  0x6F5 /* the caption's colour under the mouse, with QIBS_HOTTRACK */
#define QIBM_GETTBAR97TEXTCLR  0x6F6
#define QIBM_CALCRECT          0x6F7 /* wParam: a QIBCR_ value; lParam: the RECT; 0 when that is NULL */
#define QIBM_SETTOOLTIPTEXT    0x6F8 /* TRUE; without a tooltip text the tooltip shows the caption */
#define QIBM_GETTOOLTIPTEXT    0x6F9 /* wParam and lParam: size and buffer, as for QSTRING_GetA */
#define QIBM_GETTOOLTIPTEXTLEN 0x6FA /* wParam: that size */
#define QIBM_SETMARGIN         0x6FB /* wParam: the pixels between frame and content, 0 to QIB_MAXMARGIN */
#define QIBM_GETMARGIN         0x6FC

#define QIBCR_CONTENTTOWINDOW 0
#define QIBCR_WINDOWTOCONTENT 1
#define QIBCR_IDEAL           0xFFF0 /* the client area that fits the content, which is at (0, 0) */

#define QIB_MAXMARGIN 16

/* WM_COMMAND codes, beside BN_CLICKED, BN_PUSHED, BN_UNPUSHED, BN_DOUBLECLICKED, BN_SETFOCUS and BN_KILLFOCUS. */
#define QIBN_HOTENTER 101
#define QIBN_HOTLEAVE 102

/* WM_NOTIFY codes round a resize by QIBS_SNAPSIZE, sent to the parent and then to the button itself. */
#define QIBNM_SNAPPING 0x702 /* a non-zero answer keeps the size */
#define QIBNM_SNAPPED  0x703

/* The button sends itself this for a click. A derived class that answers non-zero takes the place of BN_CLICKED. */
#define QIBM_P_CLICK QCCM_P_CONTROL_01

ZO_END_DECLS
