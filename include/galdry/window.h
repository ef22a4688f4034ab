/* Classes, relatives, texts and styles of windows, and the notifications that controls send. */
#pragma once

#include <brenvik/api.h>

ZO_BEGIN_DECLS

/* Whether the window is of the class, whatever the case of the name. The wide form is for Unicode windows. */
BOOL WINAPI IsWindowClassA(HWND window, LPCSTR className);
BOOL WINAPI IsWindowClassW(HWND window, LPCWSTR className);

/* Whether both have the same parent or, without `sameParent`, `second` lies within the top-level parent of `first`. */
BOOL WINAPI IsSibling(HWND first, HWND second, BOOL sameParent);

/* The sibling at GW_HWNDNEXT or GW_HWNDPREV, wrapping round at the ends. */
HWND WINAPI GetNextWindowCycle(HWND window, UINT relation);

/* The end of the chain of parents and owners, which may be the window itself. */
HWND WINAPI GetTopLevelParent(HWND window);

/* The window itself when it has the identifier, else its child that has. */
HWND WINAPI FindChildById(HWND window, int id);

#define ZOARROW_BACKWARDS  0x0001
#define ZOARROW_FORWARDS   0x0002
#define ZOARROW_HORIZONTAL 0x4000
#define ZOARROW_VERTICAL   0x8000

/* The axis and the direction of an arrow key; 0 for any other key. */
UINT WINAPI GetArrowKeyDirection(WORD key);
UINT WINAPI GetArrowCharDirection(CHAR key);

/* NULL empties the text. */
BOOL WINAPI SafeSetWindowTextA(HWND window, LPCSTR text);
BOOL WINAPI SafeSetWindowTextW(HWND window, LPCWSTR text);

/* Sets the text from a string table; FALSE, with the text unchanged, when the string is missing. */
BOOL WINAPI SetWindowTextResource(HWND window, HINSTANCE module, UINT stringId);

/* Shows or hides all descendants. TRUE, or with `parentToo` whether the parent was visible. */
BOOL WINAPI ShowChildren(HWND parent, BOOL show, BOOL parentToo);

/* Shows and enables, or disables; a disabled window is hidden only with `showAlways`. The result tells the earlier
 * state: whether the window was enabled and, when its visibility was set, visible. */
BOOL WINAPI ShowAndEnable(HWND window, BOOL show, BOOL showAlways);

/* The style that results from a request. Each bit must be in exactly one mask: kept as it is, taken from the request,
 * always clear, always set. */
DWORD WINAPI MergeStyle(DWORD current, DWORD requested, DWORD immutable, DWORD changeable, DWORD invalid, DWORD fixed);

/* Put a window of another class in a child's place, with its identifier, user data, font and place in the order. A NULL
 * text, a negative x or y, and a negative width or height keep the old ones. On failure the result is NULL and the old
 * window stays. */
HWND WINAPI ReplaceChildWindowA(HWND window, LPCSTR className, LPCSTR text, int x, int y, int width, int height,
                                DWORD addStyle, DWORD removeStyle, DWORD addExStyle, DWORD removeExStyle);
HWND WINAPI ReplaceChildWindowW(HWND window, LPCWSTR className, LPCWSTR text, int x, int y, int width, int height,
                                DWORD addStyle, DWORD removeStyle, DWORD addExStyle, DWORD removeExStyle);
HWND WINAPI ReplaceChildWindowClassA(HWND window, LPCSTR className, LPCSTR text, int x, int y, int width, int height);
HWND WINAPI ReplaceChildWindowClassW(HWND window, LPCWSTR className, LPCWSTR text, int x, int y, int width, int height);

/* Send WM_COMMAND for a control, and return the answer. What is not given is the control's parent and identifier. */
LRESULT WINAPI SendCommandNotify(HWND control, UINT code, HWND destination, int id);
LRESULT WINAPI SendCommandNotifyTo(HWND control, UINT code, HWND destination);
LRESULT WINAPI SendParentCommandNotifyId(HWND control, UINT code, int id);
LRESULT WINAPI SendParentCommandNotify(HWND control, UINT code);

/* Sends the parent WM_NOTIFY with a bare NMHDR, and returns the answer. The identifier 0 is the control's own. */
LRESULT WINAPI SendParentNotify(HWND control, UINT code, int id);

ZO_END_DECLS
