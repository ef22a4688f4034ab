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
