/* The hex view: a read-only block of bytes, shown as hexadecimal items with an optional character column, or as
 * characters alone. It scrolls by whole lines, with the scroll bar and the keys, and copies the whole block to the
 * clipboard as text or in a binary format of its own.
 *
 * It also takes WM_SETFONT (a proportional font is replaced by a fixed-pitch copy that the control owns), the
 * custom-data messages, QCCM_SETTEXTCLR with a negative wParam, QCCM_SETBKCLR and CCM_SETBKCOLOR. With no data it shows
 * its window text, centred. Every change of block, font, colour, metrics, style or size starts again at the first
 * line. */
#pragma once

#include <lumret/controls.h>

ZO_BEGIN_DECLS

#define WC_ZOHEXVIEWA "ZoHexView32"

int WINAPI InitialiseZoHexViewA(HINSTANCE module);

/* How the bytes are grouped into items, each a little-endian value of half as many bytes as it has digits. At creation
 * a code above QHVS_QWORDS is taken as QHVS_CONTINUOUS; set later, a code above QHVS_HWORDS becomes QHVS_BYTES. */
#define QHVS_CONTINUOUS 0x0000 /* the digits of the bytes without a break */
#define QHVS_NIBBLES    0x0001 /* one digit an item, the low digit of a byte first */
#define QHVS_BYTES      0x0002
#define QHVS_WORDS      0x0003
#define QHVS_DWORDS     0x0004
#define QHVS_QWORDS     0x0005
#define QHVS_OWORDS     0x0006 /* 16 bytes */
#define QHVS_HWORDS     0x0007 /* 32 bytes */
#define QHVS_GROUPMASK  0x000F

#define QHVS_0x_PREFIX     0x0010 /* every item starts with 0x */
#define QHVS_SHOWTEXT      0x0020 /* the characters of each line of items at their right */
#define QHVS_TEXTONLY      0x0040 /* characters alone, whatever the grouping */
#define QHVS_UPPERCASE_HEX 0x0080 /* digits and prefix in capitals: 0XAB */

/* Where the character column lies in the room at the right of the items. */
#define QHVS_TEXTCENTRE    0x0000
#define QHVS_TEXTLEFT      0x0100
#define QHVS_TEXTRIGHT     0x0200
#define QHVS_TEXTALIGNMASK 0x0300

#define QHVS_PADLASTITEM 0x1000 /* an incomplete last item is shown whole, zeros standing for the missing bytes */
#define QHVS_EBCDIC      0x2000 /* the characters are EBCDIC */

/* The block shown. The low bits of `flags` say what the block is, and so how the control releases it when it owns it.
 */
#define QHVDF_MEMORY   0x0000 /* the caller's memory */
#define QHVDF_GLOBAL   0x0001 /* GlobalAlloc: GlobalFree */
#define QHVDF_HANDLE   0x0002 /* a kernel handle: CloseHandle */
#define QHVDF_VIEW     0x0003 /* a mapped view of a file: UnmapViewOfFile */
#define QHVDF_TASKMEM  0x0004 /* COM task memory: CoTaskMemFree */
#define QHVDF_KINDMASK 0x000F

/* The control copies the bytes into a GlobalAlloc block of its own, which it owns. The caller's block stays the
 * caller's. */
#define QHVDF_COPY 0x0100
/* The control releases the block when another replaces it and when the window is destroyed. Without it, the caller
 * keeps the block alive while it is shown. */
#define QHVDF_OWNED 0x0200

typedef struct HexViewData {
    DWORD flags;
    void* pv;       /* the first byte; NULL for no data */
    DWORD cb;       /* the number of bytes */
    DWORD reserved; /* 0 */
} HexViewData;
ZO_PIN_LAYOUT(sizeof(HexViewData) == 16 && offsetof(HexViewData, cb) == 8);

/* Pixels. The defaults are 4, 2, 2, 2 and 4. */
typedef struct HexViewMetrics {
    int horizontalMargin; /* at the left and the right, and between the items and the characters */
    int verticalMargin;   /* at the top and the bottom */
    int reserved;         /* kept, and not drawn with */
    int lineSpacing;      /* added to the font's height */
    int itemGap;          /* between two items of a line */
} HexViewMetrics;
ZO_PIN_LAYOUT(sizeof(HexViewMetrics) == 20);

#define QHVM_BASE_ 0xC20

/* lParam: a HexViewData, which the control takes as it stands, or copies with QHVDF_COPY. The block shown before is
 * released if the control owns it. 1 for success; 0 when the copy cannot be made, and then nothing changes. */
#define QHVM_SETDATA 0xC21
/* lParam: a HexViewData that receives the block shown, which stays the control's. Answers 0. */
#define QHVM_GETDATA 0xC22
/* lParam: a HexViewMetrics. Answers 0. */
#define QHVM_SETMETRICS 0xC23
/* lParam: a HexViewMetrics to fill. Answers 1. */
#define QHVM_GETMETRICS 0xC24

/* wParam: QHVCCF_ flags; lParam: the text between two lines of the text copy, or NULL for CR LF. Every byte is copied
 * as two digits with the prefix and case of the style, bytes are separated by one blank, and a line holds the bytes of
 * one line of the display. A text copy answers S_OK, a binary copy the number of bytes; either answers the failure of
 * the memory or the clipboard, E_NOTIMPL for a content other than all, and HRESULT_FROM_WIN32(ERROR_SWAPERROR) for a
 * block whose pages fail to be read, such as a view of a file cut short. An unknown type answers 0. */
#define QHVM_COPYTOCLIPBOARD 0xC25

/* lParam: the path of a file to show through a read-only mapped view, which the control owns. Answers 0, or the
 * system's error code, or MEM_E_INVALID_SIZE for a file of 4 GB or more, which is not mapped at all; after a failure
 * the block shown before stays. An empty file cannot be mapped. When the file is cut short later, or its pages fail to
 * be read for another reason, the view shows the bytes before the first that fails and paints the rest empty. */
#define QHVM_LOADFILEA 0xC26
#define QHVM_LOADFILEW 0xC27

#define QHVCCF_C2C_VISIBLE_ONLY  0x00 /* not supported */
#define QHVCCF_C2C_ALL           0x01
#define QHVCCF_C2C_SELECTED_ONLY 0x02 /* not supported: there is no selection */
#define QHVCCF_C2C_CONTENTMASK   0x0F

#define QHVCCF_C2C_TEXT     0x00 /* CF_TEXT */
#define QHVCCF_C2C_BINARY   0x10 /* exactly the block's bytes, in the format registered under this name */
#define QHVCCF_C2C_TYPEMASK 0x70

#define QHV_BINARY_CLIPBOARD_FORMAT "Torvale Software HexView Binary Clipboard Format"

ZO_END_DECLS
