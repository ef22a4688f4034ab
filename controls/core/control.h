// What every control's window procedure does alike: registration, tracing, the class queries and the record's life.
#pragma once

#include "window_record.h"

#include <hoskel/trace.h>

#include <optional>
#include <span>

struct ControlClass {
    UINT id;           // the QWC_ value
    DWORD version = 0; // 0 leaves the query to the base class
    Origin origin{};   // ZO_HERE, for a class with a record in its extra bytes
    UINT baseId = 0;   // the custom class that it is derived from
    bool wide = false; // a window procedure of the wide character set
    LPCSTR selfAssertion = "!lpCtrl || lpCtrl->hmThis == hmCtrl";
    bool shortLived = false;           // the record lasts only from WM_CREATE to WM_DESTROY
    LPCSTR missingAssertion = nullptr; // raised for a message without a record, other than the one that makes it
};

inline constexpr UINT kControlClassStyle = CS_GLOBALCLASS | CS_DBLCLKS | CS_HREDRAW | CS_VREDRAW;
inline constexpr int kRecordBytes = sizeof(void*);

// `module` may be a WindowClassRecord. A result above 0 is success; a NULL module registers nothing and gives 1.
int RegisterControl(HINSTANCE module, LPCSTR name, WNDPROC procedure, int extraBytes = kRecordBytes);
int RegisterControl(HINSTANCE module, LPCWSTR name, WNDPROC procedure, int extraBytes = kRecordBytes);
int RegisterDerivedControl(HINSTANCE module, LPCSTR name, WNDPROC procedure, LPCSTR baseName, WNDPROC* base);
int RegisterDerivedControl(HINSTANCE module, LPCWSTR name, WNDPROC procedure, LPCWSTR baseName, WNDPROC* base);

// Traces the message, and answers it when it asks for the class, its version or its build type. A procedure that does
// not go through RunControl begins with this. (QCCM_P_GETQCCDEPTH needs nothing: the system's procedures answer 0.)
std::optional<LRESULT> BeginMessage(const ControlClass& controlClass, const Message& message);

// The record in a window's extra bytes.
class ControlSlot {
public:
    static WindowRecord* Get(HWND window) { return As<WindowRecord*>(GetWindowLongA(window, 0)); }
    static void Set(HWND window, WindowRecord* record) { SetWindowLongA(window, 0, As<LONG>(record)); }

    // Ends the record's life, which WM_NCDESTROY does at the latest. Further messages get default processing.
    static void Retire(WindowRecord& record);
};

// The record of a window that is known to be of the class, for code that runs outside its window procedure.
template <class Record>
Pinned<Record> FindControl(HWND window)
{
    return Pinned<Record>{ControlSlot::Get(window)};
}

LRESULT DefaultProcessing(const ControlClass& controlClass, const Message& message);

// The whole window procedure of a control with a record in its extra bytes. WM_NCCREATE makes a
// Record{window, arguments...}, or fails for want of memory. That message and all up to WM_NCDESTROY go to
// Record::OnMessage(message, wParam, lParam).
template <class Record, class... Arguments>
LRESULT RunControl(const ControlClass& controlClass, const Message& message, Arguments... arguments)
{
    const auto answer = BeginMessage(controlClass, message);
    WindowRecord* stored = ControlSlot::Get(message.window);
    ReportUnless(!stored || stored->Intact(), controlClass.origin.file, controlClass.origin.line,
                 controlClass.selfAssertion);
    const UINT creating = controlClass.shortLived ? WM_CREATE : WM_NCCREATE;
    if (controlClass.missingAssertion)
        ReportUnless(stored || message.id == creating, controlClass.origin.file, controlClass.origin.line,
                     controlClass.missingAssertion);
    if (answer)
        return *answer;

    if (!stored && message.id == creating) {
        stored = new (controlClass.origin) Record{message.window, arguments...};
        if (!stored)
            return controlClass.shortLived ? -1 : FALSE;
        ControlSlot::Set(message.window, stored);
    }
    if (!stored)
        return DefaultProcessing(controlClass, message);

    const Pinned<Record> record{stored};
    const LRESULT result = record->OnMessage(message.id, message.wParam, message.lParam);
    if (message.id == WM_NCDESTROY || (controlClass.shortLived && message.id == WM_DESTROY))
        ControlSlot::Retire(*record);
    return result;
}

// WM_PRINT for a control that paints in two steps: `erase` does the background, and WM_PRINTCLIENT the rest.
template <class Erase>
LRESULT PrintControl(const WindowRecord& control, HDC dc, LPARAM options, Erase erase)
{
    if ((options & PRF_CHECKVISIBLE) && !IsWindowVisible(control.hwnd))
        return 0;
    erase();
    return options & PRF_CLIENT ? control.SendToSelf(WM_PRINTCLIENT, As<WPARAM>(dc), options) : 0;
}

// Answers QCCM_P_EXCHANGEINTERNALPARAM from the slots.
LRESULT ExchangeInternalParam(std::span<LPARAM> slots, WPARAM wParam, LPARAM value);

// Sends a message that `source` received on to `target` as QCCM_P_SENDMESSAGE, and returns the answer.
LRESULT RelayMessage(HWND target, const Message& source);

// What a QCCM_P_SENDMESSAGE carries. NULL, after an assertion, when it carries nothing.
const MSG* RelayedMessage(WPARAM wParam, LPARAM lParam);

// Stores a value and gives the previous one, as the setter messages do.
template <class Value, class Parameter>
LRESULT Exchange(Value& member, Parameter parameter)
{
    return As<LRESULT>(std::exchange(member, As<Value>(parameter)));
}

constexpr COLORREF ColourOr(COLORREF colour, COLORREF fallback) { return IsValidColour(colour) ? colour : fallback; }
