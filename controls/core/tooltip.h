// A control's tooltip window, and the text that it shows.
#pragma once

#include "control_text.h"
#include "window_record.h"

#include <commctrl.h>

class Tooltip {
public:
    explicit Tooltip(const WindowRecord& control) : control{control} {}
    Tooltip(const Tooltip&) = delete;
    Tooltip& operator=(const Tooltip&) = delete;

    // NULL when there is none.
    operator HWND() const { return window; }

    // Makes the window with one tool, whose text it asks of the control. By default the tool is the whole control.
    void Create(bool wide = false);
    void Create(bool wide, TOOLINFOA tool);

    // The control calls this before its window goes.
    void Destroy();

    void Relay(UINT message, WPARAM wParam, LPARAM lParam) const;

    // Answers TTN_NEEDTEXTA or W with the text, or asks the parent for a callback. False for any other notification.
    bool Supply(NMHDR& header, const ControlText& text) const;

private:
    const WindowRecord& control;
    HWND window = nullptr;
};

// Answers a TTN_NEEDTEXTA or W with a stored text, cut to fit the block's buffer and terminated.
void CopyTipText(NMHDR& header, const ControlText& text);

// Passes a TTN_NEEDTEXTA or W on to the parent as the control's own.
void ForwardTipRequest(const WindowRecord& control, NMHDR& header);

// Answers a control's message for its tooltip text. A callback text is asked of the parent with TTN_NEEDTEXT.
int GetTipText(const WindowRecord& control, const ControlText& text, int size, void* buffer);
