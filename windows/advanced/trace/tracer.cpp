#include "names.h"
#include "settings.h"

#include <brenvik/diagnostics.h>
#include <incpriv/cast.h>

namespace {

// The controls' QCCM_P_SENDMESSAGE and QCCM_P_GETQCLASS, whose header lies above this library.
constexpr UINT kRelayMessage = 0x504;
constexpr UINT kClassQuery = 0x506;

// WM_KEYLAST of the older SDKs: WM_UNICHAR, which newer ones count among the keys, is not filtered.
constexpr UINT kLastKeyMessage = 0x108;

// What application frameworks send to every window when they fall idle.
constexpr UINT kIdleUpdateMessage = 0x363;

constexpr NamedNumber kMemoryKinds[] = {
    {TRACE_MEM_ALLOC, "Alloc"}, {TRACE_MEM_FREE, "Free"}, {TRACE_MEM_REFREE, "Refree"}, {TRACE_MEM_REALLOC, "Realloc"}};

bool IsEnabled(UINT traceClass, TraceClsFlags flag) { return traceSettings.getClassFlags(traceClass) & flag; }
bool FilterHas(DWORD bits) { return traceSettings.getWord(TRACE_DWORD_FILTER) & bits; }

// Reading the filter may mean waiting for the store, so it is read only for messages that it can drop.
bool IsFilteredOut(UINT message)
{
    constexpr DWORD kEitherMouseFilter = TRACE_FILTER_MOUSEMOVE | TRACE_FILTER_MOUSE;

    if (message == WM_MOUSEMOVE || message == WM_NCMOUSEMOVE || message == WM_SETCURSOR || message == WM_NCHITTEST)
        return FilterHas(kEitherMouseFilter);
    if ((message >= WM_LBUTTONDOWN && message <= WM_MBUTTONDBLCLK) ||
        (message >= WM_NCLBUTTONDOWN && message <= WM_NCMBUTTONDBLCLK) || message == WM_MOUSEACTIVATE)
        return FilterHas(TRACE_FILTER_MOUSE);
    if (message >= WM_KEYFIRST && message <= kLastKeyMessage)
        return FilterHas(TRACE_FILTER_KEYBOARD);
    if (message == kRelayMessage || message == WM_TIMER || message == kIdleUpdateMessage)
        return FilterHas(kEitherMouseFilter) && FilterHas(TRACE_FILTER_KEYBOARD);
    return false;
}

} // namespace

void WINAPI Trace_Msg(UINT traceClass, HWND window, UINT message, WPARAM wParam, LPARAM lParam)
{
    if (message == kClassQuery || IsFilteredOut(message) || !IsEnabled(traceClass, TRACE_CLS_MSG))
        return;
    Trace_PrintfA("Msg: %s(%02X),hwnd %04X,wParam %02X,lParam %04X%04X\n", Trace_GetMsgName(message), message, window,
                  wParam, HIWORD(lParam), LOWORD(lParam));
}

void WINAPI Trace_Cmd(UINT traceClass, HWND window, UINT controlId, HWND control, UINT code)
{
    if (!IsEnabled(traceClass, TRACE_CLS_CMD))
        return;
    Trace_PrintfA("Cmd: %s(%04X),%04X, hwndCtrl %04X,idCtrl %04X\n", Trace_GetCmdName(control, code), code, window,
                  control, controlId);
}

void WINAPI Trace_Mem(UINT traceClass, HWND window, const void* block, LONG size, TraceMemKind kind)
{
    if (!IsEnabled(traceClass, TRACE_CLS_MEM))
        return;
    const auto address = As<DWORD>(block);
    Trace_PrintfA("Mem: %s %04X%04X(%ld) hwnd %04X\n", NameOf(kind, kMemoryKinds, kUnknownName), HIWORD(address),
                  LOWORD(address), size, window);
}

void WINAPI Trace_Nfy(UINT traceClass, HWND, const NMHDR* header)
{
    if (!header || !IsEnabled(traceClass, TRACE_CLS_NFY))
        return;
    Trace_PrintfA("Nfy: %s(%04X), hwnd %08X, idCtrl %04X, \n", Trace_GetNfyName(header->code), header->code,
                  header->hwndFrom, header->idFrom);
}
