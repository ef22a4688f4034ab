#include "control.h"

#include <galdry/messages.h>

LRESULT RelayMessage(HWND target, const Message& source)
{
    MSG relayed;
    FormatMSG(&relayed, source.window, source.id, source.wParam, source.lParam);
    return SendMessageA(target, QCCM_P_SENDMESSAGE, source.id, As<LPARAM>(&relayed));
}

const MSG* RelayedMessage(WPARAM wParam, LPARAM lParam)
{
    const auto relayed = As<const MSG*>(lParam);
    if (ZO_ASSERT(relayed, "lParam"))
        ZO_ASSERT(relayed->message == wParam, "((MSG FAR *)lParam)->message == wParam");
    return relayed;
}
