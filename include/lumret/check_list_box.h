/* The check list box: a list box whose items carry a check mark, drawn as the item's image, which the mouse, the space
 * bar and the context menu toggle. The parent is told before each change, and may refuse it, and after.
 *
 * The class rests on a list box of a separate module and is registered by no start-up path of this library. Everything
 * it does not say here is the list box's. */
#pragma once

#include <lumret/list_box.h>

ZO_BEGIN_DECLS

#define WC_ZOCHECKLISTBOXA "ZoCheckListBox32"
#define WC_ZOCHECKLISTBOXW L"ZoCheckListBox32"

/* Check values. Any value above 2 counts as indeterminate. */
#define QCLB_UNCHECKED     0
#define QCLB_CHECKED       1
#define QCLB_INDETERMINATE 2

/* The item state bits that hold the check. */
#define QCLBIS_CHECKMASK     0x30
#define QCLBIS_CHECKED       0x10
#define QCLBIS_INDETERMINATE 0x20

/* Check styles, which are the button styles of the same numbers. The automatic ones also toggle when an item is clicked
 * beside its check. */
#define QCLBS_NONE         0
#define QCLBS_CHECKBOX     BS_CHECKBOX
#define QCLBS_AUTOCHECKBOX BS_AUTOCHECKBOX
#define QCLBS_3STATE       BS_3STATE
#define QCLBS_AUTO3STATE   BS_AUTO3STATE

/* The stock check images, for QCCM_SETIMAGELIST and from QCCM_GETIMAGELIST. A list needs at least 3 images, unchecked,
 * checked and indeterminate, and may add the same 3 disabled. */
#define QCLB_STOCKOPAQUE        ((HIMAGELIST)-2)
#define QCLB_STOCKTRANSPARENT   ((HIMAGELIST)-3)
#define QCLB_STOCKTRANSPARENT98 ((HIMAGELIST)-4)

/* Messages. An item that does not exist gives -1, and a setter returns the previous value. */
#define QCLBM_BASE_           0x760
#define QCLBM_SETCHECKSTYLE   0x761 /* wParam: a QCLBS_ value; 1, 4 and 7 change nothing */
#define QCLBM_GETCHECKSTYLE   0x762
#define QCLBM_ENABLECHECKS    0x763 /* wParam: BOOL */
#define QCLBM_SETCHECK        0x764 /* wParam: the item; lParam: the check value */
#define QCLBM_GETCHECK        0x765
#define QCLBM_TOGGLE          0x766 /* the previous check value */
#define QCLBM_CHECKALL        0x767 /* wParam: the check value; the item count */
#define QCLBM_TOGGLEALL       0x768
#define QCLBM_CHECKSELECTED   0x769 /* wParam: the check value; the number of selected items */
#define QCLBM_TOGGLESELECTED  0x76A
#define QCLBM_GETCHECKCOUNT   0x76B /* the items that are not unchecked */
#define QCLBM_GETCHECKEDITEMS 0x76C /* lParam: room for that many indexes, written in order; the count */

/* WM_NOTIFY codes, with a QCNotify whose cell names the item and its new state. A non-zero answer to the first keeps
 * the check as it is. */
#define QCLBNM_CHECKCHANGING 1918
#define QCLBNM_CHECKCHANGED  1919

ZO_END_DECLS
