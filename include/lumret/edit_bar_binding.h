/* What passes between an edit bar and the list that it is bound to.
 *
 * The bar binds with QCCM_P_CONTROL_03 (wParam: itself), which the list answers with the bar, or with -1 when it has
 * one already. With wParam NULL it unbinds, and the list answers with its own handle. */
#pragma once

#include <lumret/controls.h>

ZO_BEGIN_DECLS

/* The bar's buttons. */
#define QEBBID_ADD      1
#define QEBBID_EDIT     2
#define QEBBID_DEL      3
#define QEBBID_MOVEUP   4
#define QEBBID_MOVEDOWN 5

/* Makes the bar ask for its buttons' states again. wParam: the list, or NULL; lParam: TRUE for a hidden bar too. */
#define QEBM_INVALIDATEBUTTONS 0x7B0

/* WM_NOTIFY with an EditBarBtnState, to the bar's parent and then to the list. Non-zero: the state has been set. */
#define QEBNM_GETBTNSTATE 0x7BD

#define QEBBS_DISABLED 0x100

typedef struct EditBarBtnState {
    NMHDR hdr;
    UINT button; /* a QEBBID_ value */
    UINT state;  /* the button's BM_GETSTATE word, to be changed in place */
} EditBarBtnState;
ZO_PIN_LAYOUT(sizeof(EditBarBtnState) == 20);

ZO_END_DECLS
