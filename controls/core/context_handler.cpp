#include "control.h"

#include <lumret/context_handler.h>

namespace {

constexpr int kNoExtraBytes = 0;

LRESULT Relay(const Message& message) { return RelayMessage(GetParent(message.window), message); }

LRESULT OnDestroy(const Message& message)
{
    Relay(message);
    return DefWindowProcA(message.window, message.id, message.wParam, message.lParam);
}

LRESULT OnCommand(const Message& message)
{
    const bool fromControl = message.lParam != 0;
    const LRESULT result = fromControl ? 0 : Relay(message);
    DestroyWindow(message.window);
    return result;
}

LRESULT CALLBACK ContextHandlerProc(HWND window, UINT id, WPARAM wParam, LPARAM lParam)
{
    const Message message{window, id, wParam, lParam};
    Trace_Msg(QWC_QContextHandler, window, id, wParam, lParam);
    switch (id) {
    case WM_NCCREATE: return TRUE;
    case WM_NCDESTROY: return DefWindowProcA(window, id, wParam, lParam);
    case WM_DESTROY: return OnDestroy(message);
    case WM_COMMAND: return OnCommand(message);
    case QCCM_P_GETQCLASS: return QWC_QContextHandler;
    default: return Relay(message);
    }
}

} // namespace

int WINAPI InitialiseQContextHandlerA(HINSTANCE module)
{
    return RegisterControl(module, WC_QCONTEXTHANDLERA, ContextHandlerProc, kNoExtraBytes);
}

int WINAPI InitialiseQContextHandlerW(HINSTANCE module)
{
    return RegisterControl(module, WC_QCONTEXTHANDLERW, ContextHandlerProc, kNoExtraBytes);
}
