/* What the list box and the list view have in common. */
#pragma once

#include <lumret/column.h>
#include <lumret/controls.h>

ZO_BEGIN_DECLS

/* A cell state: the item is drawn grey and never looks selected. */
#define QCCIS_GREYED 0x0080

/* Column states. */
#define QCCCS_OWNERDRAW  0x01 /* list view: the parent draws the header item */
#define QCCCS_READONLY   0x02
#define QCCCS_FIXEDWIDTH 0x04 /* list view: the divider cannot be moved */
#define QCCCS_NOSORT     0x08 /* the user cannot sort by the column */
#define QCCCS_BROWSE     0x10 /* list box: the edit cell has a browse button */
#define QCCCS_NOEDIT     0x20 /* list view */

/* A column's `fmt`. The list box does not centre. */
#define QCCCFMT_LEFT   0
#define QCCCFMT_CENTER 1
#define QCCCFMT_RIGHT  2

/* A column's `nDataType`. 0 is text too. */
#define QCCDT_STRING   0x01
#define QCCDT_LONG     0x02
#define QCCDT_DOUBLE   0x03
#define QCCDT_TIME     0x11
#define QCCDT_DATE     0x12
#define QCCDT_DATETIME 0x13
#define QCCDT_TIMEDATE 0x17
#define QCCDT_DURATION 0x18

/* Where the edit cell goes after Return. */
#define QCCMOVE_NONE  0
#define QCCMOVE_RIGHT 1
#define QCCMOVE_DOWN  2
#define QCCMOVE_LEFT  3
#define QCCMOVE_UP    4

/* The context-menu mask: which items may appear. */
#define QCCMENU_ACTIVECOLUMN 0x01
#define QCCMENU_SORT         0x02
#define QCCMENU_SORTCOLUMN   0x04
#define QCCMENU_MOVEONRETURN 0x08
#define QCCMENU_EDITCELL     0x10
#define QCCMENU_COPY         0x20
#define QCCMENU_COPYSELECTED 0x40
#define QCCMENU_IMAGES       0x80

/* The style of a directory listing. The bit that adds a column is also that column's `uDirColumn`. */
#define QDIRS_PLAINNAMES  0x0001 /* no brackets round folders and drives */
#define QDIRS_COLOURS     0x0002
#define QDIRS_SIZE        0x0004
#define QDIRS_TYPE        0x0008
#define QDIRS_DATE        0x0010
#define QDIRS_FOLDER      0x0020
#define QDIRS_ATTRIBUTES  0x0040
#define QDIRS_PATHNAMES   0x0080 /* names are shortened like paths */
#define QDIRS_FULLPATH    0x0100
#define QDIRS_VOLUMELABEL 0x0200
#define QDIRS_FOLDERSIZE  0x0400
#define QDIRS_SMALLICONS  0x1000 /* list box */
#define QDIRS_LARGEICONS  0x2000 /* list box */
#define QDIRS_KEEPCOLUMNS 0x8000

/* WM_COMMAND codes to the parent. */
#define QLBN_EDITCELLLEFTMOST   101 /* the edit cell cannot move further that way, as for the next three */
#define QLBN_EDITCELLRIGHTMOST  102
#define QLBN_EDITCELLTOPMOST    103
#define QLBN_EDITCELLBOTTOMMOST 104
#define QLBN_INITEDITCELL       105 /* an edit is about to begin; non-zero refuses it */
#define QLBN_BEGINEDITCELL      106
#define QLBN_SETEDITCELL        107 /* the text is about to be stored; non-zero keeps the edit cell open */
#define QLBN_CANCELEDITCELL     108 /* the edit is about to be cancelled; non-zero keeps it open */
#define QLBN_ENDEDITCELL        109
#define QLBN_ACTIVECOLCHANGED   110 /* non-zero brings the previous column back */
#define QLBN_INITSORT           111 /* list box; non-zero refuses the sort */
#define QLBN_ENDSORT            112 /* list box */
#define QLBN_ADDFILECOMPLETE    113
#define QLBN_BROWSECLICKED      114 /* list box */

/* The cell in the QCNotify of QCCNM_CELLCHANGED, QCCNM_GETCELLINFO and QCCNM_BEGINDRAG. */
#define QCNotify_Cell(block) ((CellItemA*)(block)->data)

/* What a search compares. An item must match in all that is given. */
#define QCCFI_VALUE 0x0001
#define QCCFI_IMAGE 0x0002
#define QCCFI_PARAM 0x0004

#define QCCFI_PARTIAL    0x0100 /* the cell's text need only begin with the one searched for */
#define QCCFI_IGNORECASE 0x0200 /* list view; the list box follows QLBM_SETIGNORECASE */
#define QCCFI_WRAP       0x0400

/* Where it starts, when not at the first item. QCCFI_ITEM wins, and removes QCCFI_POSITION from the record. */
#define QCCFI_ITEM     0x1000
#define QCCFI_POSITION 0x2000

/* A search of the active column. */
typedef struct FindInfo {
    UINT flags;
    int iStart; /* QCCFI_ITEM; negative for the item with the caret */
    LPARAM lParam;
    int image;
    int nType; /* QCCFI_VALUE; QCCIT_STRING compares the text of a cell of any type */
    union {
        LPCSTR pszVal;
        LONG lVal;
        double dblVal;
        FILETIME ftVal;
    };
    POINT pt;   /* QCCFI_POSITION: the search starts beside the item at this point of the client area, */
    UINT vkDir; /* and goes the way of this arrow or page key */
} FindInfo;
ZO_PIN_LAYOUT(sizeof(FindInfo) == 48 && offsetof(FindInfo, dblVal) == 24 && offsetof(FindInfo, vkDir) == 40);

ZO_END_DECLS
