/* The hyperlink: a static-like control that shows a text or an image as a link. It takes the colour of its state while
 * the mouse is over it, while it is held down and after it has been opened, and a click opens its URL (or, without one,
 * its text) with the shell's "open" verb.
 *
 * It takes the static control's type styles and SS_NOPREFIX, SS_CENTERIMAGE, SS_RIGHTJUST and SS_REALSIZEIMAGE, the
 * STM_ image messages and sends STN_ codes, so that it can stand where a static control stands. Unlike a static
 * control's, STM_SETIMAGE answers 0 and takes ownership of the image, STM_SETICON sets an icon in the same way, and
 * STM_GETIMAGE stores the control's own QHLIMAGE_ type through lParam whatever wParam says. STN_CLICKED comes when the
 * button goes down and again just before the link opens. With WS_TABSTOP the link takes the focus, opens by the space
 * bar too and shows a focus rectangle; without it, the focus goes on to the next sibling.
 *
 * A text that starts with one of the QHL_TOKEN_ texts shows what follows it (or, when nothing does, the name the token
 * stands for), links to the matching web address and has that text as its tooltip. The text, the URL and the tooltip
 * text may be LPSTR_TEXTCALLBACKA: the parent is asked with QHLNM_GETTEXT, QHLNM_GETURL and TTN_NEEDTEXT. Fonts given
 * with WM_SETFONT stay the caller's; WM_GETFONT returns the control's own underlined copy.
 *
 * The link colours start as the web browser's where it names them, else as below. CLR_INVALID stands for the default;
 * for the background that is the parent's answer to WM_CTLCOLORSTATIC. */
#pragma once

#include <lumret/controls.h>

ZO_BEGIN_DECLS

#define WC_ZOHYPERLINKA "ZoHyperlink32"

int WINAPI InitialiseZoHyperlinkA(HINSTANCE module);

/* The low 16 bits of the style, beside the static control's types and SS_ options. */
#define QHLS_NOHANDCURSOR 0x0020
#define QHLS_TEXTCOLOUR   0x0040 /* the plain text colour in every state */
#define QHLS_NOUNDERLINE  0x0100

#define QHL_TOKEN_MAKER       "@@TorvaleSoftware@@"
#define QHL_TOKEN_MAKER_SHORT "@@TorSoft@@"
#define QHL_TOKEN_GROUP       "@@TorvaleGroup@@"
#define QHL_TOKEN_GROUP_SHORT "@@TorGrp@@"

/* Notifications: WM_COMMAND with these in the high word of wParam, besides STN_CLICKED, STN_DBLCLK, STN_ENABLE and
 * STN_DISABLE. */
#define QHLN_HOTENTER 0x20
#define QHLN_HOTLEAVE 0x21
#define QHLN_NAVIGATE 0x22 /* the link is about to open; a non-zero answer stops it */

/* WM_NOTIFY with a CaptionNotifyA, for a callback text and a callback URL. */
#define QHLNM_GETTEXT 0x900
#define QHLNM_GETURL  0x901

/* Image types of QHLM_SETIMAGE, QHLM_GETIMAGE and STM_GETIMAGE: one more than the IMAGE_ values of STM_SETIMAGE. */
#define QHLIMAGE_NONE        0
#define QHLIMAGE_BITMAP      1
#define QHLIMAGE_ICON        2
#define QHLIMAGE_CURSOR      3
#define QHLIMAGE_ENHMETAFILE 4

/* The colour setters take the colour in lParam, return the previous one and repaint when it changed. */
#define QHLM_SETLINKCLR       0x8E1 /* not yet opened: blue */
#define QHLM_GETLINKCLR       0x8E2
#define QHLM_SETHOTCLR        0x8E3 /* under the mouse: navy */
#define QHLM_GETHOTCLR        0x8E4
#define QHLM_SETDOWNCLR       0x8E5 /* held down: red */
#define QHLM_GETDOWNCLR       0x8E6
#define QHLM_SETVISITEDCLR    0x8E7 /* opened: purple */
#define QHLM_GETVISITEDCLR    0x8E8
#define QHLM_SETTEXTCLR       0x8E9 /* disabled, or with QHLS_TEXTCOLOUR: the button text colour */
#define QHLM_GETTEXTCLR       0x8EA
#define QHLM_SETBKCLR         0x8EB
#define QHLM_GETBKCLR         0x8EC
#define QHLM_SETURL           0x8ED /* lParam: the target, or LPSTR_TEXTCALLBACKA; makes the link unvisited; 1 */
#define QHLM_GETURL           0x8EE /* wParam: the size, by the rules of StrPrv_GetTextA; lParam: the buffer */
#define QHLM_GETURLLENGTH     0x8EF
#define QHLM_SETTIPTEXT       0x8F0 /* lParam: the text, or LPSTR_TEXTCALLBACKA; makes the tooltip; 1 */
#define QHLM_GETTIPTEXT       0x8F1 /* wParam: the size, as for the image button's tooltip text; lParam: buffer */
#define QHLM_GETTIPTEXTLENGTH 0x8F2 /* wParam: as for QHLM_GETTIPTEXT */
#define QHLM_SETIMAGE         0x8F3 /* wParam: a QHLIMAGE_ type; lParam: the image, which the control owns; 0 */
#define QHLM_GETIMAGE         0x8F4 /* lParam: NULL, or the place for the type; returns the image */

ZO_END_DECLS
