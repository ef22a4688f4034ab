#define ZO_UNIT "QWMsg"
#include <galdry/messages.h>

#include <incpriv/assertion.h>
#include <incpriv/window.h>

namespace {

DWORD PostAndWait(decltype(&PostThreadMessageA) post, DWORD thread, UINT message, WPARAM wParam, LPARAM lParam,
                  HANDLE event, DWORD timeout)
{
    const bool waits = event && timeout;
    SetLastError(ERROR_SUCCESS);
    if (waits && !ResetEvent(event)) {
        SetLastError(ERROR_INVALID_HANDLE);
        return WAIT_FAILED;
    }
    if (!post(thread, message, wParam, lParam))
        return WAIT_ABANDONED;
    Sleep(0);
    return waits ? WaitForSingleObject(event, timeout) : WAIT_TIMEOUT;
}

void Dispatch(MSG& message, HWND acceleratorWindow, HACCEL accelerators)
{
    if (acceleratorWindow && accelerators && TranslateAcceleratorA(acceleratorWindow, accelerators, &message))
        return;
    TranslateMessage(&message);
    DispatchMessageA(&message);
}

} // namespace

DWORD WINAPI SendThreadMessageTimeoutA(DWORD thread, UINT message, WPARAM wParam, LPARAM lParam, HANDLE event,
                                       DWORD timeout)
{
    return PostAndWait(PostThreadMessageA, thread, message, wParam, lParam, event, timeout);
}

DWORD WINAPI SendThreadMessageTimeoutW(DWORD thread, UINT message, WPARAM wParam, LPARAM lParam, HANDLE event,
                                       DWORD timeout)
{
    return PostAndWait(PostThreadMessageW, thread, message, wParam, lParam, event, timeout);
}

MSG* WINAPI FormatMSG(MSG* record, HWND window, UINT message, WPARAM wParam, LPARAM lParam)
{
    if (ZO_ASSERT(record, "lpmsg != NULL"))
        *record = {window, message, wParam, lParam, As<DWORD>(GetMessageTime()), UnpackPoint(GetMessagePos())};
    return record;
}

BOOL WINAPI YieldLoop(const HWND* windows, int count, UINT firstMessage, UINT lastMessage, UINT peekFlags,
                      HWND acceleratorWindow, HACCEL accelerators)
{
    if ((windows ? count < 1 : count != 0) || (acceleratorWindow && !IsWindow(acceleratorWindow))) {
        Trace_PrintfA("YieldLoop(): Invalid parameter. One of phwnds (%p), cwnds (%d), hwndAccel (%p)!\n", windows,
                      count, acceleratorWindow);
        ZO_FAIL("0");
        return FALSE;
    }

    const HWND wholeThread = nullptr;
    if (!windows) {
        windows = &wholeThread;
        count = 1;
    }
    for (int i = 0; i < count; ++i) {
        if (windows[i] && !IsWindow(windows[i])) {
            Trace_PrintfA("YieldLoop(): phwnds[%d] (%p) is not a valid window!\n", i, windows[i]);
            continue;
        }
        MSG message;
        if (!PeekMessageA(&message, windows[i], firstMessage, lastMessage, peekFlags) || !(peekFlags & PM_REMOVE))
            continue;
        if (message.message == WM_QUIT)
            return TRUE;
        Dispatch(message, acceleratorWindow, accelerators);
    }
    return FALSE;
}
