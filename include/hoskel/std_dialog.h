/* Modal dialogs that close themselves on OK and Cancel, after asking their procedure. */
#pragma once

#include <brenvik/api.h>

ZO_BEGIN_DECLS

/* Passed to a procedure that left the WM_COMMAND for IDOK or IDCANCEL unhandled, with that identifier as wParam. A
 * result other than 0 keeps the dialog open. */
#define SDM_QUERYKEEPOPEN 0x1400

/* Counted: 1 for the first call, 0 for later ones, -1 for failure. Hoskel holds a reference while it is loaded. */
int WINAPI StdDialog_Initialise(void);
void WINAPI StdDialog_Uninitialise(void);

/* As DialogBoxParam; the procedure sees no message before WM_INITDIALOG. -1 when memory is short. */
INT_PTR WINAPI StdDialogBoxParamA(HINSTANCE module, LPCSTR templateName, HWND owner, DLGPROC procedure, LPARAM lParam);
INT_PTR WINAPI StdDialogBoxParamW(HINSTANCE module, LPCWSTR templateName, HWND owner, DLGPROC procedure, LPARAM lParam);

ZO_END_DECLS
