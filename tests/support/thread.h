#pragma once

#include <incpriv/owner.h>

#include <functional>

// Runs a function on a thread of its own, and waits for it when it ends. doctest is not thread-safe, so while threads
// run side by side they keep their findings for the test's own thread to check.
class Thread {
public:
    explicit Thread(std::function<void()> work)
        : work{std::move(work)}, handle{CreateThread(nullptr, 0, Run, this, 0, &id)}
    {}
    Thread(const Thread&) = delete;
    ~Thread() { Join(); }

    void Join() const { WaitForSingleObject(handle, INFINITE); }
    DWORD Id() const { return id; }
    HANDLE Handle() const { return handle; }

private:
    static DWORD WINAPI Run(void* self)
    {
        static_cast<Thread*>(self)->work();
        return 0;
    }

    std::function<void()> work;
    DWORD id = 0;
    KernelHandle handle;
};

// Runs the work on a thread of its own with only about `room` bytes of its stack left to it, and waits for it: work
// whose use of the stack grows with its data overflows it. The system gives every thread a stack of at least a
// megabyte, so the rest is taken before the work begins.
inline void OnShortStack(SIZE_T room, const std::function<void()>& work)
{
    Thread{[&] {
        MEMORY_BASIC_INFORMATION stack{};
        VirtualQuery(&stack, &stack, sizeof stack);
        const SIZE_T left = reinterpret_cast<const char*>(&stack) - static_cast<const char*>(stack.AllocationBase);
        constexpr SIZE_T kGuard = 4 * 4096;
        volatile char* taken = static_cast<char*>(__builtin_alloca(left > room + kGuard ? left - room - kGuard : 0));
        taken[0] = 0;
        work();
    }};
}
