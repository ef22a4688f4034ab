/* What all custom controls have in common: class identifiers, messages, notifications, and the functions they share.
 *
 * Call a control's InitialiseZo... function with your module handle, or with a WindowClassRecord, before creating
 * windows of its class. A result above 0 is success. A NULL module registers nothing and gives 1. */
#pragma once

#include <brenvik/api.h>

#include <shellapi.h>

ZO_BEGIN_DECLS

/* Class identifiers: the answers to QCCM_P_GETQCLASS, and the classes under which messages are traced. */
#define QWC_ZoListBox       1
#define QWC_QListBoxChild   2
#define QWC_ZoProgress      3
#define QWC_ZoImageButton   4
#define QWC_ZoLayoutManager 5
#define QWC_ZoCheckListBox  6
#define QWC_ZoEditBar       7
#define QWC_ZoEditCell      9
#define QWC_ZoListView      10
#define QWC_QListViewChild  11
#define QWC_ZoButtonBox     12
#define QWC_QContextHandler 14
#define QWC_QComboBoxChild  15 /* known to the windowing libraries; nothing registers it */
#define QWC_ZoHyperlink     16
#define QWC_QEditCellParent 17 /* a trace class only */
#define QWC_ZoStatusBar     19
#define QWC_ZoHexView       22
#define QWC_MAXIMUM         64

/* Private messages, which the controls send one another. Applications may send the four queries. */
#define QCCM_P_BASE_                 0x500
#define QCCM_P_SETPARENTSTATE        0x502 /* wParam: 1 before a control moves its inner window, 0 after */
#define QCCM_P_EXCHANGEINTERNALPARAM 0x503 /* wParam: MAKEWPARAM(slot, QCCIP_ operation); lParam: the new value */
#define QCCM_P_SENDMESSAGE           0x504 /* wParam: a relayed message's number; lParam: its MSG */
#define QCCM_P_PREEDITCELLCHANGE     0x505
#define QCCM_P_GETQCLASS             0x506 /* wParam 0: the QWC_ value; else wParam if the control is of that class */
#define QCCM_P_GETQCLASSVERSION      0x508 /* MAKELONG(minor, major) */
#define QCCM_P_GETQCCDEPTH           0x509 /* how many custom classes this one is derived through */
#define QCCM_P_SENDDEPTHMESSAGE      0x50A /* no control handles it */
#define QCCM_P_MODIFYMENUPRIV        0x50B /* QCCNM_MODIFYMENU as a control sends it to itself, for derived classes */
#define QCCM_P_GETBUILDTYPE          0x50C /* a QCCBT_ value */

/* Each control gives these a meaning of its own. */
#define QCCM_P_CONTROL_01 0x511
#define QCCM_P_CONTROL_02 0x512
#define QCCM_P_CONTROL_03 0x513
#define QCCM_P_CONTROL_04 0x514
#define QCCM_P_CONTROL_05 0x515
#define QCCM_P_CONTROL_06 0x516
#define QCCM_P_CONTROL_07 0x517
#define QCCM_P_CONTROL_08 0x518
#define QCCM_P_CONTROL_09 0x519
#define QCCM_P_CONTROL_0A 0x51A
#define QCCM_P_CONTROL_0B 0x51B
#define QCCM_P_CONTROL_0C 0x51C
#define QCCM_P_CONTROL_0D 0x51D
#define QCCM_P_CONTROL_0E 0x51E
#define QCCM_P_CONTROL_0F 0x51F

/* Operations of QCCM_P_EXCHANGEINTERNALPARAM. A slot that does not exist gives 0. */
#define QCCIP_GET       0
#define QCCIP_SET       1 /* returns the previous value */
#define QCCIP_COUNT     (-1)
#define QCCIP_COUNT_ALT (-2)

#define QCCBT_ANSI 0x11
#define QCCBT_WIDE 0x21

/* Common messages. A control answers those that it supports, and a setter returns the previous value. */
#define QCCM_BASE_ 0x520

