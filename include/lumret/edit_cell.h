/* The edit cell: an edit control for one typed value, which the list controls lay over the cell being edited.
 *
 * It checks typed characters against its mode, converts between its text and a value, and turns the keys that leave a
 * cell into ECN_ commands to its parent. It also answers the focus-style and custom-data messages. */
#pragma once

#include <lumret/cell.h>
#include <lumret/controls.h>

ZO_BEGIN_DECLS

#define WC_ZOEDITCELLA "ZoEditCell32"
#define WC_ZOEDITCELLW L"ZoEditCell32"

/* Registers the class and that of the context handler. The list controls need this before they can edit. */
int WINAPI InitialiseZoEditCellA(HINSTANCE module);

/* A mode is a type and options. The type is 0, ECM_CALLBACK or a QCCIT_ type of a long, a double, a string or a file
 * time. A new edit cell has the mode QCCIT_STRING | ECM_NOVALIDATE. */
#define ECM_TYPEMASK            0x007F
#define _ECM_FILETIME           0x0020 /* set in the file-time types */
#define ECM_CALLBACK            0x0040 /* the parent judges each character: QECNM_CHARKEYPRESS */
#define ECM_VALIDATEONKILLFOCUS 0x0800 /* a fault is reported with QECNM_INVALIDCHAR */
#define ECM_NOSECONDS           0x1000
#define ECM_LOWERCASE           0x2000
#define ECM_UPPERCASE           0x4000 /* wins over ECM_LOWERCASE */
#define ECM_NOVALIDATE          0x8000 /* typed characters are neither checked nor converted */

/* Messages. These setters return the previous value, and ignore a mode that is not valid. */
#define QECM_SETMODE     0x821 /* lParam: the mode */
#define QECM_GETMODE     0x822
#define QECM_SETDATA     0x823 /* the same as QCCM_SETCUSTOMDATA */
#define QECM_GETDATA     0x824
#define QECM_SETMODEMASK 0x825 /* lParam: MAKELONG(mask, bits); returns the previous bits under the mask */
#define QECM_GETMODEMASK 0x826 /* lParam: the mask */

/* A text that the edit cell keeps for its owner, and does not use. */
#define QECM_SETFORMATMASK 0x827 /* lParam: the text; returns 1 */
#define QECM_GETFORMATMASK 0x828 /* wParam, lParam: size and buffer, as for QSTRING_GetA; -1 while none is set */

/* The text as a value. All give 0 in the mode of another type, and the getters also for an empty text. */
#define QECM_SETDATETIME 0x829 /* lParam: the address of a FILETIME */
#define QECM_GETDATETIME 0x82A /* writes nothing unless it can read the whole text; a half that is not shown is 0 */
#define QECM_SETLONG     0x82B /* lParam: the value */
#define QECM_GETLONG     0x82C /* lParam: the address of a LONG */
#define QECM_SETDOUBLE   0x82D /* lParam: the address of a double, which is shown with two decimal places */
#define QECM_GETDOUBLE   0x82E

/* lParam: NULL, or an int that receives the position of the first fault and is left alone when there is none. The
 * result is 1 for an invalid text too, and 0 only when memory is short. */
#define QECM_VALIDATE 0x82F

/* wParam: 0, DLGC_WANTARROWS (as at first), DLGC_WANTTAB or DLGC_WANTALLKEYS, for the answer to WM_GETDLGCODE. Returns
 * the previous one; anything else is refused with 0. */
#define QECM_SETDLGCODE 0x830

/* WM_COMMAND codes. For Tab, Return, F2 and Escape, an answer of 0 lets the edit control have the key as well. */
#define ECN_INVALIDKEY 0x11 /* a typed character was refused */
#define ECN_GOLEFT     0x12 /* Left at the start of the text, or Alt+Left */
#define ECN_GORIGHT    0x13 /* Right at the end of the text, or Alt+Right */
#define ECN_GOUP       0x14
#define ECN_GODOWN     0x15
#define ECN_CANCEL     0x16 /* Escape */
#define ECN_SET        0x17 /* Return, F2, or a page key whose own code was answered with 0 */
#define ECN_NEXT       0x18 /* Tab */
#define ECN_PREV       0x19 /* Shift+Tab */
#define ECN_DESTROYING 0x1A /* the text can still be read */
#define ECN_DESTROYED  0x1B
#define ECN_PAGEUP     0x1C /* the parent is sent the page keys' WM_KEYDOWN and WM_KEYUP as well */
#define ECN_PAGEDOWN   0x1D

/* WM_NOTIFY codes. */
#define QECNM_POSCHANGING  0x831 /* EditCellPosInfo */
#define QECNM_CHARKEYPRESS 0x832 /* EditCellCharInfo: 0 accepts the character, which may be replaced; else refuses */
#define QECNM_INVALIDCHAR  0x833 /* EditCellCharInfo: goes to the edit cell itself and, unless taken, to the parent */

typedef struct EditCellPosInfo {
    NMHDR hdr;
    MSG msg; /* a WM_WINDOWPOSCHANGING, whose WINDOWPOS the parent may change */
} EditCellPosInfo;
ZO_PIN_LAYOUT(sizeof(EditCellPosInfo) == 40);

typedef struct EditCellCharInfo {
    NMHDR hdr;
    int position;
    CHAR character;
} EditCellCharInfo;
ZO_PIN_LAYOUT(sizeof(EditCellCharInfo) == 20 && offsetof(EditCellCharInfo, character) == 16);

ZO_END_DECLS
