// The threads that wait on circular buffers' events. An auto-reset event wakes one thread at a time, so each thread
// that wakes hands a signal on while a thread that was waiting when it was given has still to see it. A thread that
// waits again is not told of that signal again, so threads that cannot go on do not wake each other in a loop.
#pragma once

#include <windows.h>

class Waiter {
public:
    // Joins the waiters of the event. The caller holds its buffer's section, and lets it go only for the wait itself.
    explicit Waiter(HANDLE event);
    Waiter(const Waiter&) = delete;
    Waiter& operator=(const Waiter&) = delete;
    // Leaves them, with the section held again, and hands the signal on when another waiter has still to see it.
    ~Waiter();

    // Tells every thread that now waits for the event of the signal, and sets it.
    static void Signal(HANDLE event);

private:
    class ListScope;

    static SRWLOCK lock;
    static Waiter* first; // of the waiters of every buffer; each stands on its own thread's stack

    const HANDLE event;
    bool signalled = false;
    Waiter* next;
};
