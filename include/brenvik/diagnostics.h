/* Assertion reports and debugger traces. */
#pragma once

#include <brenvik/api.h>

ZO_BEGIN_DECLS

/* Bracket a library's use of the diagnostics. Dbg_Initialise always returns 0. */
int WINAPI Dbg_Initialise(void);
void WINAPI Dbg_Uninitialise(void);

/* Raises (TRUE) or lowers (FALSE) the process-wide counter that holds assertion reports back while it is not 0.
 * Unbalanced use breaks into the debugger, and still changes the counter. */
void WINAPI Dbg_SuppressAssertions(BOOL suppress);

/* Reports a broken precondition and returns, so that the caller carries on. FALSE when reports are held back. */
BOOL WINAPI Dbg_AssertionFailed(LPCSTR file, UINT line, LPCSTR expression);

/* Write to the debugger, formatting as wsprintf does and cutting at 1023 characters. They keep the last error. */
void WINAPIV Trace_PrintfA(LPCSTR format, ...);
void WINAPIV Trace_PrintfW(LPCWSTR format, ...);

/* The system's identifier of the calling thread. */
DWORD WINAPI Thread_GetCurrentId(void);

ZO_END_DECLS
