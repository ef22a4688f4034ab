/* The edit bar: a strip of up to five image buttons (add, edit, delete, move up, move down) that works for a list, its
 * associate, with a caption and an icon in the rest of its area.
 *
 * A click on a button, or its key pressed in the associate, sends WM_COMMAND with the button's id as the code. The
 * buttons are enabled by asking the parent and then the associate (edit_bar_binding.h). The bar may lie beside its
 * associate and follow it. Texts may be LPSTR_TEXTCALLBACK; image lists, icons and fonts stay the caller's. */
#pragma once

#include <lumret/edit_bar_binding.h>

ZO_BEGIN_DECLS

#define WC_ZOEDITBARA "ZoEditBar32"
#define WC_ZOEDITBARW L"ZoEditBar32"

/* Registers the class. With a module it also loads the bars' shared images and map of associates; InitialiseZoEditBarA
 * (NULL) releases them. Call it once: a second call while they exist is reported, and keeps them. */
int WINAPI InitialiseZoEditBarA(HINSTANCE module);

/* Sets the five buttons' states from the selection of a list box or list view, which NULL asks of the bar. FALSE for a
 * window of any other kind. */
BOOL WINAPI EditBar_UpdateButtonsFromWindow(HWND bar, HWND list);

/* Styles. */
#define QEBS_ADD              0x0001
#define QEBS_EDIT             0x0002
#define QEBS_DEL              0x0004
#define QEBS_MOVE             0x0008 /* both move buttons */
#define QEBS_BUTTONMASK       0x000F
#define QEBS_IMGCENTRED       0x0000
#define QEBS_IMGCLIPPED       0x0010
#define QEBS_IMGSTRETCHED     0x0020
#define QEBS_IMAGESIZE_MASK   0x0030
#define QEBS_BTNSQUARE        0x0000
#define QEBS_BTNPROPORTIONAL  0x0040 /* as wide (or high) as the images' proportions say */
#define QEBS_BTNSNAP          0x0080 /* the bar sizes itself to the images; the images are centred */
#define QEBS_BUTTONSIZE_MASK  0x00C0
#define QEBS_VERTICAL         0x0100 /* buttons stacked at the bottom; beside the associate, on its left */
#define QEBS_FARSIDE          0x0200 /* beside the associate: below it, or on its right when vertical */
#define QEBS_OWNERDRAWBUTTONS 0x0400 /* the parent draws the buttons' images */
#define QEBS_OWNERDRAW        0x0800 /* the parent draws the bar's own area */
#define QEBS_ATTACH           0x1000 /* the bar takes a strip of every rectangle that the associate is moved to */
#define QEBS_ASSOCPREV        0x2000 /* the window before the bar in the Z order becomes the associate */
#define QEBS_HOTTRACK         0x4000
#define QEBS_ATTACHONCE       0x8000 /* with QEBS_ATTACH: only until the associate has moved once */

/* WM_COMMAND codes, which are the buttons' ids. */
#define QEBN_NEWCLICKED      QEBBID_ADD
#define QEBN_EDITCLICKED     QEBBID_EDIT
#define QEBN_DELCLICKED      QEBBID_DEL
#define QEBN_MOVEUPCLICKED   QEBBID_MOVEUP
#define QEBN_MOVEDOWNCLICKED QEBBID_MOVEDOWN

/* Messages. wParam is a button id where one is meant; a setter returns the previous value. */
#define QEBM_BASE_                 0x7A0
#define QEBM_SETBTNSTATE           0x7A3 /* lParam: an image button's state word; bits 0x107 are taken */
#define QEBM_GETBTNSTATE           0x7A4
#define QEBM_SETITEMDATA           0x7A5 /* wParam 0: the bar's own value, which goes with its WM_DRAWITEM */
#define QEBM_GETITEMDATA           0x7A6
#define QEBM_SETSTICKY             0x7A7 /* wParam: BOOL */
#define QEBM_GETSTICKY             0x7A8
#define QEBM_ENABLETOOLTIPS        0x7A9 /* wParam: BOOL */
#define QEBM_GETTTENABLE           0x7AA
#define QEBM_SETTOOLTIPTEXT        0x7AB /* lParam: the text up to its first line feed, or LPSTR_TEXTCALLBACK */
#define QEBM_GETTOOLTIPTEXT        0x7AC /* lParam: a buffer of QEB_TIPSIZE characters, or NULL; the length */
#define QEBM_GETTOOLTIPTEXTLEN     0x7AD
#define QEBM_SETASSOCIATE          0x7AE /* wParam: the list, or NULL; the previous one, or -1 for the bar itself */
#define QEBM_GETASSOCIATE          0x7AF
#define QEBM_SETBTNACCELERATOR     0x7B1 /* lParam: an ACCEL, whose cmd is not taken */
#define QEBM_GETBTNACCELERATOR     0x7B2 /* lParam: the ACCEL to fill */
#define QEBM_GETRECT               0x7B3 /* wParam: a QEBR_ value; lParam: the RECT; FALSE when there is none */
#define QEBM_SETNOTIFYASSOCIATE    0x7B4 /* wParam: BOOL; the WM_COMMAND codes go to the associate */
#define QEBM_GETNOTIFYASSOCIATE    0x7B5
#define QEBM_SETHIGHLIGHTIMAGELIST 0x7B6 /* as QCCM_SETIMAGELIST, for the symbols drawn over the faces */
#define QEBM_GETHIGHLIGHTIMAGELIST 0x7B7

/* QCCM_SETIMAGELIST: wParam is a mask of the buttons that the list has images for even when the bar lacks them (bit j
 * for button id j + 1; 0 is all). A list that the bar shares with every other, and the stock lists that may be set in
 * place of one, are named by these codes. */
#define QEB_STOCKFACES        (-2)
#define QEB_STOCKSYMBOLS      (-3)
#define QEB_STOCKLARGEFACES   (-4)
#define QEB_STOCKLARGESYMBOLS (-5)

#define QEB_TIPSIZE 80

/* QEBM_GETRECT, in the bar's client coordinates. */
#define QEBR_ICON    1
#define QEBR_CAPTION 2
#define QEBR_FREE    3 /* the area before the buttons */
#define QEBR_BUTTON  8 /* plus a button id */
#define QEBR_BUTTONS 15

/* WM_NOTIFY codes. */
#define QEBNM_GETBUTTONS   0x7BA /* at creation without button styles: the answer's QEBS_ button bits are taken */
#define QEBNM_GETICON      0x7BB /* while the small icon is LPSTR_TEXTCALLBACK: the answer is the icon */
#define QEBNM_SNAPPING     0x7BE /* to the parent and then the bar; a non-zero answer keeps the bar's size */
#define QEBNM_SNAPPED      0x7BF
#define QEBNM_BTNHOTCHANGE 0x7C0 /* EditBarHotChange */

typedef struct EditBarHotChange {
    NMHDR hdr;
    UINT index; /* the button's id - 1 */
    UINT code;  /* QIBN_HOTENTER or QIBN_HOTLEAVE */
} EditBarHotChange;
ZO_PIN_LAYOUT(sizeof(EditBarHotChange) == 20);

ZO_END_DECLS
