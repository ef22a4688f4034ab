#include "waiters.h"

#include <utility>

// The list is shared by all buffers, whose sections keep only their own waiters apart.
class [[nodiscard]] Waiter::ListScope {
public:
    ListScope() { AcquireSRWLockExclusive(&lock); }
    ListScope(const ListScope&) = delete;
    ListScope& operator=(const ListScope&) = delete;
    ~ListScope() { ReleaseSRWLockExclusive(&lock); }
};

SRWLOCK Waiter::lock = SRWLOCK_INIT;
Waiter* Waiter::first;

Waiter::Waiter(HANDLE event) : event{event}
{
    const ListScope scope;
    next = std::exchange(first, this);
}

Waiter::~Waiter()
{
    bool handOn = false;
    {
        const ListScope scope;
        Waiter** link = &first;
        while (*link != this)
            link = &(*link)->next;
        *link = next;
        for (const Waiter* other = first; other && !handOn; other = other->next)
            handOn = other->event == event && other->signalled;
    }
    // This thread may have taken the event, whether it was told of the signal or joined after it.
    if (handOn)
        SetEvent(event);
}

void Waiter::Signal(HANDLE event)
{
    {
        const ListScope scope;
        for (Waiter* waiter = first; waiter; waiter = waiter->next)
            waiter->signalled |= waiter->event == event;
    }
    SetEvent(event);
}