#define QCCM_SETFOCUSSTYLE     0x521 /* wParam: a QCCFS_ value */
#define QCCM_GETFOCUSSTYLE     0x522
#define QCCM_ERRORFOCUS        0x523 /* takes the focus and shows the focus colour, given a focus style */
#define QCCM_SUPPORTFOCUSSTYLE 0x524 /* 1 from a control that has focus styles */

#define QCCFS_NONE   0
#define QCCFS_ERROR  1 /* the focus colour shows after QCCM_ERRORFOCUS */
#define QCCFS_ALWAYS 2 /* it shows whenever the control has the focus */
#define QCCFS_MASK   3

#define QCCM_SETCUSTOMDATA 0x528 /* lParam: a value of the application's */
#define QCCM_GETCUSTOMDATA 0x529

/* lParam: the colour, or CLR_INVALID for the default. In the list controls wParam of the text colours is an item, or
 * negative for the control itself. */
#define QCCM_SETTEXTCLR   0x531
#define QCCM_GETTEXTCLR   0x532
#define QCCM_SETTEXTBKCLR 0x533
#define QCCM_GETTEXTBKCLR 0x534
#define QCCM_SETBKCLR     0x535
#define QCCM_GETBKCLR     0x536
#define QCCM_SETFOCUSCLR  0x537
#define QCCM_GETFOCUSCLR  0x538

#define QCCM_SETIMAGELIST 0x541 /* wParam: as the control says; lParam: a list, which stays the caller's */
#define QCCM_GETIMAGELIST 0x542 /* lParam: NULL, or a BOOL that receives whether the control owns the list */

/* For the list box and the list view. Where one item is meant, wParam is its index. */
#define QCCM_DELETEALLSELECTEDITEMS 0x551
#define QCCM_GETSELECTEDCOUNT       0x552
#define QCCM_GETITEMRECT            0x553 /* lParam: the RECT to fill, as for the next two */
#define QCCM_GETTEXTRECT            0x554
#define QCCM_GETIMAGERECT           0x555
#define QCCM_MOVEITEMUP             0x556
#define QCCM_MOVEITEMDOWN           0x557
#define QCCM_SORTITEMS              0x558
#define QCCM_GETONLYSEL             0x559 /* the selected item when there is exactly one, else -1 */

/* For the list box. */
#define QCCM_GETASIDATAOBJECT 0x561 /* lParam receives an IDataObject with the items' text */
#define QCCM_COPYTOCLIPBOARD  0x562

/* Common WM_NOTIFY codes. */
#define QCCNM_MODIFYMENU  1441 /* QCNotify: a context menu is about to show; a non-zero answer cancels it */
#define QCCNM_MENUSELECTA 1443 /* MenuHelpNotifyA */
#define QCCNM_MENUSELECTW 1444 /* MenuHelpNotifyW */
#define QCCNM_CUSTMENUSEL 1445 /* either of the two, for an item that has no help text */
#define QCCNM_GETCAPTIONA 1447 /* the control's text is LPSTR_TEXTCALLBACK, and the parent supplies it */
#define QCCNM_GETCAPTIONW 1448
#define QCCNM_CELLCHANGED 1449 /* QCNotify with a cell: an edited value is about to be stored */
#define QCCNM_GETCELLINFO 1451 /* QCNotify with a cell, whose callback members the parent fills */
#define QCCNM_BEGINDRAG   1453 /* QCNotify with the cell under the mouse */

#define QCCNM_MENUSELECT QCCNM_MENUSELECTA
#define QCCNM_GETCAPTION QCCNM_GETCAPTIONA

/* The valid members of a QCNotify. The high word names an extension that a control has put behind the block. */
#define QCNF_ID   0x01
#define QCNF_HWND 0x02
#define QCNF_DATA 0x04
#define QCNF_MENU 0x08

typedef struct QCNotify {
    NMHDR hdr;
    DWORD flags;
    UINT id;
    HWND hwndCtrl;
    DWORD data[20];     /* the notification's own: a CellItemA or CellItemW where it has a cell */
    HMENU hmenuInsert;  /* QCCNM_MODIFYMENU: items to add to the menu, or NULL */
    BOOL destroyInsert; /* the control destroys hmenuInsert after copying it */
    BOOL insertAtEnd;   /* rather than at the top */
    DWORD reserved[3];
} QCNotify;
ZO_PIN_LAYOUT(sizeof(QCNotify) == 128 && offsetof(QCNotify, data) == 24 && offsetof(QCNotify, hmenuInsert) == 104);

