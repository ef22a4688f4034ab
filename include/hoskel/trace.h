/* The message tracer, which writes a control's messages, commands and notifications to the debugger by name.
 *
 * A trace class is a control's class identifier (its QWC_ value). Nothing is traced until its flags are set, either
 * here or, while that module is loaded, in the remote-trace store Ostrel.mtx. */
#pragma once

#include <brenvik/api.h>

ZO_BEGIN_DECLS

/* The lines that are enabled for a trace class. */
typedef DWORD TraceClsFlags;
#define TRACE_CLS_MSG 0x1
#define TRACE_CLS_CMD 0x2
#define TRACE_CLS_MEM 0x4
#define TRACE_CLS_NFY 0x8

/* The setting word that filters Trace_Msg, and its bits. Keyboard together with either mouse bit also drops timer,
 * idle and relay messages. The other setting words are the callers' own. */
#define TRACE_DWORD_FILTER     0
#define TRACE_FILTER_MOUSEMOVE 0x1
#define TRACE_FILTER_MOUSE     0x2
#define TRACE_FILTER_KEYBOARD  0x4

typedef enum TraceMemKind { TRACE_MEM_ALLOC = 1, TRACE_MEM_FREE, TRACE_MEM_REFREE, TRACE_MEM_REALLOC } TraceMemKind;

/* Each writes one line, beginning "Msg:", "Cmd:", "Mem:" or "Nfy:", when the class has the flag for it. */
void WINAPI Trace_Msg(UINT traceClass, HWND window, UINT message, WPARAM wParam, LPARAM lParam);
void WINAPI Trace_Cmd(UINT traceClass, HWND window, UINT controlId, HWND control, UINT code);
void WINAPI Trace_Mem(UINT traceClass, HWND window, const void* block, LONG size, TraceMemKind kind);
void WINAPI Trace_Nfy(UINT traceClass, HWND window, const NMHDR* header);

/* Writes " Win32 Error: CODE - TEXT". */
void WINAPI Trace_Win32Error(DWORD code);

/* Static names of a message, of a WM_NOTIFY code and of a WM_COMMAND code as the control's class means it. What has no
 * name gives a text that ends in "Unknown". */
LPCSTR WINAPI Trace_GetMsgName(UINT message);
LPCSTR WINAPI Trace_GetNfyName(UINT code);
LPCSTR WINAPI Trace_GetCmdName(HWND control, UINT code);

/* The local settings, also while the store is in use. The setters return the old word. Only the classes 1 to 12, 16 and
 * 18 to 22 have flags; the others read as 0. There are 64 setting words; a higher index raises an assertion. */
TraceClsFlags WINAPI Trace_GetClsFlags(UINT traceClass);
TraceClsFlags WINAPI Trace_SetClsFlags(UINT traceClass, TraceClsFlags flags);
DWORD WINAPI Trace_GetDWord(UINT index);
DWORD WINAPI Trace_SetDWord(UINT index, DWORD value);

/* Makes the tracer follow the store. 1 while it does, 0 when the store is absent or incomplete. Not counted. */
int WINAPI Trace_LoadRemote(void);

/* Returns the tracer to its local settings, for the whole process. 1 when the store was in use, else 0. */
int WINAPI Trace_UnloadRemote(void);

BOOL WINAPI Trace_IsRemote(void);

/* The store's settings: 1024 classes and 4 setting words. The setters return the old word. All give 0, with a line to
 * the debugger, for an index out of range and when the store is not in use or stays busy for a second. */
TraceClsFlags WINAPI RTrace_GetClsFlags(UINT traceClass);
TraceClsFlags WINAPI RTrace_SetClsFlags(UINT traceClass, TraceClsFlags flags);
DWORD WINAPI RTrace_GetDWord(UINT index);
DWORD WINAPI RTrace_SetDWord(UINT index, DWORD value);

ZO_END_DECLS
