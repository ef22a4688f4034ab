#include "control.h"

std::optional<LRESULT> BeginMessage(const ControlClass& controlClass, const Message& message)
{
    Trace_Msg(controlClass.id, message.window, message.id, message.wParam, message.lParam);

    if (message.id == QCCM_P_GETQCLASS) {
        const UINT asked = message.wParam ? message.wParam : controlClass.id;
        return asked == controlClass.id || asked == controlClass.baseId ? asked : 0;
    }
    if (message.id == QCCM_P_GETQCLASSVERSION && controlClass.version)
        return controlClass.version;
    if (message.id == QCCM_P_GETBUILDTYPE)
        return controlClass.wide ? QCCBT_WIDE : QCCBT_ANSI;
    return std::nullopt;
}

void ControlSlot::Retire(WindowRecord& record)
{
    if (record.Alive())
        Set(record.hwnd, nullptr);
    record.Retire();
}

LRESULT DefaultProcessing(const ControlClass& controlClass, const Message& message)
{
    const auto procedure = controlClass.wide ? DefWindowProcW : DefWindowProcA;
    return procedure(message.window, message.id, message.wParam, message.lParam);
}

LRESULT ExchangeInternalParam(std::span<LPARAM> slots, WPARAM wParam, LPARAM value)
{
    const UINT slot = LOWORD(wParam);
    const auto operation = static_cast<SHORT>(HIWORD(wParam));
    if (operation != QCCIP_GET && operation != QCCIP_SET) {
        ZO_ASSERT(operation == QCCIP_COUNT || operation == QCCIP_COUNT_ALT, "0");
        return slots.size();
    }
    if (slot >= slots.size())
        return 0;
    return operation == QCCIP_SET ? std::exchange(slots[slot], value) : slots[slot];
}
