/* The button box: an image button with an arrow, whose click opens a box beside it. The box is a popup window round
 * one child of a class that the application names; Escape or a loss of focus in the child destroys it. The parent may
 * have a menu shown instead. No BN_CLICKED is sent. */
#pragma once

#include <lumret/image_button.h>

ZO_BEGIN_DECLS

#define WC_ZOBUTTONBOXA "ZoButtonBox32"
#define WC_ZOBUTTONBOXW L"ZoButtonBox32"

/* Registers the image button too. Call it once; a last call with NULL releases the arrows and the class's tables. */
int WINAPI InitialiseZoButtonBoxA(HINSTANCE module);

/* Where the box lies, and which way it grows. The image position of the creation style gives the first orientation. */
#define QBBO_RIGHTDOWN   0
#define QBBO_BOTTOMRIGHT 1
#define QBBO_RIGHTUP     2
#define QBBO_TOPRIGHT    3
#define QBBO_LEFTDOWN    4
#define QBBO_BOTTOMLEFT  5
#define QBBO_LEFTUP      6
#define QBBO_TOPLEFT     7
#define QBBO_MASK        7

/* Their components, which combine by OR. */
#define QBBO_RIGHT  0
#define QBBO_LEFT   4
#define QBBO_DOWN   0
#define QBBO_UP     2
#define QBBO_BOTTOM 1
#define QBBO_TOP    3

#define QBBM_BASE_             0x920
#define QBBM_SETBOXCLASSNAMEA  0x921 /* wParam: a module; lParam: the name of a class that it can create; a BOOL */
#define QBBM_GETBOXCLASSNAMEA  0x922 /* wParam and lParam: size and buffer, as for QSTRING_GetA */
#define QBBM_SETBOXSTATE       0x923 /* wParam: TRUE opens and FALSE closes */
#define QBBM_GETBOXSTATE       0x924 /* whether the box is open */
#define QBBM_SETBOXORIENTATION 0x925 /* wParam: a QBBO_ value; returns the previous one */
#define QBBM_GETBOXORIENTATION 0x926
#define QBBM_GETBOXHWND        0x927 /* the box's child, or NULL */
#define QBBM_OPENBOX           0x928 /* TRUE when the box existed before */
#define QBBM_CLOSEBOX          0x929 /* hides the box and keeps its windows; TRUE when it was open */
#define QBBM_DESTROYBOX        0x92A /* returns the answer to QBBNM_DESTROYINGBOX */

/* WM_COMMAND codes. */
#define QBBN_BOXCREATED 201
#define QBBN_BOXOPENED  202 /* about to be shown */
#define QBBN_BOXCLOSING 203
#define QBBN_BOXCLOSED  204

/* WM_NOTIFY codes, all with a ButtonBoxNotify. */
#define QBBNM_CREATINGBOX   0x940 /* answer 0 for the box, QBB_NOBOX for nothing, or a popup menu, which stays yours */
#define QBBNM_DESTROYINGBOX 0x941
#define QBBNM_RELAYMSG      0x942 /* a message to the popup window; a non-zero answer is its result */
#define QBBNM_PLACINGBOX    0x943

#define QBB_NOBOX    (-1)
#define QBB_CHILD_ID 0x7B0 /* the control id of the box's child */

/* The valid members of a ButtonBoxNotify, among the flags of its QCNotify. */
#define QBBNF_CLASSNAME 0x00010000
#define QBBNF_STYLES    0x00020000
#define QBBNF_HWND      0x00040000
#define QBBNF_MSG       0x00080000

typedef struct ButtonBoxNotify {
    QCNotify notify;
    LPSTR className; /* the parent may write another name here, which stays for later boxes */
    int classNameSize;
    DWORD style; /* the child's; for a menu, TPM_ flags other than the alignment and TPM_RETURNCMD */
    DWORD exStyle;
    HWND hwnd; /* the box's child; in QBBNM_CREATINGBOX the parent may name an owner for its menu */
    MSG msg;
    RECT rect; /* QBBNM_PLACINGBOX: the box on the screen. Set it to {-1, -1, width, height} to change only its size. */
} ButtonBoxNotify;
ZO_PIN_LAYOUT(sizeof(ButtonBoxNotify) == 192 && offsetof(ButtonBoxNotify, hwnd) == 144 &&
              offsetof(ButtonBoxNotify, rect) == 176);

ZO_END_DECLS