/* The help for the menu item under the cursor. */
typedef struct MenuHelpNotifyA {
    NMHDR hdr;
    LPCSTR text; /* NULL when the menu closes, and for QCCNM_CUSTMENUSEL */
    UINT item;   /* for QCCNM_CUSTMENUSEL only */
} MenuHelpNotifyA;

typedef struct MenuHelpNotifyW {
    NMHDR hdr;
    LPCWSTR text;
    UINT item;
} MenuHelpNotifyW;
ZO_PIN_LAYOUT(sizeof(MenuHelpNotifyA) == 20 && sizeof(MenuHelpNotifyW) == 20);

/* Returns 1. Loading the library has done all that is needed. */
int WINAPI Lumret_Initialise(DWORD reserved);

/* Completes the block, sends it as WM_NOTIFY and returns the answer. A NULL target is the control's parent, and an id
 * of 0 the control's own. The two forms do the same. */
LRESULT WINAPI NotifyParentA(HWND control, HWND target, UINT id, QCNotify* block, UINT code);
LRESULT WINAPI NotifyParentW(HWND control, HWND target, UINT id, QCNotify* block, UINT code);

/* The colours that the parent sets for a WM_CTLCOLOR message; CLR_INVALID when it returns no brush. `dc`, `text` and
 * `background` may be NULL. */
void WINAPI GetParentCtlColours(HWND control, HDC dc, UINT message, COLORREF* text, COLORREF* background);

/* Handles WM_MENUSELECT: offers the module's string of the item's id, up to its first line break, to the control and
 * then to its parent. FALSE when there was no text to send and neither took the notification. */
BOOL WINAPI QCCOnMenuSelect(HINSTANCE module, HWND control, UINT item, UINT flags);

/* Copies the items of `addition`, from position `first` on, to the top or the end of `menu`, followed by a separator if
 * asked. Returns the number of items that the menu had, counting a separator just put at its top. */
int WINAPI InsertMenuIntoMenu(HMENU menu, HMENU addition, UINT first, BOOL atEnd, BOOL separator);

/* The entries of a directory colour table that depend on file attributes. */
#define QDIRCLR_NORMAL     1
#define QDIRCLR_ARCHIVE    2
#define QDIRCLR_COMPRESSED 3
#define QDIRCLR_TEMPORARY  4
#define QDIRCLR_READONLY   5
#define QDIRCLR_HIDDEN     6
#define QDIRCLR_SYSTEM     7
#define QDIRCLR_DIRECTORY  8
#define QDIRCLR_COUNT      10

/* The colour for a directory entry: that of its most telling attribute that has one. CLR_INVALID when not enabled. */
COLORREF WINAPI GetDirAttribColour(const COLORREF colours[QDIRCLR_COUNT], BOOL enabled, DWORD attributes);

typedef BOOL(WINAPI* DropFileProcA)(HWND window, LPCSTR path, LPARAM value);
typedef BOOL(WINAPI* DropFileProcW)(HWND window, LPCWSTR path, LPARAM value);

/* Hands each dropped file to the callback with the first window, releases the drop and returns the number of its files.
 * With `disable` or `waitCursor` the windows' messages are pumped between files; a WM_QUIT ends the work and is posted
 * again with its exit code. `busy`, when given, is TRUE meanwhile. Invalid arguments give 0 and leave the drop to the
 * caller. */
UINT WINAPI DropFilesA(HWND* windows, int count, HDROP drop, DropFileProcA callback, LPARAM value, BOOL disable,
                       BOOL waitCursor, BOOL* busy);
UINT WINAPI DropFilesW(HWND* windows, int count, HDROP drop, DropFileProcW callback, LPARAM value, BOOL disable,
                       BOOL waitCursor, BOOL* busy);

ZO_END_DECLS
