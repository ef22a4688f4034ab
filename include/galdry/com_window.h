/* Where windows meet COM. The COM libraries and Dostal are loaded only for the calls that need them. */
#pragma once

#include <brenvik/api.h>

#include <unknwn.h>

ZO_BEGIN_DECLS

/* The registered message that asks a window for an interface. Its lParam points to a ComWndQuery. */
#define COMWND_QUERY_MESSAGE "TorvaleSoftware.ComWnd.Query.MSG"
#define COMWND_QUERY_WPARAM  0x7B0

typedef struct ComWndQuery {
    IID iid;
    void* pointer;
    HRESULT hr;
} ComWndQuery;

ZO_PIN_LAYOUT(sizeof(ComWndQuery) == 24);

/* Asks the object behind a window for an interface, which the caller releases. E_NOINTERFACE when there is no object.
 */
HRESULT WINAPI ComWnd_Query(HWND window, const IID* iid, void** result);

/* For a window procedure: TRUE when the message was the query, which it must then answer with a value other than 0. */
BOOL WINAPI ComWnd_HandleQuery(UINT message, WPARAM wParam, LPARAM lParam, IUnknown* object, BOOL* succeeded);

/* CreateWindowEx, with the default place for a NULL rectangle. Given `result` the window is queried as well; when that
 * fails it is destroyed, and NULL returned. */
HWND WINAPI ComWnd_CreateWindowExA(DWORD exStyle, LPCSTR className, LPCSTR title, DWORD style, const RECT* rect,
                                   HWND parent, HMENU menu, HINSTANCE module, void* parameter, const IID* iid,
                                   void** result);
HWND WINAPI ComWnd_CreateWindowExW(DWORD exStyle, LPCWSTR className, LPCWSTR title, DWORD style, const RECT* rect,
                                   HWND parent, HMENU menu, HINSTANCE module, void* parameter, const IID* iid,
                                   void** result);

#define ZOCFEF_RESET 0x1 /* empty the control first */

/* Adds to a list box, combo box, list view or edit control the texts of an enumerator of strings, BSTRs, VARIANTs,
 * GUIDs or objects with a value property. A failure keeps what was added until then. With ZOCFEF_RESET the enumerator
 * may be NULL; the result is then the control's own answer to being emptied. */
HRESULT WINAPI Control_FillFromEnum(HWND control, IUnknown* enumerator, DWORD flags);

/* Always E_NOTIMPL. */
HRESULT WINAPI Control_FillFromEnumEx(HWND control, IUnknown* enumerator, DWORD flags, void* reserved);

ZO_END_DECLS
