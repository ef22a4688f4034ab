/* Cells: the typed values that the list controls show, sort and edit. A row is a chain of stored cells.
 *
 * A caller's record (CellItemA) owns nothing. A stored cell (CellItemX) owns its texts, which are counted strings. A
 * text may also be NULL, or -1 (LPSTR_TEXTCALLBACK) when the control's parent supplies it on request. */
#pragma once

#include <brenvik/api.h>

ZO_BEGIN_DECLS

/* `mask`: which members are valid. */
#define QCCIF_TYPE      0x0001 /* type and the value */
#define QCCIF_IMAGE     0x0002
#define QCCIF_PARAM     0x0004
#define QCCIF_STATE     0x0008 /* state and stateMask */
#define QCCIF_TEXTCLR   0x0010
#define QCCIF_BKCLR     0x0020
#define QCCIF_TEXT      0x0040 /* reading a string cell fills the buffer; without it only the length comes back */
#define QCCIF_DECPLACES 0x0080
#define QCCIF_READONLY  0x0100
#define QCCIF_TOOLTIP   0x0200

/* `type`. A file-time type is QCCIT_FILETIME plus the layout that FileTimeStringA takes. */
#define QCCIT_LONG           0x0004
#define QCCIT_DOUBLE         0x0008
#define QCCIT_STRING         0x0010
#define QCCIT_FILETIME       0x0020 /* not a type by itself */
#define QCCIT_TIME           0x0021
#define QCCIT_DATE           0x0022
#define QCCIT_DATETIME       0x0023
#define QCCIT_TIMEDATE       0x0027
#define QCCIT_DURATION       0x0028
#define QCCIT_OWNERDRAW      0x0800 /* pszVal must be -1 */
#define _QCCIT_UNINITIALISED 0x8000

/* `state`: the values of the list view's LVIS_ bits. */
#define QCCIS_FOCUSED     0x0001
#define QCCIS_SELECTED    0x0002
#define QCCIS_CUT         0x0004
#define QCCIS_DROPHILITED 0x0008

/* Special values of `image` and of the colours. A callback value is asked of the parent when the cell is drawn. */
#define QCCIV_NO_IMAGE       (-2)
#define QCCIV_CALLBACK_IMAGE (-1)
#define QCCIV_CALLBACK_CLR   0xFE000000

/* `nDecPlaces` is MAKELONG(decimal places, least width). */
#define DECPLACES_MASK    0x001F001F
#define DECPLACES_DEFAULT 0x00020002

#define ZO_CELL_MEMBERS(Text)                                                                                          \
    UINT mask;                                                                                                         \
    int nItem; /* -1 when the cell belongs to no row */                                                                \
    int nSubItem;                                                                                                      \
    UINT state;                                                                                                        \
    UINT stateMask;                                                                                                    \
    LPARAM lParam;                                                                                                     \
    int image;                                                                                                         \
    COLORREF clrText; /* CLR_INVALID: the control's default */                                                         \
    COLORREF clrBk;                                                                                                    \
    BOOL bReadOnly;                                                                                                    \
    int type;                                                                                                          \
    union {                                                                                                            \
        Text pszVal;                                                                                                   \
        LONG lVal;                                                                                                     \
        double dblVal;                                                                                                 \
        FILETIME ftVal;                                                                                                \
    };                                                                                                                 \
    union {                                                                                                            \
        int cchTextMax; /* the buffer's size before a read; the text's length after it, and in a stored cell */        \
        int nDecPlaces;                                                                                                \
    };                                                                                                                 \
    Text pszTooltip;                                                                                                   \
    DWORD reserved[4]

typedef struct CellItemA {
    ZO_CELL_MEMBERS(LPSTR);
} CellItemA;

typedef struct CellItemW {
    ZO_CELL_MEMBERS(LPWSTR);
} CellItemW;

#undef ZO_CELL_MEMBERS

