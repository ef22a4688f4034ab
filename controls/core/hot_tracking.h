// The record of a control that reacts to the mouse over it. A timer polls for the mouse having left.
#pragma once

#include "window_record.h"

class HotTrackingRecord : public WindowRecord {
public:
    using WindowRecord::WindowRecord;

protected:
    // Both send the parent WM_COMMAND with the code when `hot` changes, and repaint.
    void EnterHot(UINT code);

    // For WM_TIMER. A control that is `held` down stays hot wherever the mouse is.
    LRESULT PollHot(UINT_PTR timer, bool held, UINT code);

    bool IsUnderCursor() const;
    void TakeCapture() const;
    void GiveUpCapture() const;

    bool hot = false;
};
