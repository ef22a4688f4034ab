/* The list view: the system's list view over rows of typed cells, which the user can sort and edit in place.
 *
 * It takes the system list view's styles, except LVS_OWNERDATA, and its ANSI LVM_ messages up to
 * LVM_APPROXIMATEVIEWRECT; the wide ones are refused with 0. Editing needs InitialiseZoEditCellA.
 * Unless it says otherwise, a setter returns the previous value. */
#pragma once

#include <lumret/list.h>

#include <commctrl.h>

ZO_BEGIN_DECLS

#define ZO_LISTVIEW_CLASSA "ZoListView32"

int WINAPI InitialiseZoListViewA(HINSTANCE module);

/* QLVM_INSERTITEMA with a cell of type QCCIT_LONG. */
int WINAPI ZoListView_InsertLongItem(HWND list, int item, LONG value);

/* The lParam in an LVN_ notification is the control's own; get yours with QLVM_GETITEMDATA or LVM_GETITEMA.
 * An NM_ notification is a bare NMHDR. LVS_EX_CHECKBOXES is ignored.
 * While the list has items in hand (it deletes, sorts, finds a sorted place, searches, moves, reads a callback text,
 * draws a row, or an edit begins or is coloured), what would insert, delete, sort or move items, or insert or delete
 * columns, is refused with its failure answer (-1, FALSE or 0). A change inside QCCNM_CELLCHANGED is carried out: the
 * value then goes to the edited cell wherever its row is, and nowhere once the row or any column has gone or come.
 * QCCM_MOVEITEMUP returns the item's old index and QCCM_MOVEITEMDOWN its new one, or -1.
 * QCCM_SETFOCUSCLR returns the new colour, and QCCM_SORTITEMS sorts nothing. */

/* For LVM_SETIMAGELIST and LVM_GETIMAGELIST: the images of the column headers. */
#define QLVSIL_COLUMN 100

/* Added to a cell's type, these say how it is shown. */
#define QCCIT_FILESIZE   0x2000 /* a long, as the size of a file */
#define QCCIT_LOCALTIME  0x2000 /* a file time, turned into local time first */
#define QCCIT_TIMEOPTION 0x1000 /* a file time: passed to FileTimeStringA with the layout */

#define QLVM_BASE_ 0xA20

/* Columns. Where one is meant, wParam is its index. QCCCF_MASK is refused. */
#define QLVM_GETCOLUMNCOUNT     0xA22 /* lParam: NULL, or a DWORD that is set to 0 */
#define QLVM_SETACTIVECOLUMN    0xA23 /* -1 for a column that does not exist */
#define QLVM_GETACTIVECOLUMN    0xA24
#define QLVM_INSERTCOLUMNA      0xA25 /* lParam: a ColumnItemA; the new index, or -1 */
#define QLVM_INSERTCOLUMNW      0xA26
#define QLVM_SETCOLUMNA         0xA27 /* TRUE for success; adds state bits, and never removes any */
#define QLVM_SETCOLUMNW         0xA28 /* refused */
#define QLVM_GETCOLUMNA         0xA29
#define QLVM_GETCOLUMNW         0xA2A
#define QLVM_SETCOLUMNSTATE     0xA2B /* lParam: MAKELONG(mask, QCCCS_ bits); the previous bits under the mask */
#define QLVM_GETCOLUMNSTATE     0xA2C /* lParam: the mask */
#define QLVM_GETCOLUMNPOSITIONS 0xA2D /* lParam: two ints, which receive the left and the right edge */

/* wParam: a mask of QLVF_ bits, or 0 for all; lParam: their values. Both return the bits under the mask. A field of
 * several bits changes only when the mask covers all of it. */
#define QLVM_SETQLISTVIEWFLAGS 0xA31
#define QLVM_GETQLISTVIEWFLAGS 0xA32

#define QLVF_EDITCELLSTYLE    0x000003 /* a QLVECS_ value; follows changes of LVS_EDITLABELS */
#define QLVF_EDITONF2         0x000004
#define QLVF_CANCELONESCAPE   0x000008
#define QLVF_CLOSEONKILLFOCUS 0x000010
#define QLVF_HANDLERETURN     0x000020 /* Return leaves the cell, for where QLVF_MOVEONRETURN says */
#define QLVF_MOVEONRETURN     0x0001C0 /* QLVF_MOVE(a QCCMOVE_ value) */
#define QLVF_COMMITONCLOSE    0x000200 /* an edit that is not cancelled is stored; without this, only Tab stores it */
#define QLVF_FOCUSSTYLE       0x000C00 /* as set with QCCM_SETFOCUSSTYLE */
#define QLVF_HEADERSORT       0x001000
#define QLVF_SORTBYVALUE      0x002000 /* cells of one type compare by value, and others by their types */
#define QLVF_SORTMIXEDBYTEXT  0x004000 /* with QLVF_SORTBYVALUE, cells of different types compare by text */
#define QLVF_IGNORECASE       0x008000
#define QLVF_EXTENDEDREPORT   0x010000 /* the control draws reports: cell colours, and editing in every column */
#define QLVF_DIRECTORY        0x020000 /* the rows are a directory listing */
#define QLVF_BLENDIMAGES      0x040000 /* of selected and cut rows, in the extended report */
#define QLVF_SORTMARKS        0x080000
#define QLVF_HIDEITEMIMAGES   0x100000
#define QLVF_HIDESTATEIMAGES  0x200000
#define QLVF_HOTTRACK         0x400000 /* in the two icon views */
#define QLVF_UNMARKONCHANGE   0x800000 /* LVM_INSERTITEMA and LVM_DELETEITEM clear the sort marks too */
#define QLVF_DEFAULT          0x8C841C