/* A stored cell. The A functions work on `cell`, the W functions on `cellW`. */
typedef struct CellItemX {
    union {
        CellItemA cell;
        CellItemW cellW;
    };
    struct CellItemX* next; /* the next cell of the row, or of the free list */
    UINT _uStateFlags;      /* the control's own */
} CellItemX;

#define CellItemX_SizeExternal sizeof(CellItemA)

ZO_PIN_LAYOUT(sizeof(CellItemA) == 80 && sizeof(CellItemW) == 80 && sizeof(CellItemX) == 88);
ZO_PIN_LAYOUT(offsetof(CellItemA, dblVal) == 48 && offsetof(CellItemA, cchTextMax) == 56);
ZO_PIN_LAYOUT(offsetof(CellItemA, pszTooltip) == 60);

/* Told of a cell with QCCIF_PARAM just before it is cleared. */
typedef void(WINAPI* CellReleaseProc)(HWND window, int item, CellItemX* cell);

/* Counted; a negative result is a failure. */
int WINAPI Cells_Initialise(void);
void WINAPI Cells_Uninitialise(void);

/* Whether a CellItemA or CellItemW is well formed. A trace line says what is wrong with one that is not. */
BOOL WINAPI _CellItem_IsValid(const void* cell, BOOL allowNull, DWORD reserved);

/* An uninitialised cell, from the free list when that is given and has one. NULL when memory is short. */
CellItemX* WINAPI CellItem_AllocA(CellItemX** freeList, CellItemX* next, int item, int subItem);
CellItemX* WINAPI CellItem_AllocW(CellItemX** freeList, CellItemX* next, int item, int subItem);

#define CELLCOPY_REPLACE 0 /* overwrites a stored cell that holds no strings */
#define CELLCOPY_MERGE   1 /* sets members of a stored cell; adds state bits, and never removes any */
#define CELLCOPY_GET     2 /* fills the members that a caller's record asks for, but never its tooltip */

/* Copies the members that `mask` selects, never nItem and nSubItem. Storing takes the type and the tooltip whenever
 * the source has them, whatever `mask` says. */
void WINAPI CellItem_CopyA(CellItemX* destination, const CellItemX* source, UINT mask, int operation, BOOL stateFlags);
void WINAPI CellItem_CopyW(CellItemX* destination, const CellItemX* source, UINT mask, int operation, BOOL stateFlags);

/* Gives the row at least `count` cells after this one. It stays shorter when memory is short. */
void WINAPI CellItem_ExtendChainA(CellItemX** freeList, CellItemX* cell, int count);
void WINAPI CellItem_ExtendChainW(CellItemX** freeList, CellItemX* cell, int count);

/* The cell `n` places further along the row, or NULL. */
CellItemX* WINAPI CellItem_GetNthA(CellItemX* cell, int n);
CellItemX* WINAPI CellItem_GetNthW(CellItemX* cell, int n);

/* Releases a cell's strings and makes it uninitialised. `release` is called only for an item of 0 or more. */
void WINAPI CellItem_ClearA(HWND window, CellItemX* cell, int item, BOOL zero, CellReleaseProc release);
void WINAPI CellItem_ClearW(HWND window, CellItemX* cell, int item, BOOL zero, CellReleaseProc release);

/* Clears a row and puts its cells on the free list, or frees them when there is none. */
void WINAPI CellItem_FreeChainA(HWND window, CellItemX** freeList, int item, CellItemX* first, CellReleaseProc release);
void WINAPI CellItem_FreeChainW(HWND window, CellItemX** freeList, int item, CellItemX* first, CellReleaseProc release);

/* Free one cell, and every cell of a free list. These cells belong to no item, so `release` is not called. */
void WINAPI CellItem_FreeA(HWND window, CellItemX* cell, CellReleaseProc release);
void WINAPI CellItem_FreeW(HWND window, CellItemX* cell, CellReleaseProc release);
void WINAPI CellItem_EmptyFreeListA(HWND window, CellItemX** freeList, CellReleaseProc release);
void WINAPI CellItem_EmptyFreeListW(HWND window, CellItemX** freeList, CellReleaseProc release);

ZO_END_DECLS
