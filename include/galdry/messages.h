/* Messages, string resources and message boxes.
 *
 * Wherever a text is taken, a value below 0x10000 is a string identifier. A string that is missing is empty. */
#pragma once

#include <brenvik/api.h>

#include <stdarg.h>

ZO_BEGIN_DECLS

/* The text itself, or the string of a module (NULL: the program). That lies in a buffer which all threads share, and is
 * overwritten by the next call. */
LPCSTR WINAPI GetStringResourceA(LPCSTR textOrId, HINSTANCE module);
LPCWSTR WINAPI GetStringResourceW(LPCWSTR textOrId, HINSTANCE module);

/* Post a message to a thread and, given an event and a time-out, return the result of waiting for the thread to set the
 * event. WAIT_TIMEOUT when there is no wait, WAIT_ABANDONED when the post fails, WAIT_FAILED for a bad event. */
DWORD WINAPI SendThreadMessageTimeoutA(DWORD thread, UINT message, WPARAM wParam, LPARAM lParam, HANDLE event,
                                       DWORD timeout);
DWORD WINAPI SendThreadMessageTimeoutW(DWORD thread, UINT message, WPARAM wParam, LPARAM lParam, HANDLE event,
                                       DWORD timeout);

/* Fills and returns `record`, with the time and position of the thread's last message. */
MSG* WINAPI FormatMSG(MSG* record, HWND window, UINT message, WPARAM wParam, LPARAM lParam);

/* Peeks once for each window (NULL and 0: once for the whole thread) and dispatches what it removes. TRUE when that was
 * WM_QUIT, which the caller must post again if it is to have its effect. */
BOOL WINAPI YieldLoop(const HWND* windows, int count, UINT firstMessage, UINT lastMessage, UINT peekFlags,
                      HWND acceleratorWindow, HACCEL accelerators);

/* MessageBox with strings of `module`, else of the owner's module, else of the program. */
int WINAPI MessageBoxIdA(HINSTANCE module, HWND owner, LPCSTR text, LPCSTR caption, UINT type);
int WINAPI MessageBoxIdW(HINSTANCE module, HWND owner, LPCWSTR text, LPCWSTR caption, UINT type);

/* The same with a text that is formatted as by wsprintf. */
int WINAPIV MessageBox_printfA(HINSTANCE module, HWND owner, LPCSTR format, LPCSTR caption, UINT type, ...);
int WINAPIV MessageBox_printfW(HINSTANCE module, HWND owner, LPCWSTR format, LPCWSTR caption, UINT type, ...);
int WINAPI MessageBox_vprintfA(HINSTANCE module, HWND owner, LPCSTR format, LPCSTR caption, UINT type,
                               va_list arguments);
int WINAPI MessageBox_vprintfW(HINSTANCE module, HWND owner, LPCWSTR format, LPCWSTR caption, UINT type,
                               va_list arguments);

ZO_END_DECLS
