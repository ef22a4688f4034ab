/* The layout manager: an invisible child that makes its parent resizable. Placed among the parent's children, it
 * learns where its siblings stand when the parent first measures itself (WM_GETMINMAXINFO), and moves and stretches
 * them whenever the parent is resized, keeping each one's distances to the edges and to its neighbours in proportion.
 * A parent has at most one, and at most 10 parents have one at a time.
 *
 * No export of the library registers the class yet, so applications cannot create one. */
#pragma once

#include <lumret/controls.h>

ZO_BEGIN_DECLS

#define WC_ZOLAYOUTMANAGERA "ZoLayoutManager32"

#define QLMS_KEEPPARENTSTYLE 0x0020 /* leave the parent's frame alone; else it gains a sizing frame */
#define QLMS_MINORIGINAL     0x0400 /* the parent cannot be made smaller than it first was */
#define QLMS_MAXORIGINAL     0x0800 /* nor larger; it gets a minimise box in place of a maximise box */

/* Which edges of a sibling keep their distance to the same edge of the parent. Both of a pair: it stretches. */
#define QLMA_LEFT   0x1
#define QLMA_TOP    0x2
#define QLMA_RIGHT  0x4
#define QLMA_BOTTOM 0x8

/* The sides of QLMM_SETINDENT and QLMM_GETINDENT. */
#define QLMI_LEFT   0x1
#define QLMI_TOP    0x2
#define QLMI_RIGHT  0x4
#define QLMI_BOTTOM 0x8

#define QLMM_BASE_           0x720
#define QLMM_SETSIBLINGFLAGS 0x721 /* wParam: a sibling, which it adopts; lParam: QLMA_ bits; the old bits, or -1 */
#define QLMM_GETSIBLINGFLAGS 0x722 /* wParam: a sibling; its QLMA_ bits, or -1 for a window it does not manage */
#define QLMM_SETINDENT       0x724 /* wParam: QLMI_ sides; lParam: the distance; the first side's old one, or -1 */
#define QLMM_GETINDENT       0x725 /* wParam: one QLMI_ side; -1 for anything else */
#define QLMM_SETGAP          0x726 /* wParam: how near an edge counts as touching; a negative one is ignored */
#define QLMM_GETGAP          0x727
#define QLMM_RESTORESIZE     0x728 /* the parent gets back the size it had when first measured */
#define QLMM_RESTOREPOS      0x729 /* ... its position */
#define QLMM_RESTORERECT     0x72A /* ... both */

ZO_END_DECLS