#define QLVF_MOVE(direction) ((direction) << 6)

#define QLVECS_NOEDITCELL 0
#define QLVECS_EDITCELL   1
#define QLVECS_MOVEABLE   2 /* the arrow keys and Return move the edit cell */

/* Cells. lParam is a CellItemA, which names the item and the column. The wide forms do nothing, and give 0.
 * QLVM_INSERTITEMA, like LVM_INSERTITEMA, answers -1 when the item is not inserted: the list refuses it, there is no
 * memory for its row or, here, its type is not one that a list view holds. */
#define QLVM_INSERTITEMA 0xA41 /* a negative nItem appends, and a sort style overrides it; the new index */
#define QLVM_INSERTITEMW 0xA42
#define QLVM_SETITEMA    0xA43 /* TRUE for success; the row grows as needed */
#define QLVM_SETITEMW    0xA44
#define QLVM_GETITEMA    0xA45 /* a cell that was never given a value has type 0 */
#define QLVM_GETITEMW    0xA46

/* wParam: the item. */
#define QLVM_SETITEMIMAGE 0xA47 /* lParam: the image; TRUE for success */
#define QLVM_GETITEMIMAGE 0xA48 /* -2 for a bad item */
#define QLVM_SETITEMSTATE 0xA49 /* lParam: MAKELONG(state, mask); the previous state under the mask */
#define QLVM_GETITEMSTATE 0xA4A /* lParam: the mask */
#define QLVM_SETITEMDATA  0xA4B /* lParam: the data; the item, or -1 */
#define QLVM_GETITEMDATA  0xA4C /* -1 when the item has none */
#define QLVM_GETITEMTYPE  0xA4D /* lParam: the column; -1 when there is no such cell */

#define QLVM_SETCONTEXTMENU 0xA51 /* wParam: QCCMENU_ and QLVMENU_ bits; with none, the parent gets WM_CONTEXTMENU */
#define QLVM_GETCONTEXTMENU 0xA52

#define QLVMENU_VIEW        0x100
#define QLVMENU_ARRANGE     0x200
#define QLVMENU_AUTOARRANGE 0x400
#define QLVMENU_DEFAULT     0x79F /* all but the two copy items, which do nothing */

#define QLVM_SETIGNORECASE 0xA53 /* wParam: BOOL, for QLVF_IGNORECASE */
#define QLVM_GETIGNORECASE 0xA54
#define QLVM_FINDITEM      0xA55 /* lParam: a FindInfo; the item, or -1 */
#define QLVM_SORTITEMS     0xA56 /* sorts nothing */
#define QLVM_ENSUREVISIBLE 0xA57 /* wParam: the item; lParam: the column */

/* wParam: the item, or -1 to end an edit; lParam: the column, which only the extended report heeds. Returns the edit
 * cell, or NULL. Before a text is stored the parent gets QCCNM_CELLCHANGED, and prevents that by a non-zero answer. */
#define QLVM_EDITCELL 0xA58

#define QLVM_GETEDITCELL     0xA59 /* the window while it is open, else NULL */
#define QLVM_GETEDITCELLAXIS 0xA5A /* the column edited last, or with wParam TRUE the item */

#define QLVM_SETDIRSTYLE      0xA5B /* wParam: QDIRS_ bits */
#define QLVM_GETDIRSTYLE      0xA5C
#define QLVM_SETDIRATTRIBCLRS 0xA5D /* lParam: QDIRCLR_COUNT colours; TRUE for success */
#define QLVM_GETDIRATTRIBCLRS 0xA5E

#define QLVM_SETVIEWCTXTSUBMENU 0xA5F /* wParam: QLVVIEW_ bits, for the views that the context menu offers */
#define QLVM_GETVIEWCTXTSUBMENU 0xA60

#define QLVVIEW_ICON           0x01
#define QLVVIEW_SMALLICON      0x02
#define QLVVIEW_LIST           0x04
#define QLVVIEW_REPORT         0x08
#define QLVVIEW_EXTENDEDREPORT 0x10
#define QLVVIEW_ALL            0x1F

/* Fits each column to its widest text. wParam: TRUE for all items, FALSE for the visible ones; lParam: pixels to add.
 * FALSE, with nothing changed, when the columns would be wider than the control. */
#define QLVM_AUTOSIZECOLUMNS 0xA61

/* WM_NOTIFY with an NMLISTVIEW: the item is about to go, and its cells can still be read. The LVN_DELETEITEM that
 * follows comes once they have gone: the item has no row by then, and gives -1 for QLVM_GETITEMDATA. */
#define QLVN_DELETINGITEM 0xA65

ZO_END_DECLS
