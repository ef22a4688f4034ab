/* The list box: rows of typed cells in columns, which the user can edit in place, sort, move and copy.
 *
 * It takes the system list box's styles and LB_ messages; an item's text is that of its cell in the active column.
 * Editing needs InitialiseZoEditCellA, and the browse button looks best after InitialiseZoImageButtonA.
 * Unless it says otherwise, a setter returns the previous value. */
#pragma once

#include <lumret/list.h>

ZO_BEGIN_DECLS

#define WC_ZOLISTBOXA "ZoListBox32"
#define WC_ZOLISTBOXW L"ZoListBox32"

int WINAPI InitialiseZoListBoxA(HINSTANCE module);

/* LB_SETTABSTOPS sets column widths in pixels; with wParam 1, lParam is itself the width of every column.
 * With LBS_USETABSTOPS, LB_ADDSTRING splits its text into cells, and LB_GETTEXT puts a tab after each.
 * LB_GETITEMDATA gives -1 for an item that was never given data, and LB_SETITEMDATA returns the item.
 * QCCM_SORTITEMS sorts by the active column, descending when wParam is not 0.
 * QCCM_SETBKCLR colours only what the rows do not cover, and QCCM_SETFOCUSCLR returns the new colour.
 * A parent may destroy the list box from inside any notification but one: the WM_MEASUREITEM of an item that is being
 * added to an LBS_OWNERDRAWVARIABLE list box, which the system list box inside does not survive, as it would not alone.
 */

#define QLBM_BASE_ 0x620

/* Columns. Where one is meant, wParam is its index, and a bad one gives FALSE or -1. */
#define QLBM_SETCOLUMNCOUNT     0x621 /* wParam: the count; lParam: QLBCC_ bits for the changes allowed */
#define QLBM_GETCOLUMNCOUNT     0x622
#define QLBM_SETACTIVECOLUMN    0x623 /* -1 when refused */
#define QLBM_GETACTIVECOLUMN    0x624
#define QLBM_SETCOLUMN          0x625 /* lParam: a ColumnItemA; TRUE for success */
#define QLBM_GETCOLUMN          0x626
#define QLBM_SETCOLUMNWIDTH     0x627 /* lParam: pixels; TRUE for success. -1 for column 0 means no columns */
#define QLBM_GETCOLUMNWIDTH     0x628
#define QLBM_GETCOLUMNPOSITIONS 0x629 /* lParam: two ints, which receive the left and the right edge */

#define QLBCC_GROW   1
#define QLBCC_SHRINK 2

#define COLUMN_NULL (-1) /* no active column, which is taken as column 0 */

/* Cells. lParam is a CellItemA, which names the item and the column. */
#define QLBM_INSERTITEM 0x62F /* nItem -1 appends, and -2 adds in sorted order; the new index, or -1 */
#define QLBM_SETITEM    0x630 /* TRUE for success; the row grows as needed */
#define QLBM_GETITEM    0x631

/* wParam: the item; a bad one gives -1. */
#define QLBM_SETITEMIMAGE 0x632 /* lParam: the image; returns the item */
#define QLBM_GETITEMIMAGE 0x633
#define QLBM_SETITEMSTATE 0x634 /* lParam: MAKELONG(state, mask); returns the previous pair */
#define QLBM_GETITEMSTATE 0x635 /* MAKELONG(state, stateMask) & lParam */

#define QLBM_SETCONTEXTMENU 0x636 /* wParam: QCCMENU_ bits; with none, the parent gets WM_CONTEXTMENU */
#define QLBM_GETCONTEXTMENU 0x637
#define QLBM_SETIGNORECASE  0x638 /* wParam: BOOL, for sorting and searching; on at first */
#define QLBM_GETIGNORECASE  0x639
#define QLBM_FINDITEM       0x63A /* lParam: a FindInfo; the item, or -1 */

/* wParam: MAKEWORD(column or -1 for the active one, descending); lParam: a CellCompareProcA, or NULL. The item count,
 * or -1 when refused. Above 50 items the list box is disabled and its messages are pumped meanwhile. */
#define QLBM_SORTITEMS 0x63B

/* The characters typed so far to select an item, and the milliseconds after which they are forgotten. */
#define QLBM_SETTYPESELSTRING  0x63C /* lParam: the text; returns 0 */
#define QLBM_GETTYPESELSTRING  0x63D /* the list box's own text, good until the next key */
#define QLBM_SETTYPESELTIMEOUT 0x63E /* wParam */
#define QLBM_GETTYPESELTIMEOUT 0x63F

