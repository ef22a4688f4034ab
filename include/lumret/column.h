/* The column descriptions of the list controls.
 *
 * A caller's record (ColumnItemA) owns nothing. A stored column (ColumnItemX) owns its two texts, which are counted
 * strings unless they are NULL or -1. */
#pragma once

#include <lumret/cell.h>

ZO_BEGIN_DECLS

/* `mask`: which members are valid. */
#define QCCCF_FMT      0x001
#define QCCCF_WIDTH    0x002
#define QCCCF_TITLE    0x004
#define QCCCF_SUBITEM  0x008
#define QCCCF_IMAGE    0x010
#define QCCCF_STATE    0x020
#define QCCCF_DATA1    0x040
#define QCCCF_DATA2    0x080
#define QCCCF_DATA3    0x100
#define QCCCF_DATATYPE 0x200
#define QCCCF_COMPARE  0x400
#define QCCCF_MASK     0x800

/* Orders two cells of a column: negative, zero or positive. */
typedef int(WINAPI* CellCompareProcA)(HWND control, const CellItemA* first, const CellItemA* second);
typedef int(WINAPI* CellCompareProcW)(HWND control, const CellItemW* first, const CellItemW* second);

#define ZO_COLUMN_MEMBERS(Text, CompareProc)                                                                           \
    UINT mask;                                                                                                         \
    int fmt;                                                                                                           \
    int cx;                                                                                                            \
    Text pszTitle;                                                                                                     \
    int cchTitleMax; /* the buffer's size; a read raises it to the length of a longer title */                         \
    int nSubItem;                                                                                                      \
    int image;                                                                                                         \
    UINT state;                                                                                                        \
    UINT stateMask;                                                                                                    \
    DWORD dwData1;    /* the caller's own */                                                                           \
    COLORREF dwData2; /* the text colour of cells that have none */                                                    \
    COLORREF dwData3; /* and their background */                                                                       \
    int nDataType;    /* what editing makes of a cell that has no type yet */                                          \
    CompareProc pfnCompare;                                                                                            \
    Text pszMask; /* stored and returned like the title; no control reads it */                                        \
    int cchMaskMax;                                                                                                    \
    DWORD reserved[4]

typedef struct ColumnItemA {
    ZO_COLUMN_MEMBERS(LPSTR, CellCompareProcA);
} ColumnItemA;

typedef struct ColumnItemW {
    ZO_COLUMN_MEMBERS(LPWSTR, CellCompareProcW);
} ColumnItemW;

#undef ZO_COLUMN_MEMBERS

/* An element of a control's column array. The A functions work on `col`, the W functions on `colW`. */
typedef struct ColumnItemX {
    union {
        ColumnItemA col;
        ColumnItemW colW;
    };
    int nSortDir;    /* 1 ascending, -1 descending, 0 not the sort column */
    UINT uDirColumn; /* what the column shows in a directory listing, else 0 */
} ColumnItemX;

ZO_PIN_LAYOUT(sizeof(ColumnItemA) == 80 && sizeof(ColumnItemW) == 80 && sizeof(ColumnItemX) == 88);

/* Counted; a negative result is a failure. */
int WINAPI Columns_Initialise(void);
void WINAPI Columns_Uninitialise(void);

/* Resizes an array, a debug block. New columns are zero but for their width; clear columns before dropping them.
 * Failure gives NULL and leaves the array as it was. A new count of 0 frees it, and gives NULL too. */
ColumnItemX* WINAPI ColumnArray_ReallocA(ColumnItemX* columns, UINT oldCount, UINT newCount, int width);
ColumnItemX* WINAPI ColumnArray_ReallocW(ColumnItemX* columns, UINT oldCount, UINT newCount, int width);

#define COLUMNCOPY_GET 0 /* fills the members that a caller's record asks for */
#define COLUMNCOPY_SET 1 /* sets members of a stored column; adds state bits, and never removes any */

/* Copies the members that `mask` selects; with `controlData` also nSortDir and uDirColumn. */
void WINAPI ColumnItem_CopyA(ColumnItemX* destination, const ColumnItemX* source, UINT mask, int operation,
                             BOOL controlData);
void WINAPI ColumnItem_CopyW(ColumnItemX* destination, const ColumnItemX* source, UINT mask, int operation,
                             BOOL controlData);

/* Releases a column's texts. With `reset` the description is emptied; without it the column is fit only to be freed. */
void WINAPI ColumnItem_ClearA(ColumnItemX* column, BOOL reset);
void WINAPI ColumnItem_ClearW(ColumnItemX* column, BOOL reset);

ZO_END_DECLS
