/* The context handler: a hidden child window that owns a tracked menu on behalf of a control.
 *
 * It hands its messages to its parent as QCCM_P_SENDMESSAGE, and destroys itself after the first WM_COMMAND. */
#pragma once

#include <lumret/controls.h>

ZO_BEGIN_DECLS

#define WC_QCONTEXTHANDLERA "QContextHandler32"
#define WC_QCONTEXTHANDLERW L"QContextHandler32"

/* Register the class. The edit cell's initialiser does so itself. */
int WINAPI InitialiseQContextHandlerA(HINSTANCE module);
int WINAPI InitialiseQContextHandlerW(HINSTANCE module);

ZO_END_DECLS