#define QLBM_ENSUREVISIBLE  0x640 /* wParam: the item; lParam: the column */
#define QLBM_SETSELECTIMAGE 0x641 /* wParam: whether a selected item's image is blended; on at first */
#define QLBM_GETSELECTIMAGE 0x642
#define QLBM_SHOWIMAGES     0x643 /* wParam: BOOL; on at first */

#define QLBM_SETEDITCELLSTYLE 0x644 /* wParam: a QLBECS_ value */

#define QLBECS_NOEDITCELL 0
#define QLBECS_EDITCELL   1 /* F2, a slow second click and the menu open the edit cell */
#define QLBECS_MOVEABLE   2 /* and the arrow keys and Return move it */

/* wParam: the item; lParam: the column. (-1, 0) closes the edit cell and stores its text, (-1, -1) discards the text.
 * Returns the item that is edited, the item count after closing, -1 when refused, and -2 when nothing was done.
 * Before a text is stored the parent gets QCCNM_CELLCHANGED: it answers 0 to agree, above 0 when it has dealt with the
 * value itself, and below 0 to keep the edit cell open. */
#define QLBM_EDITCELL 0x646

#define QLBM_GETEDITCELL      0x647 /* the window while it is open, else NULL */
#define QLBM_GETEDITCELLAXIS  0x648 /* the column being edited, or with wParam TRUE the item; else -1 */
#define QLBM_SETEDITCELLWIDTH 0x649 /* wParam: QLBEW_ bits; lParam: pixels, or 0 for no limit; TRUE for success */
#define QLBM_GETEDITCELLWIDTH 0x64A /* wParam: one QLBEW_ bit */

#define QLBEW_MINIMUM 1
#define QLBEW_MAXIMUM 2

#define QLBM_SETDIRSTYLE      0x64B /* wParam: QDIRS_ bits */
#define QLBM_GETDIRSTYLE      0x64C
#define QLBM_SETDIRATTRIBCLRS 0x64D /* lParam: QDIRCLR_COUNT colours; TRUE for success */
#define QLBM_GETDIRATTRIBCLRS 0x64E

#define QLBM_SETNOTIFYDELETE 0x650 /* wParam: whether cells with data are reported by WM_DELETEITEM; on at first */
#define QLBM_GETNOTIFYDELETE 0x651
#define QLBM_GETSHOWIMAGES   0x652

/* Which items are copied, when not a single one. Both messages return the number of items in the list, or -1.
 *   QCCM_GETASIDATAOBJECT  wParam: MAKEWPARAM(items, the character between cells)
 *   QCCM_COPYTOCLIPBOARD   wParam: the character between cells; lParam: the items */
#define QLBCOPY_ALL      (-1)
#define QLBCOPY_SELECTED (-2)

/* wParam of QCCM_P_CONTROL_01. With the flag on, LB_RESETCONTENT keeps the rows and empties the active column. */
#define QLBKEEPROWS_GET 0
#define QLBKEEPROWS_SET 1 /* lParam: BOOL */

/* A row's serial number, which no other row has while the list lives, and the row's present index, for a derived
 * class that asks the parent something about a row and finds the row again afterwards.
 *   QLBM_P_GETROWSERIAL   wParam: the item; 0 when there is no such item
 *   QLBM_P_FINDROWSERIAL  wParam: the serial; lParam: where the row was; its item now, or -1 when it has gone */
#define QLBM_P_GETROWSERIAL  QCCM_P_CONTROL_04
#define QLBM_P_FINDROWSERIAL QCCM_P_CONTROL_05

/* The system's DlgDirList and DlgDirSelectEx for a ZoListBox32 in a dialog. QDlgDirListA empties the list box and
 * lists the plain files, then the folders and drives that the DDL_ type asks for; it changes neither the path nor the
 * current directory, which the static control, when there is one, shows. QDlgDirSelectExA copies the selected row's
 * name, brackets and all, and answers as QLBM_GETITEM. The wide forms are the system's own. */
BOOL WINAPI QDlgDirListA(HWND dialog, LPCSTR pathSpec, int listBoxId, int staticId, UINT fileType);
BOOL WINAPI QDlgDirListW(HWND dialog, LPWSTR pathSpec, int listBoxId, int staticId, UINT fileType);
BOOL WINAPI QDlgDirSelectExA(HWND dialog, LPSTR buffer, int size, int listBoxId);
BOOL WINAPI QDlgDirSelectExW(HWND dialog, LPWSTR buffer, int size, int listBoxId);

ZO_END_DECLS
