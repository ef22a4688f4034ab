/* Where windows are, and moving them. */
#pragma once

#include <brenvik/api.h>

ZO_BEGIN_DECLS

/* A window's rectangle, corner and size in the client coordinates of its parent (the owner of a pop-up), or on the
 * screen when it has none. They are pixels, whatever the mapping mode of the parent's device context; in a mirrored
 * parent x grows leftwards and left stays below right, as SetWindowPos takes them. `parent` may be NULL; FALSE when it
 * is not the direct parent. */
BOOL WINAPI GetChildRect(HWND parent, HWND child, RECT* rect);
BOOL WINAPI GetChildPos(HWND parent, HWND child, POINT* position);
BOOL WINAPI GetChildSize(HWND parent, HWND child, SIZE* size);

/* The rectangle of a dialog's item. */
BOOL WINAPI GetDlgItemRect(HWND dialog, int id, RECT* rect);
BOOL WINAPI SetDlgItemRect(HWND dialog, int id, const RECT* rect);

/* NULL stands for the screen. */
BOOL WINAPI GetWindowRectOrDesktop(HWND window, RECT* rect);
BOOL WINAPI GetClientRectOrDesktop(HWND window, RECT* rect);

/* The caption bar, relative to the window's corner; FALSE when it has none. */
BOOL WINAPI GetCaptionRect(HWND window, RECT* rect);

/* Has the frame calculated anew after a change of style. Without `redraw` no WM_WINDOWPOSCHANGING is sent. */
BOOL WINAPI RefreshWindowFrame(HWND window, BOOL redraw);

/* Move a window by dx and dy, and grow it by dcx and dcy, in the coordinates in which SetWindowPos places it: its
 * parent's client area for a child (where a mirrored parent's x grows leftwards), the screen for any other. */
BOOL WINAPI OffsetWindowPos(HWND window, int dx, int dy, int dcx, int dcy, DWORD reserved1, DWORD reserved2,
                            DWORD reserved3);
BOOL WINAPI OffsetDlgItemPos(HWND dialog, int id, int dx, int dy, int dcx, int dcy, DWORD reserved1, DWORD reserved2,
                             DWORD reserved3);

#define ZOCWSF_WIDTH  0x1
#define ZOCWSF_HEIGHT 0x2

/* Turns a client size into the window size, allowing for a menu bar that wraps. The flags say which members are
 * written, 0 meaning both. `menuRows` may be NULL. */
BOOL WINAPI CalcWindowSizeFromClient(HWND window, UINT flags, SIZE* size, int* menuRows);

/* The cursor's position now, and at the time of the last message, in client coordinates. `position` may be NULL. */
BOOL WINAPI GetCursorClientPos(HWND window, POINT* position);
BOOL WINAPI GetMsgClientPos(HWND window, POINT* position);

/* The position of SB_HORZ or SB_VERT scaled to the client area; 0 for an empty range. `position` may be NULL. */
BOOL WINAPI GetClientScrollPos(HWND window, int bar, int* position);

#define ZOCWXYF_HORIZONTAL    0x01000000
#define ZOCWXYF_VERTICAL      0x02000000
#define ZOCWXYF_CALCULATEONLY 0x04000000
#define ZOCWXYF_WHOLESCREEN   0x08000000

/* Centre a window over `reference` (NULL: its top-level parent), keeping it inside its parent or the work area. The
 * flags may include the SWP_ flags that concern neither position, size, order nor activation. `position` receives the
 * new corner, and may be NULL unless that is all that is asked for. */
BOOL WINAPI CentreWindow(HWND window, HWND reference);
BOOL WINAPI CentreWindowXY(HWND window, HWND reference, DWORD flags, POINT* position);

ZO_END_DECLS
